// The day's jockeys and trainers, one person's rides and the favourite-horse search.
#include "staff/staff.h"

#include <gtest/gtest.h>

#include "codes/bytefield.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

const std::string kDate = "20230826";

struct Runner {
  std::string venue;  // JyoCD
  int race, horse;
  std::string name, jockeyCode, jockey, trainerCode, trainer;
  int place = 0;  // 0: no results yet
  int ninki = 0;
};

RecordBuilder Head(const Layout& layout, const std::string& kubun, const Runner& r) {
  RecordBuilder b(layout);
  b.Ascii(head::kDataKubun, kubun).Num(head::kMakeDate, 20230826).Num(head::kYear, 2023).Num(head::kMonthDay, 826);
  b.Ascii(head::kJyoCD, r.venue).Num(head::kKaiji, 3).Num(head::kNichiji, 4).Num(head::kRaceNum, r.race);
  return b;
}

RecordBuilder SeRecord(const Runner& r) {
  RecordBuilder b = Head(se::kLayout, r.place ? "7" : "2", r);
  b.Num(se::kWakuban, (r.horse + 1) / 2).Num(se::kUmaban, r.horse).Text(se::kBamei, r.name);
  b.Num(se::kSexCD, 2).Num(se::kKeiroCD, 3).Num(se::kBarei, 4).Num(se::kTozaiCD, 1);
  b.Ascii(se::kChokyosiCode, r.trainerCode).Text(se::kChokyosiRyakusyo, r.trainer);
  b.Num(se::kFutan, 560).Ascii(se::kKisyuCode, r.jockeyCode).Text(se::kKisyuRyakusyo, r.jockey);
  if (r.place) {
    b.Num(se::kKakuteiJyuni, r.place).Num(se::kNyusenJyuni, r.place).Num(se::kNinki, r.ninki);
    b.Num(se::kTime, 1345).Text(se::kChakuBamei, "ウイナー");
  }
  return b;
}
std::string SeLine(const Runner& r) { return SeRecord(r).Line(); }

struct Day {
  test::TempDir home;
  Settings settings;
  Day() {
    for (int i = 0; i < 5; ++i) settings.Dir[static_cast<size_t>(i)] = DefaultFolder(home.path(), i);
  }
  static std::string Key(const Runner& r) { return kDate + r.venue + TwoDigits(r.race); }
  void Add(const Runner& r) const {
    test::WriteBytes(settings.DenDir() + "2023/" + kDate + "/SE" + Key(r) + TwoDigits(r.horse) + ".txt", SeLine(r));
  }
  // A jockey change for a runner: the new jockey, apprentice mark and weight.
  void Change(const Runner& r, const std::string& code, const std::string& jockey) const {
    RecordBuilder b = Head(jc::kLayout, "1", r);
    b.Num(jc::kUmaban, r.horse).Text(jc::kBamei, r.name).Num(jc::kFutan, 540).Ascii(jc::kKisyuCode, code);
    b.Text(jc::kKisyuName, jockey).Num(jc::kMinaraiCD, 2);
    test::WriteBytes(settings.OdzDir() + "2023/" + kDate + "/JC" + Key(r) + TwoDigits(r.horse) + ".txt", b.Line());
  }
};

// Three jockeys over three races at two venues; the results of Tokyo are in.
const Runner kRunners[] = {
    {"06", 1, 1, "ナカヤマイチ", "01001", "武田", "00200", "中村", 0, 0},
    {"05", 1, 1, "トウキョウイチ", "01001", "武田", "00100", "田中", 2, 1},
    {"05", 1, 2, "トウキョウニ", "00500", "横山", "00100", "田中", 1, 3},
    {"05", 1, 3, "トウキョウサン", "01200", "石川", "00200", "中村", 3, 2},
    {"05", 2, 1, "ニレースイチ", "01001", "武田", "00100", "田中", 5, 4},
    {"05", 2, 2, "ニレースニ", "01200", "石川", "00200", "中村", 4, 1},
    {"06", 1, 2, "ナカヤマニ", "00500", "横山", "00100", "田中", 0, 0},
};

struct StaffDay : ::testing::Test {
  Day day;
  StaffDay() {
    for (const Runner& r : kRunners) day.Add(r);
  }
};

std::vector<std::string> Row(const Grid& g, int r) {
  std::vector<std::string> out;
  for (int c = 0; c < g.Cols(); ++c) out.push_back(g.Text(r, c));
  return out;
}

using Cells = std::vector<std::string>;

