/*
 * Runs one planned download step at a time and feeds its outcome back to the plan, the main window
 * and a daily log. RunStep sets running_ and clears yield_, then Download builds a StepForm around
 * the main window's form. The form's wrapped JV-Link records the time of each progress answer, and
 * its wrapped pump checks for a yield request or a stall after every event pass, calling the
 * downloader's StopMode. The outcome then drives the plan's Finished, Postpone and Refused calls,
 * and AfterDownload refreshes the meeting, notices and stored weights or payouts. Commands queued
 * through RunAfterStep while running_ is set run only after the report has been logged.
 */
#include "autopilot/autopilot_runner.h"

#include <algorithm>
#include <fstream>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/race_key.h"
#include "jvlink/downloads.h"
#include "platform/os.h"
#include "readers/notice.h"
#include "store/store_paths.h"

namespace harbrook {
namespace {

// Seconds since the origin of MinuteOf, used to measure stalls. For example, minute 600 and second
// 30 give 36030.
long SecondOf(const DateTime& t) { return MinuteOf(t) * 60 + t.second; }

// The main window's JV-Link as a step sees it: every answer that moves the download on counts as
// progress.
class WatchedJVLink : public JVLink {
 public:
  WatchedJVLink(JVLink& inner, std::function<void()> progress) : inner_(inner), progress_(std::move(progress)) {}
  int JVInit(const std::string& sid) override { return inner_.JVInit(sid); }
  int JVOpen(const std::string& dataspec, const std::string& fromTime, int option, int& readCount, int& downloadCount,
             std::string& lastFileTimestamp) override {
    return inner_.JVOpen(dataspec, fromTime, option, readCount, downloadCount, lastFileTimestamp);
  }
  int JVRTOpen(const std::string& dataspec, const std::string& key) override { return inner_.JVRTOpen(dataspec, key); }
  // Only a change of status counts as progress, so polling that keeps getting the same status lets
  // the stall clock run on. lastStatus_ starts at -1, so the first other status counts.
  int JVStatus() override {
    const int s = inner_.JVStatus();
    if (s != lastStatus_) progress_();
    lastStatus_ = s;
    return s;
  }
  // Every read result except -3 resets the stall clock; a run of -3 answers does not.
  int JVRead(std::string& record, std::string& fileName) override {
    const int r = inner_.JVRead(record, fileName);
    if (r != -3) progress_();
    return r;
  }
  int JVSkip() override { return inner_.JVSkip(); }
  int JVFiledelete(const std::string& fileName) override { return inner_.JVFiledelete(fileName); }
  int JVClose() override { return inner_.JVClose(); }
  int JVFukuFile(const std::string& description, const std::string& path) override {
    return inner_.JVFukuFile(description, path);
  }
  std::string ErrorDetail() const override { return inner_.ErrorDetail(); }

 private:
  JVLink& inner_;
  std::function<void()> progress_;
  int lastStatus_ = -1;
};

// The pump of a step: runs the window's events, then stops the download when it has stalled or a
// button asked for the connection.
class WatchedPump : public EventPump {
 public:
  WatchedPump(EventPump& inner, std::function<void()> check) : inner_(inner), check_(std::move(check)) {}
  // The events run before the check, so a RunAfterStep made while handling them is seen in this
  // same pass.
  void ProcessEvents() override {
    inner_.ProcessEvents();
    check_();
  }
  void Sleep(int milliseconds) override { inner_.Sleep(milliseconds); }

 private:
  EventPump& inner_;
  std::function<void()> check_;
};

// The main window's form for one step: progress in its labels and status bar as a button's download
// shows it, but no message box: a step's errors are reported with the step.
class StepForm : public DownloadForm {
 public:
  // yield is held by reference, so the form sees the runner's yield_ flag change during the
  // download. The stall clock starts when the form is built. The lambdas capture this, but they
  // are only called once the download runs, after every member has been initialised.
  StepForm(MainForm& inner, const Clock& clock, int stallSeconds, const bool& yield)
      : inner_(inner),
        clock_(clock),
        stallSeconds_(stallSeconds),
        yield_(yield),
        jv_(inner.JVLink1(), [this] { lastProgress_ = SecondOf(clock_.Now()); }),
        pump_(inner.Pump(), [this] { Check(); }),
        lastProgress_(SecondOf(clock.Now())) {}

