#pragma once
// The race-day autopilot's plan: from the meeting table, the [Autopilot] settings and the time, which
// realtime download is due next. The plan only decides; AutopilotRunner runs its steps through the
// same download classes the buttons use and tells the plan how each one ended.
//
// Per race day it keeps these tasks:
//   odds (0B30) of each race: every OddsInterval minutes from DayStart, every LastOddsInterval
//     minutes in the last LastOddsWindow minutes before its post time, and once just after the post
//     time (sales closed: the final odds);
//   body weights (0B11): WeightsLead minutes before each race's post time, again every WeightsRetry
//     minutes until the race's weights are stored or it has started;
//   results and payouts (0B12): PayoutsDelay minutes after each post time, again every
//     PayoutsRetry minutes until the race's payouts are stored or PayoutsGiveUp minutes have passed;
//   change notices (0B14): every NoticeInterval minutes from DayStart, the last time PayoutsDelay
//     minutes after the day's last post time (with the last race's first payouts step);
//   data-mining forecasts (0B13): with the day's first download (DayStart, or the first race's
//     weights when they come earlier).
// On Fridays and Saturdays from EveHour: the weekly race download, which renews the meeting table.
//
// Times are whole minutes since the epoch. A task that was missed (the machine slept) runs once when
// it is next asked for, not once per missed interval; one that has become pointless (odds of a race
// already started, anything of a race more than PayoutsGiveUp minutes past its post time) is dropped.
#include <optional>
#include <string>
#include <vector>

#include "config/ini_keys.h"
#include "mainwindow/meeting.h"
#include "platform/clock.h"

namespace harbrook {

struct AutopilotSettings {
  bool start = false;
  int dayStart = 9, eveHour = 17;
  int oddsInterval = 5, lastOddsInterval = 1, lastOddsWindow = 15;
  int weightsLead = 70, weightsRetry = 5;
  int payoutsDelay = 5, payoutsRetry = 5, payoutsGiveUp = 60;
  int noticeInterval = 10;
  int retryMinutes = 2;  // the first wait after a failure; it doubles with each failure, up to 30
  int stallSeconds = 120;

  static AutopilotSettings Load(const SettingsFile& file);
};

enum class StepKind { Week, Mining, Notices, Weights, Payouts, FinalOdds, Odds };

struct AutopilotStep {
  StepKind kind = StepKind::Odds;
  std::string key;  // the race key (odds), the date key (day-wide dataspecs, the weekly download)
  long due = 0;     // minutes since the epoch

  std::string Dataspec() const;  // "0B30", "0B11" ... or "RACE"
  std::string What() const;      // "0B30 202612120511 オッズ"
  bool operator==(const AutopilotStep&) const = default;
};

long MinuteOf(const DateTime& t);
DateTime TimeOfMinute(long minute);

class AutopilotPlan {
 public:
  explicit AutopilotPlan(AutopilotSettings settings = {}) : settings_(settings) {}

  const AutopilotSettings& Settings() const { return settings_; }

  // Takes the races of the meeting table. What was already done for a task that stays (same kind,
  // race or day) is kept, so a reloaded table does not start the day over.
  void SetMeeting(const Meeting& meeting);
  // A start-time change notice: the race's tasks follow the new post time (minutes since the epoch).
  // False when the race is not in the plan.
  bool SetPostTime(const std::string& raceKey, long post);
  // The post time of a race in the plan; -1 when it is not there.
  long PostTime(const std::string& raceKey) const;

  // The earliest step due at or after now's catch-up point: a due time before now means "now".
  // An eve download of the coming week is always ahead.
  std::optional<AutopilotStep> Next(long now) const;

  // How a step ended, at minute now. ok false: a failure, retried with a growing wait. A day-wide
  // step also serves the other races' tasks of its kind that were due by now.
  void Finished(const AutopilotStep& step, bool ok, long now);
  // The service refused a step (an error, not a stall): no step runs before a wait that grows with
  // each refusal in a row (the retry wait of the failure count), so a service that is down or
  // refuses the key is asked once per wait, not once per task. A step that ends well ends the row.
  void Refused(long now);
  // The step could not start (another download was running): it is asked for again a minute later,
  // and no failure is counted.
  void Postpone(const AutopilotStep& step, long now);
  // The races a weights or payouts step (day-wide) waits for, by race key: those whose first step
  // of that kind was due by now and whose records are not known to be stored.
  std::vector<std::string> RacesAwaiting(const AutopilotStep& step, long now) const;
  // The race's weights or payouts are stored: no more steps of that kind for it.
  void StoredFor(StepKind kind, const std::string& raceKey);

  // Whether any race of the table runs on the day of now.
  bool RacingOn(long now) const;

 private:
  struct Task {
    StepKind kind;
    std::string key;      // what the step asks for
    std::string raceKey;  // the race a per-race task belongs to (also for day-wide dataspecs)
    long day = 0;         // the race day's first minute
    long post = 0;        // the race's post time; the day's last (notices) or first (forecasts)
    long last = -1;       // the last attempt
    long retryAt = -1;    // after a failure or a postponement: not before
    int failures = 0;
    bool done = false;
  };
  std::optional<long> Due(const Task& task, long now) const;
  static bool SameTask(const Task& a, const Task& b) {
    return a.kind == b.kind && a.key == b.key && a.raceKey == b.raceKey;
  }

  AutopilotSettings settings_;
  std::vector<Task> tasks_;
  std::vector<long> evesDone_;  // days whose eve download ran
  int refusals_ = 0;            // refused steps in a row
  long holdUntil_ = -1;         // after a refusal: no step before
};

}  // namespace harbrook
