// The week's meetings, realtime requests per day and race, and the main window's download buttons.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "mainwindow/main_commands.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

// An RA record of Jvinfo.txt, and its line.
RecordBuilder RaRecord(const std::string& date, const std::string& venue, int race, const std::string& hhmm,
                       char category = '2', const std::string& grade = " ", const std::string& condition = "703") {
  RecordBuilder rb(ra::kLayout.length);
  rb.Ascii(head::kRecordSpec, "RA").Ascii(head::kDataKubun, std::string(1, category)).Ascii(head::kMakeDate, date);
  rb.Ascii(head::kRaceDate, date).Ascii(head::kJyoCD, venue).Ascii(head::kKaiji, "03").Ascii(head::kNichiji, "04");
  rb.Num(head::kRaceNum, race).Ascii(ra::kGradeCD, grade).Ascii(ra::kJyokenCD, condition, 5);
  rb.Ascii(ra::kHassoTime, hhmm).Ascii(ra::kTorokuTosu, "16").Ascii(ra::kSyussoTosu, "00");
  return rb;
}
std::string Ra(const std::string& date, const std::string& venue, int race, const std::string& hhmm,
               char category = '2', const std::string& grade = " ", const std::string& condition = "703") {
  return RaRecord(date, venue, race, hhmm, category, grade, condition).Line();
}

// Records every call; every open succeeds with no data.
class RecordingJVLink : public JVLink {
 public:
  int JVInit(const std::string&) override { return 0; }
  int JVOpen(const std::string& dataspec, const std::string&, int, int& r, int& d, std::string& t) override {
    calls.push_back("open " + dataspec);
    r = d = 0;
    t.clear();
    return dataspec == failDataspec ? -301 : 0;
  }
  int JVRTOpen(const std::string& dataspec, const std::string& key) override {
    calls.push_back(dataspec + " " + key);
    return rtResult;
  }
  int JVStatus() override { return 0; }
  int JVRead(std::string& rec, std::string& file) override {
    rec.clear();
    file.clear();
    return 0;
  }
  int JVSkip() override { return 0; }
  int JVFiledelete(const std::string&) override { return 0; }
  int JVClose() override { return 0; }
  int JVFukuFile(const std::string&, const std::string&) override { return 0; }
  std::vector<std::string> calls;
  std::string failDataspec;
  int rtResult = 0;
};

class TestForm : public MainForm {
 public:
  explicit TestForm(JVLink& jv) : jv_(jv) {}
  JVLink& JVLink1() override { return jv_; }
  void SetLabelJV(int i, const std::string& t) override { labels[static_cast<size_t>(i)] = t; }
  std::string LabelJV(int i) const override { return labels[static_cast<size_t>(i)]; }
  void SetStatusPanel(int p, const std::string& t) override { panels[static_cast<size_t>(p)] = t; }
  std::string StatusPanel(int p) const override { return panels[static_cast<size_t>(p)]; }
  void ShowError(const std::string& t) override { errors.push_back(t); }
  EventPump& Pump() override { return pump_; }
  void SetMeetingNote(const std::string& t) override { labelKS = t; }
  void ListsChanged() override { ++refreshed; }
  void ScrollRaceList(int row) override { scrolledTo = row; }

  std::array<std::string, 2> labels;
  std::array<std::string, 8> panels;
  std::vector<std::string> errors;
  std::string labelKS;
  int refreshed = 0;
  int scrolledTo = -5;

 private:
  class NoWait : public EventPump {
    void ProcessEvents() override {}
    void Sleep(int) override {}
  } pump_;
  JVLink& jv_;
};

struct Schedule : ::testing::Test {
  test::TempDir home;
  FixedClock clock{DateTime{{2023, 9, 2}, 10, 0, 0}};  // a Saturday
  AppContext app = AppContext::Open(home.path(), clock);
  MainState state;

  void Jvinfo(const std::string& text) { test::WriteBytes(app.JvinfoPath(), text); }
  void Now(int y, int m, int d, int hh = 10, int mm = 0) { clock.Set(DateTime{{y, m, d}, hh, mm, 0}); }
  bool Load() { return ReadMeeting(app, state.raceList, state.meeting); }
  const std::vector<std::string>& Row(size_t i) const { return state.raceList.Rows().at(i).cells; }
};

