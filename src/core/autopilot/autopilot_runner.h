#pragma once
// The race-day autopilot at work: runs the plan's steps through the download classes the buttons use,
// on the main window's JV-Link and progress labels, one step at a time, and tells the plan how each
// ended. The window (or jvtool, with a simulated clock) decides when to call RunStep: a timer set to
// the next step's due time, so an idle autopilot costs nothing.
//
// A step never opens a message box: its failure goes to the report (shown once in the status bar
// until a step succeeds again) and to the log file, and the plan retries it with a growing wait; no
// other step runs before that wait is over, so a service that refuses is asked once per wait. A
// step that makes no progress for StallSeconds is closed and reported as stalled; the next step
// runs at once. A download button pressed while a step runs makes the step stop at its next
// record; the button's command then runs.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/autopilot_plan.h"
#include "mainwindow/main_commands.h"

namespace harbrook {

enum class StepOutcome {
  Done,     // the download read to its end
  NoData,   // the service has nothing for the key yet
  Failed,   // the service or the store refused; retried later
  Stalled,  // no progress for StallSeconds: closed
  Busy,     // another download was running: asked for again a minute later
  Yielded,  // stopped for a button's download: asked for again after it
  Planned,  // a dry run: nothing downloaded
};

struct StepReport {
  AutopilotStep step;
  DateTime at;
  StepOutcome outcome = StepOutcome::Done;
  std::string result;     // "完了", "失敗: …"
  bool announce = false;  // a failure that was not on show yet
  // What the step changed: the meeting table (and the race list), the notice lists, the odds,
  // weights or payouts of races (race keys; every race of the day for a day-wide dataspec).
  bool meetingChanged = false, noticesChanged = false;
  std::vector<std::string> racesChanged;

  // One line of the log file and of jvtool autopilot: time, what, result, tab-separated.
  std::string Line() const;
};

class AutopilotRunner {
 public:
  AutopilotRunner(const AppContext& app, MainState& state, MainForm& form, AutopilotSettings settings);

  AutopilotPlan& Plan() { return plan_; }
  const AutopilotPlan& Plan() const { return plan_; }
  // Takes the meeting table of the state again (after a button's download reloaded it), with the
  // start-time changes stored for its days: the table itself keeps the times of the weekly download.
  void MeetingReloaded();

  // The next step and the minute it is due (before now: due now).
  std::optional<AutopilotStep> Next() const { return plan_.Next(Now()); }
  // Runs the step (dryRun: only tells the plan it was done), logs it and returns the report.
  StepReport RunStep(const AutopilotStep& step, bool dryRun = false);

  bool Running() const { return running_; }
  // A button's download asked for during a step: the step stops at its next record, the command runs
  // when it has ended. Outside a step the command runs at once.
  void RunAfterStep(std::function<void()> command);

  // The main window's status line: the next download and when, or that there is nothing to do.
  std::string StatusText() const;
  // The day's log file in the log folder: "Autopilot" & yyyymmdd & ".log". Empty without a log folder.
  std::filesystem::path LogPath(const DateTime& at) const;

 private:
  long Now() const { return MinuteOf(app_.clock.Now()); }
  StepOutcome Download(const AutopilotStep& step, std::string& failure);
  void AfterDownload(const AutopilotStep& step, StepReport& report);
  // The stored start-time change notices of the day (date key) move its races' steps.
  void FollowStartTimeChanges(const std::string& dateKey);
  void Log(const StepReport& report) const;

  const AppContext& app_;
  MainState& state_;
  MainForm& form_;
  AutopilotPlan plan_;
  bool running_ = false, yield_ = false;
  std::vector<std::function<void()>> afterStep_;
  std::string failureOnShow_;
};

// The status line's text for a report: "自動取得: 09:05 0B30 … 完了".
std::string ReportText(const StepReport& report);

}  // namespace harbrook
