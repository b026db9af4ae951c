/*
 * Decides which realtime download runs next, with all times in whole minutes since the epoch.
 * SetMeeting turns the meeting table into per-race odds, final-odds, weights and payouts tasks and
 * per-day mining and notice tasks, and carries over the state of any task that stays. Due works
 * out each task's due minute and drop time from the settings. Next picks the earliest due task or
 * eve download, with holdUntil_ applied. Finished, Refused, Postpone and StoredFor record how
 * steps ended, through each task's last, retryAt, failures and done and through the plan-wide
 * refusal hold.
 */
#include "autopilot/autopilot_plan.h"

#include <algorithm>
#include <tuple>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "codes/race_key.h"

namespace harbrook {
namespace {

constexpr long kDay = 1440;
constexpr int kMaxRetryWait = 30;

// The wait after the nth failure in a row: the first wait, doubling, at most kMaxRetryWait.
long RetryWait(const AutopilotSettings& s, int failures) {
  // The shift is capped at 5 (a factor of 32) before the 30-minute cap. With retryMinutes 2,
  // failures 1 to 5 give 2, 4, 8, 16, then 30; callers pass the count after incrementing it.
  return std::min(s.retryMinutes << std::min(failures - 1, 5), kMaxRetryWait);
}

// Accepts one to five digits with a positive value; empty, zero, signed or longer text gives the
// fallback.
int Minutes(const SettingsFile& file, const IniKey& key, int fallback) {
  const std::string text = TrimBlanks(file.Text(key));
  if (text.empty() || text.size() > 5 || !IsDigits(text)) return fallback;
  const int value = ParseInt(text);
  return value > 0 ? value : fallback;
}

// A start key yyyymmddhhmm as minutes; nothing when it is not a valid date and time.
std::optional<long> StartMinute(const std::string& startKey) {
  DateTime t;
  if (startKey.size() != 12 || !ParseDateTime(startKey, t)) return std::nullopt;
  return MinuteOf(t);
}

std::string DateKeyOf(long minute) { return FormatDate(TimeOfMinute(minute), "yyyymmdd"); }

const char* KindName(StepKind kind) {
  switch (kind) {
    case StepKind::Week:
      return "今週レース＋開催情報";
    case StepKind::Mining:
      return "データマイニング予想";
    case StepKind::Notices:
      return "お知らせ";
    case StepKind::Weights:
      return "馬体重";
    case StepKind::Payouts:
      return "レース成績払戻";
    case StepKind::FinalOdds:
      return "最終オッズ";
    case StepKind::Odds:
      return "オッズ";
  }
  return "";
}

}  // namespace

AutopilotSettings AutopilotSettings::Load(const SettingsFile& file) {
  AutopilotSettings s;
  s.start = file.Flag(ini::kAutopilotStart);
  // Both are hours of the day, so at most 23.
  s.dayStart = std::min(Minutes(file, ini::kAutopilotDayStart, s.dayStart), 23);
  s.eveHour = std::min(Minutes(file, ini::kAutopilotEveHour, s.eveHour), 23);
  s.oddsInterval = Minutes(file, ini::kAutopilotOddsInterval, s.oddsInterval);
  s.lastOddsInterval = Minutes(file, ini::kAutopilotLastOddsInterval, s.lastOddsInterval);
  s.lastOddsWindow = Minutes(file, ini::kAutopilotLastOddsWindow, s.lastOddsWindow);
  s.weightsLead = Minutes(file, ini::kAutopilotWeightsLead, s.weightsLead);
  s.weightsRetry = Minutes(file, ini::kAutopilotWeightsRetry, s.weightsRetry);
  s.payoutsDelay = Minutes(file, ini::kAutopilotPayoutsDelay, s.payoutsDelay);
  s.payoutsRetry = Minutes(file, ini::kAutopilotPayoutsRetry, s.payoutsRetry);
  s.payoutsGiveUp = Minutes(file, ini::kAutopilotPayoutsGiveUp, s.payoutsGiveUp);
  s.noticeInterval = Minutes(file, ini::kAutopilotNoticeInterval, s.noticeInterval);
  s.retryMinutes = Minutes(file, ini::kAutopilotRetry, s.retryMinutes);
  // Read through the same parser, so it keeps the same 1 to 99999 rule.
  s.stallSeconds = Minutes(file, ini::kAutopilotStallSeconds, s.stallSeconds);
  return s;
}

std::string AutopilotStep::Dataspec() const {
  switch (kind) {
    case StepKind::Week:
      return "RACE";
    case StepKind::Mining:
      return "0B13";
    case StepKind::Notices:
      return "0B14";
    case StepKind::Weights:
      return "0B11";
    case StepKind::Payouts:
      return "0B12";
    case StepKind::FinalOdds:
    case StepKind::Odds:
      // Both odds kinds ask for the same dataspec; only their timing differs.
      return "0B30";
  }
  return "";
}

std::string AutopilotStep::What() const { return Dataspec() + " " + key + " " + KindName(kind); }

long MinuteOf(const DateTime& t) { return t.date.DaysSinceEpoch() * kDay + t.hour * 60 + t.minute; }

DateTime TimeOfMinute(long minute) {
  // Floor division, so negative minutes land on the day before: -1 gives day -1 and m 1439, i.e.
  // 23:59.
  const long day = minute >= 0 ? minute / kDay : (minute - kDay + 1) / kDay;
  const long m = minute - day * kDay;
  return DateTime{Date::FromDays(day), static_cast<int>(m / 60), static_cast<int>(m % 60), 0};
}

void AutopilotPlan::SetMeeting(const Meeting& meeting) {
  std::vector<Task> tasks;
  // Copies last, retryAt, failures and done from the old task with the same kind, key and race
  // key.
  auto add = [&](Task t) {
    for (const Task& old : tasks_)
      if (SameTask(old, t)) {
        t.last = old.last;
        t.retryAt = old.retryAt;
        t.failures = old.failures;
        t.done = old.done;
      }
    tasks.push_back(std::move(t));
  };
  struct Day {
    std::string dateKey;
    long firstPost, lastPost;
  };
  std::vector<Day> days;
  for (const KaisaiInfo& info : meeting.KaisaiTable) {
    // Races are read from index 1; entry 0 is skipped.
    for (size_t r = 1; r < info.Race.size(); ++r) {
      const KaisaiRace& race = info.Race[r];
      const std::string raceKey = TrimBlanks(race.RaceKey);
      const std::optional<long> post = StartMinute(TrimBlanks(race.StartKey));
      // A race without a readable post time or key cannot be planned; the buttons still fetch it.
      if (raceKey.size() != 12 || !IsDigits(raceKey) || !post || DateKeyOf(*post) != raceKey.substr(0, 8)) continue;
      // The first minute of the post's day, e.g. post 4920 (day 3, 10:00) gives 4320.
      const long day = *post / kDay * kDay;
      const std::string dateKey = raceKey.substr(0, 8);
      for (StepKind kind : {StepKind::Odds, StepKind::FinalOdds}) add(Task{kind, raceKey, raceKey, day, *post});
      // Weights and payouts are keyed by date, so one day-wide step can serve every race of that
      // day.
      for (StepKind kind : {StepKind::Weights, StepKind::Payouts}) add(Task{kind, dateKey, raceKey, day, *post});
      auto it = std::find_if(days.begin(), days.end(), [&](const Day& d) { return d.dateKey == dateKey; });
      if (it == days.end()) {
        days.push_back(Day{dateKey, *post, *post});
      } else {
        it->firstPost = std::min(it->firstPost, *post);
        it->lastPost = std::max(it->lastPost, *post);
      }
    }
  }
  for (const Day& d : days) {
    const long day = d.lastPost / kDay * kDay;
    // Mining keeps the day's first post time and Notices its last, as Due expects.
    add(Task{StepKind::Mining, d.dateKey, "", day, d.firstPost});
    add(Task{StepKind::Notices, d.dateKey, "", day, d.lastPost});
  }
  // An eve download waiting to be retried does not depend on the table.
  for (const Task& t : tasks_)
    if (t.kind == StepKind::Week) tasks.push_back(t);
  tasks_ = std::move(tasks);
}

// Moves every task of the race, then recomputes the day's Notices post as the latest Odds post of
// that date.
bool AutopilotPlan::SetPostTime(const std::string& raceKey, long post) {
  bool found = false;
  for (Task& t : tasks_)
    if (t.raceKey == raceKey) {
      t.post = post;
      found = true;
    }
  if (!found) return false;
  // The day's notices run up to its last post time, which may have moved too.
  for (Task& n : tasks_) {
    if (n.kind != StepKind::Notices || n.key != raceKey.substr(0, 8)) continue;
    n.post = 0;
    for (const Task& t : tasks_)
      if (t.kind == StepKind::Odds && t.raceKey.substr(0, 8) == n.key) n.post = std::max(n.post, t.post);
  }
  return true;
}

long AutopilotPlan::PostTime(const std::string& raceKey) const {
  for (const Task& t : tasks_)
    if (t.raceKey == raceKey) return t.post;
  return -1;
}

// Gives the minute a task is due, or nothing when it is done, ends or would run after until; a due
// minute before now means it is to run now.
std::optional<long> AutopilotPlan::Due(const Task& t, long now) const {
  if (t.done) return std::nullopt;
  const AutopilotSettings& s = settings_;
  const long dayStart = t.day + s.dayStart * 60;
  long due = 0;
  long until = 0;  // the task is dropped when it would run after this
  switch (t.kind) {
    case StepKind::Odds: {
      const long window = t.post - s.lastOddsWindow;
      // The first attempt is at DayStart. After that comes the earlier of the normal interval and
      // the faster one, which is held back to the window. With 5, 1 and 15 and post 600, last 580
      // gives min(585, max(581, 585)) = 585, and last 586 gives 587.
      due = t.last < 0 ? dayStart : std::min(t.last + s.oddsInterval, std::max(t.last + s.lastOddsInterval, window));
      until = t.post - 1;
      break;
    }
    case StepKind::FinalOdds:
      due = t.post + 1;
      until = t.post + s.payoutsGiveUp;
      break;
    case StepKind::Weights:
      // Retried up to the start; a machine that slept through it still fetches them once.
      due = t.last < 0 ? t.post - s.weightsLead : t.last + s.weightsRetry;
      // A weights task never tried may still run up to PayoutsGiveUp minutes after the post; once
      // tried, it stops a minute before the post.
      until = t.last < 0 ? t.post + s.payoutsGiveUp : t.post - 1;
      break;
    case StepKind::Payouts:
      due = t.last < 0 ? t.post + s.payoutsDelay : t.last + s.payoutsRetry;
      until = t.post + s.payoutsGiveUp;
      break;
    case StepKind::Notices: {
      // The last one after the day's last start, for the notices given at the start; after a
      // sleep, once more up to PayoutsGiveUp minutes after it.
      const long end = t.post + s.payoutsDelay;
      // Done once an attempt has run at or after PayoutsDelay minutes past the last post.
      if (t.last >= end) return std::nullopt;
      due = t.last < 0 ? dayStart : std::min(t.last + s.noticeInterval, end);
      until = t.post + s.payoutsGiveUp;
      break;
    }
    case StepKind::Mining:
      // With the day's first step: at DayStart, or with the first race's weights when earlier.
      due = std::min(dayStart, t.post - s.weightsLead);
      until = t.day + kDay - 1;
      break;
    case StepKind::Week:
      return std::nullopt;
  }
  // A failed task comes again after its wait, not at its next interval.
  due = t.failures > 0 ? t.retryAt : std::max(due, t.retryAt);
  if (std::max(due, now) > until) return std::nullopt;
  return due;
}

std::optional<AutopilotStep> AutopilotPlan::Next(long now) const {
  std::optional<AutopilotStep> best;
  auto consider = [&](AutopilotStep step) {
    // A refusal hold pushes every step, the eve download included.
    step.due = std::max(step.due, holdUntil_);
    const long at = std::max(step.due, now);
    // Ties at the same effective minute go to the earlier StepKind in enum order and then to the
    // smaller key, so the choice does not depend on task order.
    if (!best ||
        std::make_tuple(at, step.kind, step.key) < std::make_tuple(std::max(best->due, now), best->kind, best->key))
      best = step;
  };
  for (const Task& t : tasks_)
    if (const std::optional<long> due = Due(t, now)) consider(AutopilotStep{t.kind, t.key, *due});
  // The eve download: on a Friday or Saturday from EveHour until midnight; the week ahead is looked
  // at, so that the status line names the next one.
  const long today = now / kDay * kDay;
  for (long day = today; day < today + 7 * kDay; day += kDay) {
    const int weekday = TimeOfMinute(day).date.Weekday();
    // Weekdays 5 and 6 only, and not a day whose eve download has already succeeded.
    if ((weekday != 5 && weekday != 6) || std::count(evesDone_.begin(), evesDone_.end(), day)) continue;
    long due = day + settings_.eveHour * 60;
    for (const Task& t : tasks_)
      if (t.kind == StepKind::Week && t.day == day) due = std::max(due, t.retryAt);
    // Offered only while its time falls before the end of that day.
    if (std::max(due, now) < day + kDay) consider(AutopilotStep{StepKind::Week, DateKeyOf(day), due});
  }
  return best;
}

void AutopilotPlan::Finished(const AutopilotStep& step, bool ok, long now) {
  // Any success ends a run of refusals and lifts the hold.
  if (ok) {
    refusals_ = 0;
    holdUntil_ = -1;
  }
  if (step.kind == StepKind::Week) {
    const std::optional<Date> date = ParseDateKey(step.key);
    if (!date) return;
    const long day = date->DaysSinceEpoch() * kDay;
    auto it = std::find_if(tasks_.begin(), tasks_.end(),
                           [&](const Task& t) { return t.kind == StepKind::Week && t.day == day; });
    if (ok) {
      // A successful eve download is remembered for its day and removes any retry task for it.
      evesDone_.push_back(day);
      if (it != tasks_.end()) tasks_.erase(it);
      return;
    }
    if (it == tasks_.end()) {
      // The first failure creates a Week task only to carry failures and retryAt for Next.
      tasks_.push_back(Task{StepKind::Week, step.key, "", day, 0});
      it = tasks_.end() - 1;
    }
    ++it->failures;
    it->retryAt = now + RetryWait(settings_, it->failures);
    return;
  }
  for (Task& t : tasks_) {
    if (t.kind != step.kind || t.key != step.key) continue;
    const std::optional<long> due = Due(t, now);
    // Only tasks due by now are touched, so a day-wide step does not push back another race's
    // later task.
    if (!due || *due > now) continue;  // another race's task of the same day-wide dataspec, not due yet
    t.last = now;
    if (!ok) {
      ++t.failures;
      t.retryAt = now + RetryWait(settings_, t.failures);
      continue;
    }
    t.failures = 0;
    t.retryAt = -1;
    // Final odds and forecasts run once; weights and payouts end through StoredFor or when Due
    // drops them, and odds and notices keep repeating.
    if (t.kind == StepKind::FinalOdds || t.kind == StepKind::Mining) t.done = true;
  }
}

void AutopilotPlan::Refused(long now) {
  ++refusals_;
  // The wait grows with refusals the same way the failure wait grows with failures.
  holdUntil_ = now + RetryWait(settings_, refusals_);
}

void AutopilotPlan::Postpone(const AutopilotStep& step, long now) {
  if (step.kind == StepKind::Week) {
    const std::optional<Date> date = ParseDateKey(step.key);
    if (!date) return;
    Task t{StepKind::Week, step.key, "", date->DaysSinceEpoch() * kDay, 0};
    // Not counted as a failure, so Due takes max(due, retryAt) and the step comes back a minute
    // later.
    t.retryAt = now + 1;
    tasks_.push_back(t);
    return;
  }
  for (Task& t : tasks_)
    if (t.kind == step.kind && t.key == step.key) {
      const std::optional<long> due = Due(t, now);
      // Only tasks already due are delayed; a task not yet due keeps its own time.
      if (due && *due <= now) t.retryAt = now + 1;
    }
}

std::vector<std::string> AutopilotPlan::RacesAwaiting(const AutopilotStep& step, long now) const {
  std::vector<std::string> races;
  if (step.kind != StepKind::Weights && step.kind != StepKind::Payouts) return races;
  for (const Task& t : tasks_) {
    if (t.kind != step.kind || t.key != step.key || t.done) continue;
    // Weights count from WeightsLead minutes before the post time, payouts from the post time
    // itself.
    const long first = t.kind == StepKind::Weights ? t.post - settings_.weightsLead : t.post;
    if (now >= first) races.push_back(t.raceKey);
  }
  return races;
}

void AutopilotPlan::StoredFor(StepKind kind, const std::string& raceKey) {
  for (Task& t : tasks_)
    if (t.kind == kind && t.raceKey == raceKey) t.done = true;
}

// Only per-race tasks carry a race key, so the day-wide Mining and Notices tasks do not count
// here.
bool AutopilotPlan::RacingOn(long now) const {
  const long today = now / kDay * kDay;
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.day == today && !t.raceKey.empty(); });
}

}  // namespace harbrook
