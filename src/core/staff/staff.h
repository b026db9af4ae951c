#pragma once
// The odds viewer's pages about people for one race day: the day's jockeys and trainers with their
// number of rides (MSFlexGrid6(0), MSFlexGrid7(0)), one jockey's rides or one trainer's runners with
// their results (MSFlexGrid6(1), MSFlexGrid7(1)) and the search for a favourite horse. Everything
// comes from the day's runner records (SE) in the race folder; for a runner without results a stored
// jockey-change notice (JC) gives the jockey, apprentice mark and weight carried.
//
// How the viewer uses it:
//   construction              prepares the four grids (Staff_Setup)
//   Staff_Day(date)           a meeting day was selected: the day table and both day lists
//   Kisi_Show(code, raceDate) a double click on a jockey (day list column 4, or the race card)
//   Chok_Show(code, raceDate) the same for a trainer
//   Uma_Search(name, raceDate) a favourite chosen; gives the text of TextUM(1)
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

class Staff {
 public:
  // pump: lets the window's pending input run during a build or search (none: nothing to run).
  explicit Staff(const Settings& settings, EventPump* pump = nullptr);
  Staff(const Staff&) = delete;
  Staff& operator=(const Staff&) = delete;

  // Index 0: the day list (jockeys / trainers); index 1: the detail list (one jockey / trainer).
  std::array<Grid, 2> MSFlexGrid6, MSFlexGrid7;

  // Layout of the four grids: fonts, columns, header row only.
  void Staff_Setup();

  // Builds the day table of date (YYYYMMDD) and fills both day lists. A day without runner files
  // leaves the table empty and empties the lists. The detail lists are emptied either way: they
  // showed another day. False when a build or search is running: the date is built after it.
  bool Staff_Day(const std::string& date);

  // One person's rows of the day in race order; the name in the header of column 4 ("" when none
  // matched). False when a build or search is running (nothing done).
  bool Kisi_Show(const std::string& code, const std::string& raceDate);
  bool Chok_Show(const std::string& code, const std::string& raceDate);

  // The first runner of the day whose name is name in full-width characters: its venue, race,
  // bracket, number, jockey, sex and age, position and popularity; kNotRunning when none.
  // showText, when given, is told kSearching before the walk. Empty when a build or search is
  // running (nothing done).
  std::string Uma_Search(const std::string& name, const std::string& raceDate,
                         const std::function<void(const std::string&)>& showText = {});

  // The day table (rows 1..DayCount(), each with fields 1..day_field::kCount).
  const SortTextTable& DayTable() const { return table_; }
  int DayCount() const { return count_; }
  bool Busy() const { return busy_; }

 private:
  void Build(const std::string& date);
  void DayList(Grid& grid, int codeField, int nameField, int thirdField);
  void Detail(Grid& grid, int codeField, int nameField, int otherNameField, const std::string& code,
              const std::string& raceDate);
  // Runs a day selected while the table was busy.
  void RunPending();
  void Yield();

  const Settings& settings_;
  EventPump* pump_;
  SortTextTable table_;
  int count_ = 0;
  bool busy_ = false;
  std::optional<std::string> pendingDay_;
};

}  // namespace harbrook
