#pragma once
// The start-time board: the week's meetings by race number with their start times, races
// already started in grey, and on the meeting day a warning a set number of minutes before each
// start. The board reads the meeting table when it is built and keeps its own copy, so a later
// meeting load changes it only through a rebuild ("再読込").
#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/meeting.h"
#include "platform/clock.h"
#include "tables/grid.h"

namespace harbrook {

// Started races, and a blinking cell between its flashes.
inline constexpr Rgb kStartedGrey = 0xE0E0E0;
// The colour of meeting m (1-based): green, yellow, magenta, then cyan for the fourth and later.
Rgb MeetingColour(int meeting);

// The warning lead in minutes as two digits: StartTime × 5 ("05" to "30"); "00" when the setting is
// 0, negative or above 6.
std::string LeadText(int startTime);

// One warning: the race's cell and what the status bar shows.
struct StartWarning {
  int meeting = 0;        // grid row (1-based meeting)
  int race = 0;           // grid column (race number)
  std::string status;     // panel 2: venue, day and race, "東京05日 11R"
  std::string startTime;  // panel 3: "15:40"
};

// How many times a warned cell flashes, and the pause before each flash.
inline constexpr int kBlinkSteps = 6;
inline constexpr int kBlinkMs = 500;

class StartBoard {
 public:
  // The board asks clock for "now" whenever it builds or checks.
  explicit StartBoard(const Clock& clock);

  // The grid, NextRace, the status texts, whether the timer runs, LeadText. An empty
  // meeting table leaves everything as it was.
  void Build(const Meeting& meeting, int startTimeSetting);

  // The warnings due now, in table order. A race is due from its warning minute up to
  // and including its start minute, so a tick that comes late (a busy or sleeping machine) still
  // warns; a race whose warning minute had passed when the board was built is not announced. Each
  // warned race moves its meeting's NextRace past it, so it is announced once.
  std::vector<StartWarning> CheckWarnings();

  // A warned cell's flash: step 1 to kBlinkSteps paints it in its meeting's colour (odd steps) or
  // white (even steps). FinishWarning then greys it and selects cell (0, 0).
  void Blink(const StartWarning& warning, int step);
  void FinishWarning(const StartWarning& warning);

  Grid& Table() { return grid_; }
  const Grid& Table() const { return grid_; }
  // Per meeting (0-based here, meeting m is index m - 1): the first race still to warn about; 0 none
  // pending when the board was built, above 12 all done.
  const std::vector<int16_t>& NextRace() const { return nextRace_; }
  const std::string& Lead() const { return leadText_; }
  // Status bar panel 2 and 3 texts (panel 1 is the clock, ClockText).
  const std::string& Panel2() const { return panel2_; }
  const std::string& Panel3() const { return panel3_; }
  // Whether the 10-second timer runs.
  bool TimerOn() const { return timerOn_; }

 private:
  const Clock& clock_;
  Grid grid_;
  std::vector<KaisaiInfo> table_;  // the meetings the grid was built from
  std::vector<int16_t> nextRace_;
  std::string leadText_ = "00";
  std::string panel2_, panel3_;
  long builtMinute_ = 0;
  bool timerOn_ = false;
};

// The board's window: caption, design size, the timer interval; the status bar's clock text.
inline constexpr const char* kStartCaption = "発走時刻情報";
inline constexpr int kStartWidth = 10050, kStartHeight = 3135;  // twips
inline constexpr int kStartPanelWidths[3] = {800, 1440, 800};   // twips
inline constexpr int kStartTimerMs = 10000;
std::string ClockText(const DateTime& now);  // "15:40"

// The start-up step that opens the board: the setting Start is 1, the meeting table is not empty and
// the race folder holds a race record of KaisaiDate.
bool StartBoardAtStartUp(const Settings& settings, const Meeting& meeting);

}  // namespace harbrook
