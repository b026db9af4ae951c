#pragma once
// The odds viewer's pages about people for one race day: the day's jockeys and trainers with their
// number of rides (DayList), one jockey's rides or one trainer's runners with their results (Rides)
// and the search for a favourite horse. Everything comes from the day's runner records (SE) in the
// race folder; for a runner without results a stored jockey-change notice (JC) gives the jockey,
// apprentice mark and weight carried.
//
// How the viewer uses it:
//   construction                 prepares the four grids
//   SelectDay(date)              a meeting day was selected: the day table and both day lists
//   ShowJockey(code, raceDate)   a double click on a jockey (day list column 4, or the race card)
//   ShowTrainer(code, raceDate)  the same for a trainer
//   FindHorse(name, raceDate)    a favourite chosen; gives the text shown under the favourites
// raceDate is the date (YYYYMMDD) of the race the viewer has loaded: a search that finds the day
// table empty builds it for that day first. A build and a search let the window's pending input run
// between steps (through the pump); a build or search asked for meanwhile is not started on top of
// it: a day selected meanwhile is built when the running one ends, a search is ignored.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "config/settings.h"
#include "platform/event_pump.h"
#include "tables/grid.h"
#include "tables/sort.h"

namespace harbrook {

// Fields of a DayTable row (1-based; field 0 and field 3 are unused).
namespace day_field {
inline constexpr int Baba = 1, Race = 2, Chok = 4, Wak = 5, Uma = 6, Bamei = 7, Futan = 8, Kisi = 9, Minarai = 10,
                     SexAge = 11, Keiro = 12, Tozai = 13, Blinker = 14, Kyakusitu = 15, DataMiningRank = 16, Ninki = 17,
                     Kakutei = 18, Nyusen = 19, Time = 20, TimeDiff = 21, WinName = 22, BabaRace = 23, ChokCode = 24,
                     KisiCode = 25;
inline constexpr int kCount = 25;
}  // namespace day_field

inline constexpr const char* kSearching = "検索中。。。";
inline constexpr const char* kNotRunning = "出走していません。";

// The people of the pages: jockeys and trainers.
enum class Person { Jockey = 0, Trainer = 1 };

class Staff {
 public:
  // pump: lets the window's pending input run during a build or search (none: nothing to run).
  explicit Staff(const Settings& settings, EventPump* pump = nullptr);
  Staff(const Staff&) = delete;
  Staff& operator=(const Staff&) = delete;

  // The day's jockeys or trainers, once each with the number of rides.
  Grid& DayList(Person person) { return dayLists_[static_cast<size_t>(person)]; }
  // One jockey's rides or one trainer's runners of the day.
  Grid& Rides(Person person) { return rides_[static_cast<size_t>(person)]; }

  // Builds the day table of date (YYYYMMDD) and fills both day lists. A day without runner files
  // leaves the table empty and empties the lists. The detail lists are emptied either way: they
  // showed another day. False when a build or search is running: the date is built after it.
  bool SelectDay(const std::string& date);

  // One person's rows of the day in race order; the name in the header of column 4 ("" when none
  // matched). False when a build or search is running (nothing done).
  bool ShowJockey(const std::string& code, const std::string& raceDate);
  bool ShowTrainer(const std::string& code, const std::string& raceDate);

  // The first runner of the day whose name is name in full-width characters: its venue, race,
  // bracket, number, jockey, sex and age, position and popularity; kNotRunning when none.
  // showText, when given, is told kSearching before the walk. Empty when a build or search is
  // running (nothing done).
  std::string FindHorse(const std::string& name, const std::string& raceDate,
                        const std::function<void(const std::string&)>& showText = {});

  // The day table (rows 1..DayCount(), each with fields 1..day_field::kCount).
  const SortTextTable& DayTable() const { return table_; }
  int DayCount() const { return count_; }
  bool Busy() const { return busy_; }

 private:
  void Build(const std::string& date);
  // Layout of the four grids: fonts, columns, header row only.
  void LayOutGrids();
  void FillDayList(Grid& grid, int codeField, int nameField, int thirdField);
  void FillRides(Grid& grid, int codeField, int nameField, int otherNameField, const std::string& code,
                 const std::string& raceDate);
  // Runs a day selected while the table was busy.
  void RunPending();
  void Yield();

  const Settings& settings_;
  EventPump* pump_;
  std::array<Grid, 2> dayLists_, rides_;  // by Person
  SortTextTable table_;
  int count_ = 0;
  bool busy_ = false;
  std::optional<std::string> pendingDay_;
};

}  // namespace harbrook
