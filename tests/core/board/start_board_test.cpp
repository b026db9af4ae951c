// The start-time board: its grid, status texts and timer, and the warnings as the clock moves.
#include "board/start_board.h"

#include <gtest/gtest.h>

#include "codes/bytefield.h"
#include "support/data_folders.h"

namespace harbrook {
namespace {

// A meeting with twelve races, race r starting at 10:00 + 35 × (r - 1) minutes (race 12 at 16:25).
KaisaiInfo Meet(const std::string& dateKey, const std::string& baba, const std::string& nichi) {
  // Race is indexed by race number from 1 to 12, and slot 0 is left untouched.
  KaisaiInfo m;
  m.Baba = baba;
  m.Nichi = nichi;
  m.DateKey = m.DateKey2 = dateKey;
  for (int r = 1; r <= 12; ++r) {
    // Minutes after midnight: race 12 gives 600 + 35 × 11 = 985, which is 16:25.
    int t = 600 + 35 * (r - 1);
    m.Race[static_cast<size_t>(r)].StartTime = TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
  }
  return m;
}

DateTime At(const Date& d, int h, int m) { return DateTime{d, h, m, 0}; }

const Date kSaturday{2023, 9, 2}, kSunday{2023, 9, 3}, kMonday{2023, 9, 4};

struct StartBoardTest : ::testing::Test {
  // The board reads time from this clock, so setting the clock moves the board's "now" between
  // checks.
  FixedClock clock{At(kSaturday, 9, 0)};
  StartBoard board{clock};
  Meeting meeting;

