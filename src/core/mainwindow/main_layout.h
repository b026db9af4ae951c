#pragma once
// The main window's captions, list columns and status panels: the window builds itself from these.
#include <array>
#include <string>
#include <vector>

#include "tables/list_model.h"

namespace harbrook::main_layout {

extern const std::array<const char*, 5> kTopButtons;  // TopButton(0..4)
extern const std::array<const char*, 8> kTabs;        // Tabs
extern const std::array<const char*, 6> kDownloadButtons;
extern const std::array<const char*, 3> kMeetingButtons;
extern const std::array<const char*, 2> kNoticeButtons;
extern const std::array<const char*, 3> kBetButtons;  // BetFileButton, RemoveBetsButton(0), RemoveBetsButton(1)
extern const char* const kNewspaperButton;
extern const char* const kLatestOddsFrame;
extern const char* const kLatestOddsOnly;

std::string MeetingNoteText();
std::string ProgressStartText();
std::string AutoOddsHelpText();

std::vector<ListColumn> BetListColumns();         // BetListView
std::vector<ListColumn> RaceListColumns();        // RaceListView
std::vector<ListColumn> NoticeColumns(int list);  // NoticeListView(0..4)

struct StatusPanel {
  int width;  // twips
  Align align;
  bool stretch;
  bool raised;
};
extern const std::array<StatusPanel, 7> kStatusPanels;

// Window geometry in twips: a normal window has this width and at least this height (the design
// size, 12150 x 5895, is never shown).
inline constexpr int kNormalWidth = 12390, kMinHeight = 8800;

}  // namespace harbrook::main_layout