TEST_F(StaffDay, DayListsOnePersonARowInCodeOrder) {
  // A file of horse number 00 is never read.
  Runner ghost{"05", 1, 0, "ユウレイ", "00001", "幽霊", "00001", "幽霊", 0, 0};
  day.Add(ghost);
  Staff staff(day.settings);
  ASSERT_TRUE(staff.SelectDay(kDate));
  EXPECT_EQ(staff.DayCount(), 7);
  const Grid& jockeys = staff.DayList(Person::Jockey);
  EXPECT_EQ(Row(jockeys, 0), (Cells{"No", "騎手", "出走", "見習", "コード"}));
  ASSERT_EQ(jockeys.Rows(), 4);
  EXPECT_EQ(Row(jockeys, 1), (Cells{"1", "横山", "2", "", "00500"}));
  EXPECT_EQ(Row(jockeys, 2), (Cells{"2", "武田", "3", "", "01001"}));  // three rides, listed once
  EXPECT_EQ(Row(jockeys, 3), (Cells{"3", "石川", "2", "", "01200"}));
  EXPECT_EQ(jockeys.SizeOf(1, 1), 9);
  EXPECT_EQ(jockeys.SizeOf(1, 2), 10.5);
  EXPECT_EQ(jockeys.AlignOf(1, 1), Align::Left);
  EXPECT_EQ(jockeys.ColWidth(4), 800);

  const Grid& trainers = staff.DayList(Person::Trainer);
  EXPECT_EQ(Row(trainers, 0), (Cells{"No", "調教師", "出走", "所属", "コード"}));
  ASSERT_EQ(trainers.Rows(), 3);
  EXPECT_EQ(Row(trainers, 1), (Cells{"1", "田中", "4", "東", "00100"}));
  EXPECT_EQ(Row(trainers, 2), (Cells{"2", "中村", "3", "東", "00200"}));

  // Every search walks the day by venue, then race.
  std::vector<std::string> order;
  for (int i = 1; i <= staff.DayCount(); ++i)
    order.push_back(staff.DayTable()[static_cast<size_t>(i)][day_field::BabaRace]);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(StaffDay, ARidesListInRaceOrderWithPositionsColoured) {
  Staff staff(day.settings);
  staff.SelectDay(kDate);
  ASSERT_TRUE(staff.ShowJockey("01001", kDate));
  const Grid& g = staff.Rides(Person::Jockey);
  ASSERT_EQ(g.Rows(), 4);
  ASSERT_EQ(g.Cols(), 20);
  EXPECT_EQ(g.Text(0, 4), "武田");  // the name over the horse names
  EXPECT_EQ(g.Text(0, 6), "調教師");
  EXPECT_EQ(Row(g, 1),
            (Cells{"東京", "1", "1", "1", "トウキョウイチ", "56.0", "田中",    "", "牝 4", "鹿毛", "東", "", "",
                   "",     "1", "2", "2", "1345",           "",     "ウイナー"}));
  EXPECT_EQ(g.Text(2, 4), "ニレースイチ");
  EXPECT_EQ(g.Text(3, 4), "ナカヤマイチ");
  EXPECT_EQ(g.BackOf(1, 4), 0x80FFFFu);  // second
  EXPECT_EQ(g.BackOf(1, 15), 0x80FFFFu);
  EXPECT_EQ(g.BackOf(2, 4), kWhite);  // fifth
  EXPECT_EQ(g.SizeOf(1, 4), 9);
  EXPECT_EQ(g.SizeOf(1, 5), 10.5);

  ASSERT_TRUE(staff.ShowTrainer("00200", kDate));
  const Grid& t = staff.Rides(Person::Trainer);
  EXPECT_EQ(t.Text(0, 4), "中村");
  EXPECT_EQ(t.Text(0, 6), "騎手");
  ASSERT_EQ(t.Rows(), 4);
  EXPECT_EQ(t.Text(1, 6), "石川");
  EXPECT_EQ(t.BackOf(1, 4), 0xFFFF80u);  // third
  EXPECT_EQ(t.BackOf(2, 15), kWhite);
  EXPECT_EQ(t.Text(3, 15), "");  // not run yet

  // Nobody: an empty list under an empty name.
  ASSERT_TRUE(staff.ShowJockey("09999", kDate));
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.Text(0, 4), "");
}

TEST_F(StaffDay, AJockeyChangeRidesUntilTheResultsAreIn) {
  // Nakayama race 1 (no results): 武田 gives horse 1 to 新人. Tokyo race 1 (results in): the record's
  // own jockey stands whatever the notice says.
  day.Change(kRunners[0], "00800", "新人");
  day.Change(kRunners[1], "00800", "新人");
  Staff staff(day.settings);
  staff.SelectDay(kDate);
  const Grid& jockeys = staff.DayList(Person::Jockey);
  ASSERT_EQ(jockeys.Rows(), 5);
  EXPECT_EQ(Row(jockeys, 2), (Cells{"2", "新人", "1", "△", "00800"}));
  EXPECT_EQ(Row(jockeys, 3), (Cells{"3", "武田", "2", "", "01001"}));

  staff.ShowJockey("00800", kDate);
  const Grid& g = staff.Rides(Person::Jockey);
  ASSERT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Text(1, 4), "ナカヤマイチ");
  EXPECT_EQ(g.Text(1, 5), "54.0");
  EXPECT_EQ(g.Text(1, 7), "△");
  EXPECT_EQ(staff.FindHorse("ナカヤマイチ", kDate), "中山1R 1枠 1番 新人 牝 4 （着人）");
}