TEST_F(Schedule, MeetingDateIsTodayOrTheFirstListedDay) {
  Jvinfo(Ra("20230903", "05", 1, "0950") + Ra("20230902", "06", 1, "0950") + Ra("20230902", "05", 11, "1540"));
  struct {
    Date today;
    Date expected;
  } cases[] = {{{2023, 9, 2}, {2023, 9, 2}},   // Saturday
               {{2023, 9, 3}, {2023, 9, 3}},   // Sunday
               {{2023, 9, 1}, {2023, 9, 2}},   // Friday: the first listed day
               {{2023, 9, 4}, {2023, 9, 2}}};  // Monday after
  for (const auto& c : cases) {
    clock.Set(DateTime{c.today, 10, 0, 0});
    ASSERT_TRUE(Load());
    EXPECT_EQ(state.meeting.KaisaiDate, c.expected) << c.today.day;
  }
  // Monday: past races are final.
  EXPECT_EQ(Row(0)[race_col::State], "確定");
  EXPECT_EQ(MeetingDateText(state.meeting), "23年9月2日(土)");
}

TEST_F(Schedule, RaceListRowsAreSortedAndTheTableHasOneEntryPerVenueDay) {
  Jvinfo(Ra("20230903", "05", 1, "0950") + Ra("20230902", "06", 2, "1015") + Ra("20230902", "05", 11, "1540") +
         Ra("20230902", "06", 1, "0950") + "\r\n");
  ASSERT_TRUE(Load());
  ASSERT_EQ(state.raceList.Rows().size(), 4u);
  EXPECT_EQ(Row(0), (std::vector<std::string>{"2023/09/02", "土", "15:40", "東京", "03", "04", "11R", "未勝利", "16",
                                              "発売", "202309021540", "202309020511"}));
  EXPECT_EQ(Row(1)[race_col::Sort], "202309020601");
  EXPECT_EQ(Row(3)[race_col::Sort], "202309030501");
  ASSERT_EQ(state.meeting.KaisaiCount(), 3);  // Tokyo and Nakayama on Saturday, Tokyo on Sunday
  const KaisaiInfo& nakayama = state.meeting.KaisaiTable[1];
  EXPECT_EQ(nakayama.Baba, "中山");
  EXPECT_EQ(nakayama.DateKey, "20230902");
  EXPECT_EQ(nakayama.Month, "9");
  EXPECT_EQ(nakayama.Race[2].StartKey, "202309021015");
  EXPECT_EQ(nakayama.Race[2].RaceKey, "202309020602");
  EXPECT_EQ(nakayama.Race[2].No, "02");
  EXPECT_TRUE(nakayama.Race[3].RaceKey.empty());
}

TEST_F(Schedule, SaleStateFollowsTheClock) {
  Jvinfo(Ra("20230902", "05", 11, "1540") + Ra("20230910", "05", 11, "1540", '2', "B") +
         Ra("20230910", "06", 11, "1540", '2', "A") + Ra("20230910", "09", 11, "1540"));
  struct {
    DateTime now;
    std::vector<std::pair<std::string, bool>> states;  // by SORT: 0511 today, then 0511, 0611, 0911 later
  } cases[] = {
      {{{2023, 9, 2}, 15, 39}, {{"発売", true}, {"前売", true}, {"前売", true}, {"前日", false}}},
      {{{2023, 9, 2}, 15, 40}, {{"締切", false}, {"前売", true}, {"前売", true}, {"前日", false}}},
  };
  for (const auto& c : cases) {
    clock.Set(c.now);
    ASSERT_TRUE(Load());
    for (size_t i = 0; i < c.states.size(); ++i) {
      EXPECT_EQ(Row(i)[race_col::State], c.states[i].first) << i;
      EXPECT_EQ(state.raceList.Rows()[i].checked, c.states[i].second) << i;
    }
  }
  // A future G2 is sold from 25 March on; a G1 always.
  Jvinfo(Ra("20230410", "05", 11, "1540", '2', "B") + Ra("20230410", "06", 11, "1540", '2', "A"));
  Now(2023, 3, 1);
  ASSERT_TRUE(Load());
  EXPECT_EQ(Row(0)[race_col::State], "前日");
  EXPECT_EQ(Row(1)[race_col::State], "前売");
  Now(2023, 4, 1);
  ASSERT_TRUE(Load());
  EXPECT_EQ(Row(0)[race_col::State], "前売");
}

