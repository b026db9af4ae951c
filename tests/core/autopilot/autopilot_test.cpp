// The race-day autopilot: its plan through a simulated day, and its runner on a scripted JV-Link.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "autopilot/autopilot_runner.h"
#include "codes/bytefield.h"
#include "support/jvlink_fixture.h"
#include "support/run_tool.h"

namespace harbrook {
namespace {

using test::ScriptedJVLink;

long At(int day, int hh, int mm) { return MinuteOf(DateTime{{2023, 8, day}, hh, mm, 0}); }
std::string Hm(long minute) { return FormatDate(TimeOfMinute(minute), "hh:nn"); }

// A meeting table of one venue on 5 August 2023 (a Saturday) with the given races and post times.
Meeting MeetingOf(const std::vector<std::pair<int, std::string>>& races) {
  Meeting m;
  KaisaiInfo info;
  info.DateKey = info.DateKey2 = "20230805";
  info.Baba = "新潟";
  for (const auto& [no, hhmm] : races) {
    KaisaiRace& r = info.Race[static_cast<size_t>(no)];
    r.No = TwoDigits(no);
    r.RaceKey = "2023080504" + TwoDigits(no);
    r.StartKey = "20230805" + hhmm;
  }
  m.KaisaiTable.push_back(info);
  return m;
}

struct Ran {
  long at;
  AutopilotStep step;
};

// Runs the plan from `from` to `to` as the runner would, every step succeeding; with `stored`, each
// weights or payouts step brings the records of every race it waits for.
std::vector<Ran> Simulate(AutopilotPlan& plan, long from, long to, bool stored = false) {
  std::vector<Ran> ran;
  long now = from;
  while (const std::optional<AutopilotStep> step = plan.Next(now)) {
    now = std::max(now, step->due);
    if (now > to) break;
    plan.Finished(*step, true, now);
    if (stored)
      for (const std::string& race : plan.RacesAwaiting(*step, now)) plan.StoredFor(step->kind, race);
    ran.push_back({now, *step});
  }
  return ran;
}

std::vector<std::string> TimesOf(const std::vector<Ran>& ran, StepKind kind, long from = 0) {
  std::vector<std::string> times;
  for (const Ran& r : ran)
    if (r.step.kind == kind && r.at >= from) times.push_back(Hm(r.at));
  return times;
}

TEST(AutopilotPlan, OddsComeFasterInTheLastMinutesAndOnceAfterTheClose) {
  AutopilotPlan plan;
  plan.SetMeeting(MeetingOf({{1, "1200"}}));
  const std::vector<Ran> ran = Simulate(plan, At(5, 8, 0), At(5, 17, 0));
  EXPECT_EQ(
      TimesOf(ran, StepKind::Odds, At(5, 11, 30)),
      (std::vector<std::string>{"11:30", "11:35", "11:40", "11:45", "11:46", "11:47", "11:48", "11:49", "11:50",
                                "11:51", "11:52", "11:53", "11:54", "11:55", "11:56", "11:57", "11:58", "11:59"}));
  EXPECT_EQ(TimesOf(ran, StepKind::Odds).front(), "09:00");
  EXPECT_EQ(TimesOf(ran, StepKind::FinalOdds), (std::vector<std::string>{"12:01"}));
  EXPECT_EQ(TimesOf(ran, StepKind::Mining), (std::vector<std::string>{"09:00"}));
  // A first race at 09:50: its weights at 08:40 are the day's first download, the forecasts with them.
  AutopilotPlan early;
  early.SetMeeting(MeetingOf({{1, "0950"}}));
  EXPECT_EQ(TimesOf(Simulate(early, At(5, 8, 0), At(5, 17, 0)), StepKind::Mining), (std::vector<std::string>{"08:40"}));
  // Weights every five minutes from 10:50 while none are stored, up to the start.
  EXPECT_EQ(TimesOf(ran, StepKind::Weights).front(), "10:50");
  EXPECT_EQ(TimesOf(ran, StepKind::Weights).back(), "11:55");
  // Payouts every five minutes from 12:05 while none are stored, up to an hour after the start.
  EXPECT_EQ(TimesOf(ran, StepKind::Payouts).front(), "12:05");
  EXPECT_EQ(TimesOf(ran, StepKind::Payouts).back(), "13:00");
  // Notices every ten minutes, the last with the first payouts (the scratches at the start).
  const std::vector<std::string> notices = TimesOf(ran, StepKind::Notices);
  EXPECT_EQ(notices.front(), "09:00");
  EXPECT_EQ(std::vector<std::string>(notices.end() - 3, notices.end()),
            (std::vector<std::string>{"11:50", "12:00", "12:05"}));
}

TEST(AutopilotPlan, StoredWeightsAndPayoutsEndTheirSteps) {
  AutopilotPlan plan;
  plan.SetMeeting(MeetingOf({{1, "1200"}, {2, "1230"}}));
  Simulate(plan, At(5, 9, 0), At(5, 10, 50));
  // 10:50: the weights step is for race 1 only; race 2's first one is at 11:20.
  AutopilotStep weights{StepKind::Weights, "20230805", At(5, 10, 50)};
  EXPECT_EQ(plan.RacesAwaiting(weights, At(5, 10, 50)), (std::vector<std::string>{"202308050401"}));
  plan.StoredFor(StepKind::Weights, "202308050401");
  AutopilotPlan copy = plan;
  EXPECT_EQ(TimesOf(Simulate(copy, At(5, 10, 51), At(5, 17, 0)), StepKind::Weights).front(), "11:20");
  // Payouts: race 1's are stored at 12:05, race 2's never come.
  Simulate(plan, At(5, 10, 51), At(5, 12, 4));
  AutopilotStep payouts{StepKind::Payouts, "20230805", At(5, 12, 5)};
  plan.Finished(payouts, true, At(5, 12, 5));
  EXPECT_EQ(plan.RacesAwaiting(payouts, At(5, 12, 5)), (std::vector<std::string>{"202308050401"}));
  plan.StoredFor(StepKind::Payouts, "202308050401");
  const std::vector<std::string> later = TimesOf(Simulate(plan, At(5, 12, 6), At(5, 17, 0)), StepKind::Payouts);
  EXPECT_EQ(later.front(), "12:35");
  EXPECT_EQ(later.back(), "13:30");
}

TEST(AutopilotPlan, SettingsChangeTheIntervals) {
  test::TempDir dir;
  const auto ini = dir.path() / "Harbrook.ini";
  test::WriteBytes(ini, "[Autopilot]\r\nOddsInterval=10\r\nLastOddsWindow=5\r\nDayStart=abc\r\nPayoutsDelay=-3\r\n");
  const AutopilotSettings s = AutopilotSettings::Load(SettingsFile::Load(ini));
  EXPECT_FALSE(s.start);
  EXPECT_EQ(s.oddsInterval, 10);
  EXPECT_EQ(s.lastOddsWindow, 5);
  EXPECT_EQ(s.dayStart, 9);      // not a number: the default
  EXPECT_EQ(s.payoutsDelay, 5);  // not positive: the default
  AutopilotPlan plan(s);
  plan.SetMeeting(MeetingOf({{1, "1200"}}));
  EXPECT_EQ(TimesOf(Simulate(plan, At(5, 8, 0), At(5, 17, 0)), StepKind::Odds, At(5, 11, 30)),
            (std::vector<std::string>{"11:30", "11:40", "11:50", "11:55", "11:56", "11:57", "11:58", "11:59"}));
}

TEST(AutopilotPlan, APostponedRaceMovesItsSteps) {
  AutopilotPlan plan;
  plan.SetMeeting(MeetingOf({{1, "1200"}, {2, "1300"}}));
  Simulate(plan, At(5, 9, 0), At(5, 10, 0));
  ASSERT_TRUE(plan.SetPostTime("202308050401", At(5, 12, 40)));
  EXPECT_FALSE(plan.SetPostTime("202308059901", At(5, 12, 40)));
  const std::vector<Ran> ran = Simulate(plan, At(5, 10, 1), At(5, 17, 0), /*stored=*/true);
  std::vector<std::string> finals = TimesOf(ran, StepKind::FinalOdds);
  EXPECT_EQ(finals, (std::vector<std::string>{"12:41", "13:01"}));
  EXPECT_EQ(TimesOf(ran, StepKind::Weights), (std::vector<std::string>{"11:30", "11:50"}));
  EXPECT_EQ(TimesOf(ran, StepKind::Payouts), (std::vector<std::string>{"12:45", "13:05"}));
}

TEST(AutopilotPlan, AfterASleepEachTaskRunsOnceAndStartedRacesGetNoMoreOdds) {
  AutopilotPlan plan;
  plan.SetMeeting(MeetingOf({{1, "1000"}, {2, "1200"}, {3, "1500"}}));
  Simulate(plan, At(5, 9, 0), At(5, 9, 30));
  // The machine sleeps from 09:30 to 12:30.
  const std::vector<Ran> ran = Simulate(plan, At(5, 12, 30), At(5, 12, 30));
  std::map<std::pair<StepKind, std::string>, int> count;
  for (const Ran& r : ran) ++count[{r.step.kind, r.step.key}];
  for (const auto& [task, n] : count) EXPECT_EQ(n, 1) << static_cast<int>(task.first) << " " << task.second;
  // Race 1 started more than an hour ago: nothing of it; race 2: its final odds; race 3: odds.
  EXPECT_EQ(count.count({StepKind::FinalOdds, "202308050401"}), 0u);
  EXPECT_EQ(count.count({StepKind::FinalOdds, "202308050402"}), 1u);
  EXPECT_EQ(count.count({StepKind::Odds, "202308050402"}), 0u);
  EXPECT_EQ(count.count({StepKind::Odds, "202308050403"}), 1u);
  EXPECT_EQ(count.count({StepKind::Weights, "20230805"}), 1u);  // one download serves races 1 and 2
  EXPECT_EQ(count.count({StepKind::Notices, "20230805"}), 1u);
  EXPECT_EQ(ran.size(), count.size());
}

TEST(AutopilotPlan, BadTablesAndDaysWithoutRacing) {
  AutopilotPlan plan;
  Meeting bad = MeetingOf({{1, "12xx"}, {2, ""}, {3, "2561"}});
  bad.KaisaiTable[0].Race[4].RaceKey = "garbled";
  bad.KaisaiTable[0].Race[4].StartKey = "202308051300";
  plan.SetMeeting(bad);
  EXPECT_FALSE(plan.RacingOn(At(5, 10, 0)));
  // Nothing to plan but the Saturday's eve download.
  const std::optional<AutopilotStep> step = plan.Next(At(5, 10, 0));
  ASSERT_TRUE(step);
  EXPECT_EQ(step->kind, StepKind::Week);
}

TEST(AutopilotPlan, TheEveDownloadRunsOnFridaysAndSaturdaysFromEveHour) {
  AutopilotPlan plan;
  plan.SetMeeting(Meeting{});
  // Monday 7 August: nothing until Friday.
  ASSERT_TRUE(plan.Next(At(7, 10, 0)));
  EXPECT_EQ(plan.Next(At(7, 10, 0))->due, At(11, 17, 0));
  EXPECT_EQ(plan.Next(At(7, 10, 0))->key, "20230811");
  // Friday 4 August, 10:00: the weekly download at 17:00, once.
  std::optional<AutopilotStep> step = plan.Next(At(4, 10, 0));
  ASSERT_TRUE(step);
  EXPECT_EQ(step->kind, StepKind::Week);
  EXPECT_EQ(step->due, At(4, 17, 0));
  plan.Finished(*step, false, At(4, 17, 0));  // refused: again two minutes later
  EXPECT_EQ(plan.Next(At(4, 17, 0))->due, At(4, 17, 2));
  plan.Finished(*step, true, At(4, 17, 2));
  step = plan.Next(At(4, 17, 3));
  ASSERT_TRUE(step);
  EXPECT_EQ(step->key, "20230805");  // Saturday's, the eve of Sunday
}

// The main window as the runner sees it.
class TestForm : public MainForm {
 public:
  TestForm(JVLink& jv, EventPump& pump) : jv_(jv), pump_(pump) {}
  JVLink& JVLink1() override { return jv_; }
  void SetLabelJV(int i, const std::string& t) override { labels[static_cast<size_t>(i)] = t; }
  std::string LabelJV(int i) const override { return labels[static_cast<size_t>(i)]; }
  void SetStatusPanel(int p, const std::string& t) override { panels[static_cast<size_t>(p)] = t; }
  std::string StatusPanel(int p) const override { return panels[static_cast<size_t>(p)]; }
  void ShowError(const std::string& t) override { errors.push_back(t); }
  EventPump& Pump() override { return pump_; }
  void SetMeetingNote(const std::string&) override {}
  void ListsChanged() override { ++refreshed; }
  void ScrollRaceList(int) override {}