  JVLink& JVLink1() override { return jv_; }
  void SetLabelJV(int index, const std::string& text) override { inner_.SetLabelJV(index, text); }
  std::string LabelJV(int index) const override { return inner_.LabelJV(index); }
  void SetStatusPanel(int panel, const std::string& text) override { inner_.SetStatusPanel(panel, text); }
  std::string StatusPanel(int panel) const override { return inner_.StatusPanel(panel); }
  // Keeps only the first error text, so the report names the earliest cause.
  void ShowError(const std::string& text) override {
    if (error_.empty()) error_ = text;
  }
  EventPump& Pump() override { return pump_; }

  // What stops the running download (its StopMode).
  std::function<void()> stop;
  bool Stalled() const { return stalled_; }
  bool Yielded() const { return yielded_; }
  const std::string& Error() const { return error_; }

 private:
  // Does nothing until a stop is assigned, after it is cleared, or once the form has stopped, so
  // stop runs at most once. A yield wins over a stall. Example: with stallSeconds 60 and last
  // progress at 36000, a check at 36060 gives 60 >= 60 and stalls.
  void Check() {
    if (!stop || stalled_ || yielded_) return;
    if (yield_) {
      yielded_ = true;
      stop();
    } else if (SecondOf(clock_.Now()) - lastProgress_ >= stallSeconds_) {
      stalled_ = true;
      stop();
    }
  }