TEST_F(Schedule, BadLinesAreLeftOutAndAMissingFileChangesNothing) {
  EXPECT_FALSE(Load());
  Jvinfo(Ra("20230902", "05", 1, "0950"));
  ASSERT_TRUE(Load());
  std::filesystem::remove(app.JvinfoPath());
  EXPECT_FALSE(Load());
  EXPECT_EQ(state.raceList.Rows().size(), 1u);  // kept as it was

  Jvinfo(Ra("20230902", "05", 1, "0950", '1') + Ra("20230902", "05", 2, "1020", '0') +
         Ra("20230902", "05", 3, "1050", '9') + Ra("20230902", "05", 4, "1120") + std::string(500, '\xff'));
  ASSERT_TRUE(Load());
  ASSERT_EQ(state.raceList.Rows().size(), 1u);  // entry lists, deletions and others are left out
  EXPECT_EQ(Row(0)[race_col::Race], "04R");
  Jvinfo("garbage");
  ASSERT_TRUE(Load());
  EXPECT_TRUE(state.raceList.Rows().empty());
}

// One short line, LF-only line ends and damaged key fields hide no other race; every bad line is
// counted, and the count is shown.
TEST_F(Schedule, JvinfoLinesAreReadOneByOne) {
  auto lf = [](std::string line) { return line.substr(0, line.size() - 2) + "\n"; };
  std::string badDate = RaRecord("20230902", "05", 3, "1050").Ascii(head::kRaceDate, "2023x902").Line();
  std::string badRace = Ra("20230902", "05", 13, "1120");
  Jvinfo(Ra("20230902", "05", 1, "0950") + Ra("20230902", "05", 2, "1020").substr(0, 600) + "\r\n" + badDate + badRace +
         lf(Ra("20230902", "06", 1, "1000")) + lf(Ra("20230902", "06", 2, "1030")));
  ASSERT_TRUE(Load());
  ASSERT_EQ(state.raceList.Rows().size(), 3u);
  EXPECT_EQ(Row(2)[race_col::Sort], "202309020602");
  EXPECT_EQ(state.meeting.skippedLines, 3);
  EXPECT_EQ(SkippedLinesText(state.meeting), "Jvinfo.txt の 3 行を読み飛ばしました");
  Jvinfo(Ra("20230902", "05", 1, "0950") + "\r\n");  // the weekly download's closing empty line
  ASSERT_TRUE(Load());
  EXPECT_EQ(state.raceList.Rows().size(), 1u);
  EXPECT_EQ(SkippedLinesText(state.meeting), "");
  EXPECT_FALSE(state.meeting.unreadable);
#ifndef _WIN32
  // A FIFO in its place is not read (no reader waits for ever), and the list says so.
  std::filesystem::remove(app.JvinfoPath());
  ASSERT_EQ(::mkfifo(app.JvinfoPath().c_str(), 0600), 0);
  ASSERT_TRUE(Load());
  EXPECT_TRUE(state.raceList.Rows().empty());
  EXPECT_TRUE(state.meeting.unreadable);
  EXPECT_EQ(SkippedLinesText(state.meeting), kJvinfoUnreadableText);
#endif
}

TEST_F(Schedule, RealtimeRequestsGoOncePerDayAndOncePerListedRace) {
  Jvinfo(Ra("20230902", "05", 1, "0950") + Ra("20230902", "06", 1, "0950") + Ra("20230903", "05", 1, "0950"));
  ASSERT_TRUE(Load());
  state.meeting.KaisaiTable[0].Race[1].StartKey = "  ";  // a slot with a blank start key gets no odds
  RecordingJVLink jv;
  TestForm form(jv);
  DownloadRealtimeByDate(app, state.meeting, RtFlags{true, false, false, true}, form, state.notices);
  EXPECT_EQ(jv.calls, (std::vector<std::string>{"0B11 20230902", "0B14 20230902", "0B11 20230903", "0B14 20230903"}));
  jv.calls.clear();
  DownloadRealtimeAllRaces(app, state.meeting, form);
  EXPECT_EQ(jv.calls, (std::vector<std::string>{"0B11 20230902", "0B12 20230902", "0B13 20230902", "0B14 20230902",
                                                "0B30 202309020601", "0B30 202309030501", "0B11 20230903",
                                                "0B12 20230903", "0B13 20230903", "0B14 20230903"}));
}