  std::array<std::string, 2> labels;
  std::array<std::string, 8> panels;
  std::vector<std::string> errors;
  int refreshed = 0;

 private:
  JVLink& jv_;
  EventPump& pump_;
};

struct Runner : ::testing::Test {
  test::ProgramFolder home;
  ScriptedJVLink jv;
  test::RecordingPump pump;
  TestForm form{jv, pump};
  MainState state;
  std::unique_ptr<AutopilotRunner> runner;

  void SetUp() override {
    state.meeting = MeetingOf({{11, "1540"}});
    home.clock.Set(DateTime{{2023, 8, 5}, 9, 0, 0});
    runner = std::make_unique<AutopilotRunner>(home.app, state, form, AutopilotSettings{});
  }
  void Now(int hh, int mm) { home.clock.Set(DateTime{{2023, 8, 5}, hh, mm, 0}); }
  // Runs every step due now, as the window's timer would.
  std::vector<StepReport> RunDue() {
    std::vector<StepReport> reports;
    while (const std::optional<AutopilotStep> step = runner->Next()) {
      if (step->due > MinuteOf(home.clock.Now())) break;
      reports.push_back(runner->RunStep(*step));
    }
    return reports;
  }
  std::vector<std::string> LogLines() const { return test::FileLines(runner->LogPath(home.clock.Now())); }
};

TEST_F(Runner, AStartTimeChangeNoticeMovesTheRace) {
  jv.reads = {ScriptedJVLink::Record(
      test::RaceRecord("TC", '1', "20230805", "20230805", "04", "11").Ascii(tc::kHassoTime, "1610").Record())};
  const StepReport report = runner->RunStep(AutopilotStep{StepKind::Notices, "20230805", At(5, 9, 0)});
  EXPECT_EQ(report.outcome, StepOutcome::Done);
  EXPECT_TRUE(report.noticesChanged);
  EXPECT_EQ(state.notices[3].Rows().size(), 1u);  // the start-time change list
  EXPECT_EQ(runner->Plan().PostTime("202308050411"), At(5, 16, 10));
  EXPECT_EQ(form.refreshed, 1);
  // The meeting table still has 15:40: a button's download that reloads it, or the autopilot
  // switched on again, keeps the new time.
  runner->MeetingReloaded();
  EXPECT_EQ(runner->Plan().PostTime("202308050411"), At(5, 16, 10));
  EXPECT_EQ(AutopilotRunner(home.app, state, form, {}).Plan().PostTime("202308050411"), At(5, 16, 10));
}

// The kinds of step left in the plan from now to the end of the day, each step succeeding.
std::vector<StepKind> KindsLeft(const AutopilotRunner& runner, long now) {
  AutopilotPlan plan = runner.Plan();
  std::vector<StepKind> kinds;
  for (const Ran& r : Simulate(plan, now, now + 24 * 60))
    if (std::find(kinds.begin(), kinds.end(), r.step.kind) == kinds.end()) kinds.push_back(r.step.kind);
  return kinds;
}

TEST_F(Runner, WeightsAndPayoutsAreAskedForUntilTheyAreStored) {
  const auto has = [](const std::vector<StepKind>& kinds, StepKind k) {
    return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
  };
  Now(14, 30);
  const AutopilotStep weights{StepKind::Weights, "20230805", At(5, 14, 30)};
  EXPECT_EQ(runner->RunStep(weights).outcome, StepOutcome::Done);  // nothing yet
  EXPECT_TRUE(has(KindsLeft(*runner, At(5, 14, 31)), StepKind::Weights));
  jv.reads = {ScriptedJVLink::Record(test::RaceRecord("WH", '1', "20230805", "20230805", "04", "11").Record())};
  Now(14, 35);
  EXPECT_EQ(runner->RunStep(weights).outcome, StepOutcome::Done);
  EXPECT_FALSE(has(KindsLeft(*runner, At(5, 14, 36)), StepKind::Weights));

  Now(15, 45);
  const AutopilotStep payouts{StepKind::Payouts, "20230805", At(5, 15, 45)};
  jv.openResult = -1;  // no payouts yet
  EXPECT_EQ(runner->RunStep(payouts).outcome, StepOutcome::NoData);
  EXPECT_TRUE(has(KindsLeft(*runner, At(5, 15, 46)), StepKind::Payouts));
  jv.openResult = 0;
  jv.reads = {ScriptedJVLink::Record(test::RaceRecord("HR", '2', "20230805", "20230805", "04", "11").Record())};
  Now(15, 50);
  EXPECT_EQ(runner->RunStep(payouts).outcome, StepOutcome::Done);
  EXPECT_FALSE(has(KindsLeft(*runner, At(5, 15, 51)), StepKind::Payouts));
}

TEST_F(Runner, TheServiceRefusingIsShownOnceAndRetriedLater) {
  jv.openResult = -503;
  // 09:00: the forecasts, the notices and the race's odds are due; the first is refused and says
  // so, and the service is not asked again before the wait is over.
  const std::vector<StepReport> first = RunDue();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].outcome, StepOutcome::Failed);
  EXPECT_TRUE(first[0].announce);
  EXPECT_TRUE(form.errors.empty());  // no message box
  EXPECT_EQ(form.panels[2], first[0].result.substr(std::string("失敗: ").size()));
  // Two minutes later, then four: one request each time, not said again.
  EXPECT_EQ(runner->Next()->due, At(5, 9, 2));
  EXPECT_TRUE(RunDue().empty());
  Now(9, 2);
  const std::vector<StepReport> second = RunDue();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].outcome, StepOutcome::Failed);
  EXPECT_FALSE(second[0].announce);
  EXPECT_EQ(runner->Next()->due, At(5, 9, 6));
  Now(9, 5);
  EXPECT_TRUE(RunDue().empty());
  // The service is back: every step that waited runs once.
  jv.openResult = 0;
  Now(9, 6);
  const std::vector<StepReport> third = RunDue();
  ASSERT_EQ(third.size(), 3u);
  for (const StepReport& r : third) EXPECT_EQ(r.outcome, StepOutcome::Done);
  EXPECT_EQ(form.panels[2], MeetingDateText(state.meeting));
  EXPECT_EQ(runner->Next()->due, At(5, 9, 11));  // the odds, five minutes on
  // One log line a step, none lost.
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("2023/08/05 09:00:00\t0B13 20230805 データマイニング予想\t失敗: ", 0), 0u);
  EXPECT_NE(lines[4].find("\t完了"), std::string::npos);
}

