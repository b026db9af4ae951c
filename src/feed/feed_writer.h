#pragma once
// Writes the demo feed folder the local JV-Link service serves (see the feed layout: servicekey.txt,
// <DATASPEC>/<name>.jvd, RT/<DATASPEC>/<KEY>/<name>.jvd). Like JV-Link, every file holds records of one
// type and its name starts with that type.
//
//   RACE  the current racing week: entries (category 1), the card (2) or, for races already run, the
//         result (7) with payouts and final odds.
//   RCVN  the season behind it (results, payouts and final odds of every earlier race) and the masters
//         of this week's runners: UM, CK per race, BN of their owners, HN of the ancestors of horses
//         with few runs.
//   RT    race-day data of the week by date key (0B11 weights, 0B12 payouts, 0B13 mining forecasts,
//         0B14 notices) and by race key (0B30 odds snapshots from the morning until the start; 0B41 and
//         0B42 the time series of win, place and quinella odds from the evening before).
#include <filesystem>
#include <string>

#include "feed/world.h"

namespace harbrook::feed {

inline constexpr const char* kDemoServiceKey = "HARBROOK-DEMO";

struct FeedStats {
  long long races = 0, runners = 0, files = 0, records = 0, bytes = 0;
};

// Writes the feed for options into dir. dir must be missing, empty, or an earlier demo feed (it has
// a servicekey.txt), whose dataspec folders are then replaced; anything else is refused so that a
// mistyped folder is never cleared. false with a message in *error on failure.
bool WriteDemoFeed(const std::filesystem::path& dir, const FeedOptions& options, FeedStats* stats, std::string* error);

// JV-Link's file name: record type, data letter, "W" (this week) or "M", the data's date and the
// time stamp, then ".jvd".
std::string FeedFileName(const std::string& recordType, bool thisWeek, const Date& dataDate, const DateTime& stamp);

}  // namespace harbrook::feed