  MainForm& inner_;
  const Clock& clock_;
  int stallSeconds_;
  const bool& yield_;
  WatchedJVLink jv_;
  WatchedPump pump_;
  long lastProgress_;
  bool stalled_ = false, yielded_ = false;
  std::string error_;
};

std::string OutcomeText(StepOutcome outcome) {
  switch (outcome) {
    case StepOutcome::Done:
      return "完了";
    case StepOutcome::NoData:
      return "データなし";
    case StepOutcome::Failed:
      return "失敗";
    case StepOutcome::Stalled:
      return "応答がないため中止";
    case StepOutcome::Busy:
      return "ダウンロード実行中のため延期";
    case StepOutcome::Yielded:
      return "ボタン操作のため中断";
    case StepOutcome::Planned:
      return "予定";
  }
  // Reached only for a value outside the listed outcomes.
  return "";
}

// The race keys of the day's races in the meeting table.
std::vector<std::string> RacesOfDay(const Meeting& meeting, const std::string& dateKey) {
  std::vector<std::string> races;
  // Keys are trimmed, and blank keys are skipped.
  for (const KaisaiInfo& info : meeting.KaisaiTable)
    if (info.DateKey == dateKey)
      for (const KaisaiRace& race : info.Race)
        if (!TrimBlanks(race.RaceKey).empty()) races.push_back(TrimBlanks(race.RaceKey));
  return races;
}

}  // namespace

std::string StepReport::Line() const {
  return FormatDate(at, "yyyy/mm/dd hh:nn:ss") + "\t" + step.What() + "\t" + result;
}

std::string ReportText(const StepReport& report) {
  return "自動取得: " + FormatDate(report.at, "hh:nn") + " " + report.step.What() + " " + report.result;
}

AutopilotRunner::AutopilotRunner(const AppContext& app, MainState& state, MainForm& form, AutopilotSettings settings)
    : app_(app), state_(state), form_(form), plan_(settings) {
  // Runs here so the plan has the meeting and the stored start-time changes before the first Next
  // or RunStep.
  MeetingReloaded();
}

void AutopilotRunner::MeetingReloaded() {
  plan_.SetMeeting(state_.meeting);
  std::string previous;
  // Consecutive entries of one day are followed once; a day that appears again later, not next to
  // itself, is followed again.
  for (const KaisaiInfo& info : state_.meeting.KaisaiTable)
    if (info.DateKey != previous) FollowStartTimeChanges(previous = info.DateKey);
}

void AutopilotRunner::FollowStartTimeChanges(const std::string& dateKey) {
  const std::optional<Date> day = ParseDateKey(dateKey);
  if (!day) return;
  // Reads each stored TC file of the day in the realtime tree and skips files that do not open.
  // Only the digits of the start time are kept, so "15:40" becomes "1540". Only a four-digit
  // result that parses with the record's date moves the race's steps.
  for (const auto& path : StorePaths(app_.settings).DayFiles(StoreTree::Realtime, *day, "TC")) {
    vHasso tc;
    tc.Jv_Open_Loop(path);
    if (!tc.File()) continue;
    std::string hhmm;
    for (char c : tc.HassoTime())
      if (c >= '0' && c <= '9') hhmm += c;
    DateTime post;
    if (hhmm.size() == 4 && ParseDateTime(tc.xDate() + hhmm, post))
      plan_.SetPostTime(tc.DateBabaRace(), MinuteOf(post));
  }
}

void AutopilotRunner::RunAfterStep(std::function<void()> command) {
  // Outside a step the command runs at once. During a step, setting yield_ makes the next pump
  // check stop the download, and the commands queue in the order pressed.
  if (!running_) return command();
  yield_ = true;
  afterStep_.push_back(std::move(command));
}

StepOutcome AutopilotRunner::Download(const AutopilotStep& step, std::string& failure) {
  // Weekly steps use JvTOKU with "RACE" from the start of the clock's current year and option 2;
  // other steps use JvODDS with the step's dataspec and key and option 0. stop captures a local
  // downloader.
  StepForm form(form_, app_.clock, plan_.Settings().stallSeconds, yield_);
  bool ended = false;
  if (step.kind == StepKind::Week) {
    JvTOKU toku(app_);
    form.stop = [&toku] { toku.StopMode(); };
    ended = toku.JvOpen(FormatDate(app_.clock.Now(), "yyyy0101000000"), "RACE", 2, form);
  } else {
    JvODDS odds(app_);
    form.stop = [&odds] { odds.StopMode(); };
    ended = odds.JvOpen(step.Dataspec(), step.key, 0, form);
  }
  // Cleared once JvOpen has returned, so no later check calls StopMode on a finished download.
  form.stop = nullptr;
  // Order of precedence: yield, then stall, then failure. A failure recorded by FirstFailure wins
  // over the text of a suppressed message box.
  if (form.Yielded()) return StepOutcome::Yielded;
  if (form.Stalled()) return StepOutcome::Stalled;
  failure = !form.FirstFailure().text.empty() ? form.FirstFailure().text : form.Error();
  if (!failure.empty()) return StepOutcome::Failed;
  // ended false with no failure is read as the service having nothing yet.
  return ended ? StepOutcome::Done : StepOutcome::NoData;
}

void AutopilotRunner::AfterDownload(const AutopilotStep& step, StepReport& report) {
  const long now = Now();
  const std::string dateKey = step.key.substr(0, 8);
  switch (step.kind) {
    case StepKind::Week:
      ReloadMeeting(app_, state_, form_);
      MeetingReloaded();
      report.meetingChanged = true;
      break;
    case StepKind::Odds:
    case StepKind::FinalOdds:
      report.racesChanged = {step.key};
      break;
    case StepKind::Notices:
      ReadNotices(app_, state_.meeting, state_.notices);
      report.noticesChanged = true;
      FollowStartTimeChanges(dateKey);
      break;
    case StepKind::Weights:
    case StepKind::Payouts: {
      // Realtime records go to the realtime tree; payouts come to the race tree with the weekly
      // download too.
      const StorePaths paths(app_.settings);
      const char* recordId = step.kind == StepKind::Weights ? "WH" : "HR";
      // For each race still awaiting this step, the step counts as stored once the WH or HR file
      // exists in either tree. Unparseable keys are skipped, and an exists error leaves the file
      // counted as absent.
      for (const std::string& race : plan_.RacesAwaiting(step, now)) {
        const std::optional<RaceKey> key = RaceKey::Parse(race);
        if (!key) continue;
        std::error_code ec;
        for (StoreTree tree : {StoreTree::Realtime, StoreTree::Race})
          if (std::filesystem::exists(paths.RaceFile(tree, recordId, *key).Path(), ec)) {
            plan_.StoredFor(step.kind, race);
            break;
          }
      }
      // Weights and payouts are day-wide, so every race of the day is reported as changed.
      report.racesChanged = RacesOfDay(state_.meeting, dateKey);
      break;
    }
    case StepKind::Mining:
      report.racesChanged = RacesOfDay(state_.meeting, dateKey);
      break;
  }
}

StepReport AutopilotRunner::RunStep(const AutopilotStep& step, bool dryRun) {
  StepReport report;
  report.step = step;
  report.at = app_.clock.Now();
  if (dryRun) {
    report.outcome = StepOutcome::Planned;
    plan_.Finished(step, true, Now());
    // A dry run takes every race's weights and payouts as stored at their first step.
    for (const std::string& race : plan_.RacesAwaiting(step, Now())) plan_.StoredFor(step.kind, race);
  } else if (running_ || form_.DownloadRunning()) {
    report.outcome = StepOutcome::Busy;
    plan_.Postpone(step, Now());
  } else {
    // running_ is set before Download, so a RunAfterStep made during it queues instead of running.
    // yield_ is cleared so a stale request cannot stop this step.
    running_ = true;
    yield_ = false;
    std::string failure;
    report.outcome = Download(step, failure);
    running_ = false;
    const long now = Now();
    switch (report.outcome) {
      case StepOutcome::Yielded:
      case StepOutcome::Busy:
        plan_.Postpone(step, now);
        break;
      case StepOutcome::Failed:
        // Refused makes the plan hold back every step for the retry wait. A stall does not call
        // it, so other steps go on.
        plan_.Finished(step, false, now);
        plan_.Refused(now);
        break;
      case StepOutcome::Stalled:
        // Closed; the next step still runs, this one comes again after its wait.
        plan_.Finished(step, false, now);
        break;
      default:
        plan_.Finished(step, true, now);
        AfterDownload(step, report);
        break;
    }
    // With no failure text, result is filled below with the plain outcome text.
    if (!failure.empty()) report.result = OutcomeText(report.outcome) + ": " + failure;
    // The failure stays on show (once) until a step succeeds; the labels return to the meeting
    // date as after a button's download.
    const bool failed = report.outcome == StepOutcome::Failed || report.outcome == StepOutcome::Stalled;
    const std::string shown = failed ? (failure.empty() ? OutcomeText(report.outcome) : failure) : std::string();
    // Announced only when the text differs from the one on show. Two Failed steps with the same
    // message announce once; a success clears the text so the next failure announces again. A
    // yield leaves it unchanged.
    report.announce = failed && shown != failureOnShow_;
    if (report.outcome != StepOutcome::Yielded) failureOnShow_ = shown;
    form_.SetLabelJV(0, "");
    form_.SetLabelJV(1, "");
    // Panel 2 keeps showing the failure until a later step shows the meeting date again.
    form_.SetStatusPanel(2, failed ? shown : MeetingDateText(state_.meeting));
    if (report.noticesChanged || report.meetingChanged) form_.ListsChanged();
  }
  if (report.result.empty()) report.result = OutcomeText(report.outcome);
  Log(report);
  // The buttons pressed during the step, in the order pressed.
  std::vector<std::function<void()>> commands;
  // Swapped out before running, so afterStep_ is empty. Since running_ is already false, a command
  // that calls RunAfterStep runs at once. Queued commands also run after dry runs and Busy steps.
  commands.swap(afterStep_);
  yield_ = false;
  for (auto& command : commands) command();
  return report;
}

std::string AutopilotRunner::StatusText() const {
  const long now = Now();
  const std::optional<AutopilotStep> next = plan_.Next(now);
  // The no-racing prefix goes before either message.
  std::string text = plan_.RacingOn(now) ? "" : "本日は開催がありません　";
  if (!next) return text + "予定のダウンロードはありません";
  // A step already overdue is shown at the current minute. The date is added when that minute is
  // not today.
  const DateTime at = TimeOfMinute(std::max(next->due, now));
  const bool today = at.date == app_.clock.Now().date;
  return text + "次回 " + FormatDate(at, today ? "hh:nn" : "m/d hh:nn") + " " + next->What();
}

std::filesystem::path AutopilotRunner::LogPath(const DateTime& at) const {
  // An empty path tells Log to write nothing.
  if (app_.settings.LogDir().empty()) return {};
  return os::PathOf(app_.settings.LogDir()) / ("Autopilot" + FormatDate(at, "yyyymmdd") + ".log");
}

// A plain append of one whole line per step: earlier lines are never rewritten.
void AutopilotRunner::Log(const StepReport& report) const {
  // Dry runs are never logged.
  if (report.outcome == StepOutcome::Planned) return;
  const std::filesystem::path path = LogPath(report.at);
  if (path.empty()) return;
  std::error_code ec;
  // A folder that cannot be made leaves the stream unopened, and the write then does nothing.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  // Binary mode keeps the CRLF line end exactly as written.
  out << report.Line() << "\r\n";
}

}  // namespace harbrook