TEST_F(Schedule, DownloadButtons) {
  RecordingJVLink jv;
  TestForm form(jv);
  // Nothing listed: the odds button starts no download at all.
  RunDownloadButton(3, app, state, form);
  EXPECT_TRUE(jv.calls.empty());
  EXPECT_EQ(form.labels[0], kNoRacesText) << "and it says why";
  EXPECT_EQ(form.panels[2], kNoRacesText);

  // A failed "RACE" still runs "RCVN"; the failure stays on show.
  jv.failDataspec = "RACE";
  RunDownloadButton(1, app, state, form);
  EXPECT_EQ(jv.calls, (std::vector<std::string>{"open RACE", "open RCVN"}));
  ASSERT_EQ(form.errors.size(), 1u);
  EXPECT_EQ(form.errors[0], "-301 認証エラーサービスキー");
  EXPECT_EQ(form.labels[0], "JvOpenエラー:-301") << "the labels as the failed open showed them";
  EXPECT_EQ(form.labels[1], "-301 認証エラーサービスキー");
  EXPECT_EQ(form.panels[2], "-301 認証エラーサービスキー");

  // Reload without Jvinfo.txt: list unchanged, label empty.
  RunMeetingButton(2, app, state, form);
  EXPECT_EQ(form.labelKS, "");
  EXPECT_TRUE(state.raceList.Rows().empty());
}

TEST_F(Schedule, AFailedDownloadStaysOnShowUntilTheNextOneStarts) {
  Jvinfo(Ra("20230902", "05", 1, "0950"));
  ASSERT_TRUE(Load());
  RecordingJVLink jv;
  TestForm form(jv);
  struct {
    int button;  // DownloadButton index
    int result;  // of every JVRTOpen
    std::string label0, label1, panel2;
  } cases[] = {
      {5, -301, "-301 認証エラーサービスキー", "0B14 20230902", "-301 認証エラーサービスキー"},
      {5, 0, "", "", "23年9月2日(土)"},
      {4, -1, "", "", "23年9月2日(土)"},  // no data yet is no failure
      {3, -303, "-303 サービスキーが設定されていない（サービスキーが空値）", "0B30 202309020501",
       "-303 サービスキーが設定されていない（サービスキーが空値）"},
  };
  for (const auto& c : cases) {
    jv.rtResult = c.result;
    RunDownloadButton(c.button, app, state, form);
    EXPECT_EQ(form.labels[0], c.label0) << c.button << " " << c.result;
    EXPECT_EQ(form.labels[1], c.label1) << c.button << " " << c.result;
    EXPECT_EQ(form.panels[2], c.panel2) << c.button << " " << c.result;
  }
  EXPECT_TRUE(form.errors.empty()) << "realtime failures show no message box";

  // The notice download on the weather tab and the race tab's downloads keep theirs too; the race
  // tab's own label tells of it.
  jv.rtResult = -301;
  RunNoticeButton(0, app, state, form);
  EXPECT_EQ(form.panels[2], "-301 認証エラーサービスキー");
  jv.failDataspec = "RACE";
  RunMeetingButton(1, app, state, form);
  EXPECT_EQ(form.labelKS, "-301 認証エラーサービスキー");
  EXPECT_EQ(form.panels[2], "-301 認証エラーサービスキー");
  jv.failDataspec.clear();
  RunMeetingButton(1, app, state, form);
  EXPECT_EQ(form.labelKS, "");
  EXPECT_EQ(form.panels[2], "23年9月2日(土)");
}