// JV-Link that never gets its data: JVRead says "still downloading" for ever.
class StuckJVLink : public ScriptedJVLink {
 public:
  int JVRead(std::string& record, std::string& fileName) override {
    if (stuck) return -3;
    return ScriptedJVLink::JVRead(record, fileName);
  }
  bool stuck = true;
};

TEST(AutopilotRunner, AStalledStepIsClosedAndTheNextOneRuns) {
  test::ProgramFolder home;
  home.clock.Set(DateTime{{2023, 8, 5}, 9, 0, 0});
  StuckJVLink jv;
  test::RecordingPump pump;
  // Every wait moves the clock on by the time waited.
  int ms = 0;
  pump.onEvents = [&] {
    ms += 100;
    home.clock.Set(DateTime{{2023, 8, 5}, 9, ms / 60000, ms / 1000 % 60});
  };
  TestForm form(jv, pump);
  MainState state;
  state.meeting = MeetingOf({{11, "1540"}});
  AutopilotSettings settings;
  settings.stallSeconds = 30;
  AutopilotRunner runner(home.app, state, form, settings);
  const StepReport stalled = runner.RunStep(AutopilotStep{StepKind::Odds, "202308050411", At(5, 9, 0)});
  EXPECT_EQ(stalled.outcome, StepOutcome::Stalled);
  EXPECT_TRUE(stalled.announce);
  EXPECT_EQ(jv.calls.back(), "JVClose");
  EXPECT_FALSE(form.DownloadRunning());
  // The next step still runs.
  jv.stuck = false;
  const std::optional<AutopilotStep> next = runner.Next();
  ASSERT_TRUE(next);
  EXPECT_NE(*next, stalled.step);
  EXPECT_EQ(runner.RunStep(*next).outcome, StepOutcome::Done);
}