  StartBoardTest() {
    meeting.KaisaiDate = kSaturday;
    // Two venues on the same day with the same start times.
    meeting.KaisaiTable = {Meet("20230902", "東京", "05"), Meet("20230902", "阪神", "03")};
    // Tokyo's 11R is moved from 15:50 to 15:40, so at that time only Tokyo has a race to warn
    // about.
    meeting.KaisaiTable[0].Race[11].StartTime = "15:40";
  }
  // The warnings of one tick at h:m, as "東京05日 11R 15:40".
  std::vector<std::string> Tick(const Date& d, int h, int m) {
    // Moves the clock first so that CheckWarnings judges against the new time.
    clock.Set(At(d, h, m));
    std::vector<std::string> out;
    for (const StartWarning& w : board.CheckWarnings()) out.push_back(w.status + " " + w.startTime);
    return out;
  }
};

TEST(StartBoardLead, IsFiveMinutesPerStepUpToHalfAnHour) {
  // Each step adds five minutes; settings below 0 or above 6 give "00".
  const std::pair<int, const char*> cases[] = {{-1, "00"}, {0, "00"}, {1, "05"}, {2, "10"}, {6, "30"}, {7, "00"}};
  for (const auto& [setting, text] : cases) EXPECT_EQ(LeadText(setting), text) << setting;
}

TEST_F(StartBoardTest, GridShowsEveryMeetingsStartTimesAndGreysStartedRaces) {
  // 10:40 is after race 1 (10:00) and race 2 (10:35) but before race 3 (10:45).
  clock.Set(At(kSaturday, 10, 40));  // races 1 and 2 (10:00, 10:35) have started
  board.Build(meeting, 2);
  const Grid& g = board.Table();
  // One header row plus one row per meeting, and one label column plus twelve race columns.
  ASSERT_EQ(g.Rows(), 3);
  ASSERT_EQ(g.Cols(), 13);
  EXPECT_EQ(g.Text(0, 0), "");
  EXPECT_EQ(g.Text(0, 1), "1R");
  EXPECT_EQ(g.Text(0, 12), "12R");
  EXPECT_EQ(g.Text(1, 0), "東京05日");
  EXPECT_EQ(g.Text(2, 0), "阪神03日");
  EXPECT_EQ(g.Text(1, 11), "15:40");
  EXPECT_EQ(g.ColWidth(0), 1060);
  EXPECT_EQ(g.ColWidth(5), 720);
  EXPECT_EQ(g.fontSize, 11);
  for (int m : {1, 2}) {
    EXPECT_EQ(g.BackOf(m, 1), kStartedGrey);
    EXPECT_EQ(g.BackOf(m, 2), kStartedGrey);
    EXPECT_EQ(g.BackOf(m, 3), kWhite);
  }
  // For each meeting this is the first race not yet started.
  EXPECT_EQ(board.NextRace(), (std::vector<int16_t>{3, 3}));
  EXPECT_EQ(board.Panel2(), "東京05日 ");
  EXPECT_EQ(board.Panel3(), "");
  // Setting 2 gives a ten-minute lead.
  EXPECT_EQ(board.Lead(), "10");
  EXPECT_TRUE(board.TimerOn());
}

TEST_F(StartBoardTest, WarnsTheLeadTimeBeforeTheStart) {
  // With setting 2 the warning comes 10 minutes before 15:40; with setting 0 it comes at the start
  // itself.
  for (auto [setting, h, m] : {std::tuple{2, 15, 30}, std::tuple{0, 15, 40}}) {
    SCOPED_TRACE(setting);
    board.Build(meeting, setting);
    EXPECT_TRUE(Tick(kSaturday, h, m - 1).empty());
    EXPECT_EQ(Tick(kSaturday, h, m), std::vector<std::string>{"東京05日 11R 15:40"});
    // The warning moves the meeting on to its next race.
    EXPECT_EQ(board.NextRace()[0], 12);
    // The advanced NextRace keeps the same minute from warning again.
    EXPECT_TRUE(Tick(kSaturday, h, m).empty()) << "a second tick in the same minute";
  }
}

TEST_F(StartBoardTest, ALateTickStillWarnsOnceBeforeTheStart) {
  board.Build(meeting, 2);  // built at 9:00
  EXPECT_TRUE(Tick(kSaturday, 15, 29).empty());
  // The machine slept through 15:30; the next tick comes at 15:36.
  EXPECT_EQ(Tick(kSaturday, 15, 36), std::vector<std::string>{"東京05日 11R 15:40"});
  EXPECT_TRUE(Tick(kSaturday, 15, 37).empty());
  // Slept through a whole race: 12R (16:25, warned from 16:15) has started by 16:26.
  EXPECT_TRUE(Tick(kSaturday, 16, 26).empty());
}

TEST_F(StartBoardTest, ARaceWhoseWarningPassedBeforeTheBoardWasBuiltIsNotAnnounced) {
  // 15:33 is already past Tokyo 11R's 15:30 warning time.
  clock.Set(At(kSaturday, 15, 33));
  board.Build(meeting, 2);
  EXPECT_EQ(board.NextRace()[0], 11);
  EXPECT_TRUE(Tick(kSaturday, 15, 34).empty());
  // It does not hold back the meeting's next race (16:25, warned at 16:15).
  EXPECT_EQ(Tick(kSaturday, 16, 15), (std::vector<std::string>{"東京05日 12R 16:25", "阪神03日 12R 16:25"}));
  // 13 is one past the last race.
  EXPECT_EQ(board.NextRace()[0], 13);
  EXPECT_TRUE(Tick(kSaturday, 16, 20).empty()) << "a meeting past its last race is skipped";
}

TEST_F(StartBoardTest, SundaysMeetingsWarnAfterSaturdaysFinished) {
  meeting.KaisaiTable.push_back(Meet("20230903", "東京", "06"));
  meeting.KaisaiTable.push_back(Meet("20230903", "阪神", "04"));
  meeting.KaisaiDate = kSunday;
  clock.Set(At(kSunday, 9, 0));
  board.Build(meeting, 1);
  // Saturday's meetings get 0 and their cells are greyed, while Sunday's start at race 1.
  EXPECT_EQ(board.NextRace(), (std::vector<int16_t>{0, 0, 1, 1}));
  EXPECT_EQ(board.Table().BackOf(1, 12), kStartedGrey);
  EXPECT_EQ(board.Panel2(), "東京06日 ") << "the meeting day's first venue, not Saturday's";
  EXPECT_TRUE(board.TimerOn());
  // Setting 1 gives a five-minute lead: 10:00 − 5 = 9:55.
  EXPECT_EQ(Tick(kSunday, 9, 55), (std::vector<std::string>{"東京06日 1R 10:00", "阪神04日 1R 10:00"}));
}

TEST_F(StartBoardTest, ADayWithoutRacingIsAllGreyWithoutATimer) {
  // No meeting falls on this day, so every cell is greyed, the panels show the venue count and
  // closing text, and the timer stays off.
  clock.Set(At(kMonday, 9, 0));
  board.Build(meeting, 2);
  const Grid& g = board.Table();
  for (int m = 1; m <= 2; ++m)
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(g.BackOf(m, r), kStartedGrey) << m << " " << r;
  EXPECT_EQ(board.Panel2(), "開催２場所");
  EXPECT_EQ(board.Panel3(), "締切");
  EXPECT_FALSE(board.TimerOn());
}

TEST_F(StartBoardTest, OnlyTheMeetingDayWarns) {
  clock.Set(At(kSaturday, 9, 0));
  // The clock date differs from the meeting date, so no timer runs.
  meeting.KaisaiDate = Date{2023, 9, 3};  // the table says Sunday, the clock says Saturday
  board.Build(meeting, 0);
  EXPECT_FALSE(board.TimerOn());
  Meeting none;
  board.Build(none, 0);  // an empty table leaves the board as it was
  EXPECT_EQ(board.Table().Rows(), 3);
}

TEST_F(StartBoardTest, AWarnedCellBlinksInItsMeetingsColourThenTurnsGrey) {
  board.Build(meeting, 0);
  // At 10:35 with no lead, race 2 of both meetings warns.
  clock.Set(At(kSaturday, 10, 35));
  std::vector<StartWarning> w = board.CheckWarnings();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[1].status, "阪神03日 2R");
  Grid& g = board.Table();
  std::vector<Rgb> flashes;
  // The cell alternates between colour and white, coloured on odd steps.
  for (int step = 1; step <= kBlinkSteps; ++step) {
    board.Blink(w[1], step);
    flashes.push_back(g.BackOf(2, 2));
  }
  EXPECT_EQ(flashes, (std::vector<Rgb>{0xFFFF00, kWhite, 0xFFFF00, kWhite, 0xFFFF00, kWhite}));
  // Set here to show that FinishWarning moves the current row back to 0.
  g.currentRow = 2;
  board.FinishWarning(w[1]);
  EXPECT_EQ(g.BackOf(2, 2), kStartedGrey);
  EXPECT_EQ(g.currentRow, 0);
  EXPECT_EQ(MeetingColour(1), 0x00FF00u);
  EXPECT_EQ(MeetingColour(3), 0xFF00FFu);
  EXPECT_EQ(MeetingColour(5), 0x00FFFFu);
}

TEST(StartBoardAtStartUp, NeedsTheSettingAMeetingAndAStoredRaceOfTheMeetingDay) {
  test::DataFolders store;
  Meeting meeting;
  meeting.KaisaiDate = Date{2023, 9, 2};
  meeting.KaisaiTable = {Meet("20230902", "東京", "05")};
  store.settings.Start = 1;
  // A race file that is not RA is not enough.
  EXPECT_FALSE(StartBoardAtStartUp(store.settings, meeting)) << "no race stored";
  store.WriteDen("2023/20230902/SE2023090205110101.txt", "x");
  EXPECT_FALSE(StartBoardAtStartUp(store.settings, meeting));
  store.WriteDen("2023/20230902/RA202309020511.txt", "x");
  // True only when the start setting is on, the table holds a meeting and an RA file for a race of
  // that day is stored.
  EXPECT_TRUE(StartBoardAtStartUp(store.settings, meeting));
  store.settings.Start = 0;
  EXPECT_FALSE(StartBoardAtStartUp(store.settings, meeting));
  store.settings.Start = 1;
  meeting.KaisaiTable.clear();
  EXPECT_FALSE(StartBoardAtStartUp(store.settings, meeting));
}

}  // namespace
}  // namespace harbrook