TEST_F(Schedule, RaceListShowsFirstTheFirstRaceStillOnSale) {
  // Saturday at Tokyo and Nakayama, Sunday at Tokyo; the list is sorted by race key.
  Jvinfo(Ra("20230902", "05", 1, "0950") + Ra("20230902", "05", 2, "1020") + Ra("20230902", "06", 1, "1000") +
         Ra("20230902", "06", 2, "1030") + Ra("20230903", "05", 1, "0950") + Ra("20230903", "05", 2, "1020"));
  struct {
    DateTime now;
    int row;
  } cases[] = {
      {{{2023, 9, 1}, 20, 0}, 0},   // Friday: Saturday's first race
      {{{2023, 9, 2}, 10, 10}, 1},  // Tokyo 1R has started: Tokyo 2R
      {{{2023, 9, 2}, 10, 25}, 3},  // both Tokyo races started, Nakayama 1R too: Nakayama 2R
      {{{2023, 9, 2}, 17, 0}, 4},   // Saturday over: Sunday's first race
      {{{2023, 9, 3}, 9, 0}, 4},    // Sunday morning
      {{{2023, 9, 3}, 16, 0}, -1},  // everything is over: the top
  };
  RecordingJVLink jv;
  TestForm form(jv);
  for (const auto& c : cases) {
    clock.Set(c.now);
    RunMeetingButton(2, app, state, form);  // 開催情報の再読込
    EXPECT_EQ(form.scrolledTo, c.row) << c.now.date.day << " " << c.now.hour << ":" << c.now.minute;
  }
}

TEST_F(Schedule, NoticeListsFillFromStoredNotices) {
  HARBROOK_SAMPLE_OR_SKIP(av, "AV.txt");
  Jvinfo(Ra("20230902", "01", 7, "1300"));
  Now(2023, 9, 2);
  ASSERT_TRUE(Load());
  ReadNotices(app, state.meeting, state.notices);
  for (const auto& list : state.notices) EXPECT_TRUE(list.Rows().empty());

  test::WriteBytes(std::filesystem::path(app.settings.OdzDir()) / "2023/20230902/AV20230902010706.txt", av);
  test::WriteBytes(std::filesystem::path(app.settings.OdzDir()) / "2023/20230902/AV20230902010700.txt", av);
  // The realtime button of every race fills the lists once its downloads are done.
  RecordingJVLink jv;
  TestForm form(jv);
  RunDownloadButton(3, app, state, form);
  ASSERT_EQ(state.notices[1].Rows().size(), 1u);  // the "00" file is not a runner's notice
  const auto& row = state.notices[1].Rows()[0].cells;
  EXPECT_EQ(row[0], "2023/09/02");
  EXPECT_EQ(row[2], "札幌");
  EXPECT_EQ(row[5], "07R");
}

// The course change's announcement time is stored MMDDhhmm; its list shows it as the others do.
TEST_F(Schedule, CourseChangeShowsItsAnnouncementAsTheOtherListsDo) {
  Jvinfo(Ra("20230902", "01", 7, "1300"));
  Now(2023, 9, 2);
  ASSERT_TRUE(Load());
  RecordBuilder cc(cc::kLayout.length);
  cc.Ascii(head::kRecordSpec, "CC").Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20230901");
  cc.Ascii(head::kRaceDate, "20230902").Ascii(head::kJyoCD, "01").Ascii(head::kKaiji, "03").Ascii(head::kNichiji, "04");
  cc.Num(head::kRaceNum, 7).Ascii(notice::kHappyoTime, "09011600").Ascii(cc::kKyori, "1200").Ascii(cc::kTrackCD, "17");
  cc.Ascii(cc::kKyoriBefore, "1200").Ascii(cc::kTrackCDBefore, "17").Ascii(cc::kJiyuCD, "4");
  test::WriteBytes(std::filesystem::path(app.settings.OdzDir()) / "2023/20230902/CC202309020107.txt", cc.Line());
  ReadNotices(app, state.meeting, state.notices);
  ASSERT_EQ(state.notices[4].Rows().size(), 1u);
  EXPECT_EQ(state.notices[4].Rows()[0].cells[1], "09/01 16:00");
}

}  // namespace
}  // namespace harbrook