TEST_F(Runner, AButtonPressedDuringAStepRunsWhenTheStepHasYielded) {
  RunDue();
  Now(9, 5);
  const std::optional<AutopilotStep> odds = runner->Next();
  ASSERT_TRUE(odds);
  ASSERT_EQ(odds->kind, StepKind::Odds);
  jv.reads = {ScriptedJVLink::Record(test::Odds("O1", '1', "08050900", '7', "11")),
              ScriptedJVLink::Record(test::Odds("O1", '1', "08050901", '7', "11"))};
  bool pressed = false, ranFree = false;
  pump.onEvents = [&] {
    if (pressed) return;
    pressed = true;
    runner->RunAfterStep([&] {
      ranFree = !form.DownloadRunning() && !runner->Running();
      RunNoticeButton(1, home.app, state, form);
    });
  };
  const StepReport report = runner->RunStep(*odds);
  EXPECT_EQ(report.outcome, StepOutcome::Yielded);
  EXPECT_TRUE(ranFree);
  EXPECT_FALSE(report.announce);
  // Asked for again a minute later.
  EXPECT_EQ(runner->Next()->due, At(5, 9, 6));
  // A step due while another download runs waits too.
  Now(9, 6);
  DownloadSlot other(form);
  EXPECT_EQ(runner->RunStep(*runner->Next()).outcome, StepOutcome::Busy);
  EXPECT_EQ(runner->Next()->due, At(5, 9, 7));
}