TEST_F(StaffDay, AJockeyChangeToADayJockeyKeepsHimOnOneRow) {
  // The notice gives the full name where the runner records hold the short one.
  day.Change(kRunners[6], "01200", "石川　一郎");
  Staff staff(day.settings);
  staff.SelectDay(kDate);
  const Grid& jockeys = staff.DayList(Person::Jockey);
  ASSERT_EQ(jockeys.Rows(), 4);
  EXPECT_EQ(Row(jockeys, 1), (Cells{"1", "横山", "1", "", "00500"}));
  EXPECT_EQ(Row(jockeys, 3)[2], "3");
  EXPECT_EQ(Row(jockeys, 3)[4], "01200");
}

TEST_F(StaffDay, AFavouriteIsFoundAsTypedInHalfWidth) {
  Staff staff(day.settings);
  std::vector<std::string> shown;
  // Searched before any build: the day of the race in the viewer is built first.
  EXPECT_EQ(staff.FindHorse("ﾄｳｷｮｳﾆ", kDate, [&](const std::string& t) { shown.push_back(t); }),
            "東京1R 1枠 2番 横山 牝 4 （1着3人）");
  EXPECT_EQ(shown, (std::vector<std::string>{"検索中。。。"}));
  EXPECT_EQ(staff.DayCount(), 7);
  EXPECT_EQ(staff.FindHorse("ナカヤマニ", kDate), "中山1R 1枠 2番 横山 牝 4 （着人）");
  EXPECT_EQ(staff.FindHorse("サイレンス", kDate), "出走していません。");
  EXPECT_EQ(staff.FindHorse("", kDate), "出走していません。");
}

TEST_F(StaffDay, ADayWithoutRunnersShowsNobody) {
  Staff staff(day.settings);
  staff.SelectDay(kDate);
  staff.ShowJockey("01001", kDate);
  ASSERT_EQ(staff.DayList(Person::Jockey).Rows(), 4);
  ASSERT_EQ(staff.Rides(Person::Jockey).Rows(), 4);

  for (const char* empty : {"20230827", "2023082", "../../x"}) {
    staff.SelectDay(empty);
    EXPECT_EQ(staff.DayCount(), 0) << empty;
    EXPECT_EQ(staff.DayList(Person::Jockey).Rows(), 1) << empty;
    EXPECT_EQ(staff.DayList(Person::Trainer).Rows(), 1) << empty;
    EXPECT_EQ(staff.Rides(Person::Jockey).Rows(), 1) << empty;
    EXPECT_EQ(staff.Rides(Person::Jockey).Text(0, 4), "馬名") << empty;
  }
  // Each search tries the day again and finds nobody.
  staff.ShowJockey("01001", "20230827");
  EXPECT_EQ(staff.Rides(Person::Jockey).Text(0, 4), "");
  EXPECT_EQ(staff.FindHorse("トウキョウニ", "20230827"), "出走していません。");
}

// A pump that plays the user: while the first file is read, another day is chosen and a search asked.
class MeddlingPump : public EventPump {
 public:
  Staff* staff = nullptr;
  int calls = 0;
  bool searched = false, shown = false, dayTaken = true;
  void ProcessEvents() override {
    if (++calls != 1) return;
    dayTaken = staff->SelectDay("20230827");
    searched = !staff->FindHorse("トウキョウニ", kDate).empty();
    shown = staff->ShowJockey("01001", kDate);
  }
  void Sleep(int) override {}
};

TEST_F(StaffDay, RequestsDuringABuildNeverStartASecondOne) {
  Runner other{"05", 1, 1, "ヨクジツ", "02000", "翌日", "00300", "翌日師", 0, 0};
  test::WriteBytes(day.settings.DenDir() + "2023/20230827/SE20230827050101.txt",
                   SeRecord(other).Ascii(head::kRaceDate, "20230827").Line());  // the record's own date
  MeddlingPump pump;
  Staff staff(day.settings, &pump);
  pump.staff = &staff;
  ASSERT_TRUE(staff.SelectDay(kDate));
  EXPECT_FALSE(pump.dayTaken);  // waited for the running build
  EXPECT_FALSE(pump.searched);  // ignored
  EXPECT_FALSE(pump.shown);
  // The day chosen last is the one shown, built whole.
  EXPECT_EQ(staff.DayCount(), 1);
  EXPECT_EQ(staff.DayList(Person::Jockey).Text(1, 1), "翌日");
  EXPECT_FALSE(staff.Busy());
}

}  // namespace
}  // namespace harbrook