TEST_F(Runner, ADayWithoutRacingSaysSo) {
  state.meeting = Meeting{};
  runner->MeetingReloaded();
  home.clock.Set(DateTime{{2023, 8, 7}, 10, 0, 0});  // a Monday
  EXPECT_EQ(runner->StatusText(), "本日は開催がありません　次回 8/11 17:00 RACE 20230811 今週レース＋開催情報");
  home.clock.Set(DateTime{{2023, 8, 4}, 10, 0, 0});  // a Friday
  EXPECT_EQ(runner->StatusText(), "本日は開催がありません　次回 17:00 RACE 20230804 今週レース＋開催情報");
  home.clock.Set(DateTime{{2023, 8, 5}, 9, 0, 0});
  state.meeting = MeetingOf({{11, "1540"}});
  runner->MeetingReloaded();
  EXPECT_EQ(runner->StatusText(), "次回 09:00 0B13 20230805 データマイニング予想");
}

// An RA line of Jvinfo.txt: race r of venue on date, starting at hhmm.
std::string RaLine(const std::string& date, const std::string& venue, int race, const std::string& hhmm) {
  RecordBuilder b(ra::kLayout);
  b.Ascii(head::kDataKubun, "2").Ascii(head::kMakeDate, date).Ascii(head::kRaceDate, date);
  b.Ascii(head::kJyoCD, venue).Ascii(head::kKaiji, "03").Ascii(head::kNichiji, "04").Num(head::kRaceNum, race);
  b.Ascii(ra::kHassoTime, hhmm).Num(ra::kTorokuTosu, 16);
  return b.Line();
}

TEST(JvtoolAutopilot, ADryRunPrintsThePlanAndADayWithoutRacingSaysSo) {
  test::TempDir home;
  test::WriteBytes(home / "Jvinfo.txt", RaLine("20230902", "05", 11, "1540"));
  test::WriteBytes(home / "Harbrook.ini", "[Autopilot]\r\nOddsInterval=60\r\nNoticeInterval=120\r\n");
  auto run = [&](const std::vector<std::string>& args) { return test::RunJvtool(home.path().string(), args); };

  test::ToolResult r = run({"--now", "202309021500", "autopilot", "--until", "202309021600", "--dry-run"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "09/02 15:00\t0B13 20230902 データマイニング予想\t予定\n"
            "09/02 15:00\t0B14 20230902 お知らせ\t予定\n"
            "09/02 15:00\t0B11 20230902 馬体重\t予定\n"
            "09/02 15:00\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:25\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:26\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:27\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:28\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:29\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:30\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:31\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:32\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:33\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:34\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:35\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:36\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:37\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:38\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:39\t0B30 202309020511 オッズ\t予定\n"
            "09/02 15:41\t0B30 202309020511 最終オッズ\t予定\n"
            "09/02 15:45\t0B14 20230902 お知らせ\t予定\n"
            "09/02 15:45\t0B12 20230902 レース成績払戻\t予定\n");

  // A Monday: nothing to do, and it says so.
  r = run({"--now", "202309040900", "autopilot", "--dry-run"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "09/04\t本日は開催がありません\n予定のダウンロードはありません\n");

  // The simulated clock runs at most two days.
  for (const char* until : {"202309050900", "202309020800", "garbled"}) {
    r = run({"--now", "202309021500", "autopilot", "--until", until, "--dry-run"});
    EXPECT_EQ(r.exitCode, 2) << until;
    EXPECT_NE(r.err.find("usage: jvtool autopilot"), std::string::npos);
  }
}

}  // namespace
}  // namespace harbrook
