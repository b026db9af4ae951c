// The owner window's logic: the owner list, grid clicks, silks pictures and the week download of
// owner records.
#include "owners/fuku.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "jvdata/layouts.h"
#include "jvlink/downloads.h"
#include "platform/sjis.h"
#include "support/jvlink_fixture.h"

namespace harbrook::test {
namespace {

namespace fs = std::filesystem;
using Read = ScriptedJVLink::Read;

// An owner record: code, name, kana, silks description; this year's main prize in yen.
std::string Owner(const std::string& code, const std::string& name, const std::string& kana, const std::string& silks,
                  const std::string& makeDate = "20230801", char kubun = '1', long long prize = 123450000) {
  RecordBuilder b(bn::kLayout);
  b.Ascii(head::kDataKubun, std::string(1, kubun)).Ascii(head::kMakeDate, makeDate).Ascii(bn::kBanusiCode, code);
  b.Text(bn::kBanusiName, name).Text(bn::kBanusiNameKana, kana).Text(bn::kFukusyoku, silks);
  // Index 1 holds this year's totals in hundreds of yen: 123450000 yen gives 1234500, shown as
  // 12345万, and 50000 is shown as 500万.
  b.Num(bn::kHonSyokinTotal, prize / 100, 1).Num(bn::kFukaSyokin, 50000, 1);
  // Index 2 holds ten times this year's prize, shown as 123450万.
  b.Num(bn::kHonSyokinTotal, prize / 10, 2).Num(bn::kFukaSyokin, 70000, 2);
  // Finish count i is written at index i and ten times that in the career counts, which the grid
  // shows as pairs such as 1-4 and 10-40.
  for (int i = 1; i <= 6; ++i) b.Num(bn::kChakuKaisu, i, i).Num(bn::kChakuKaisuRuikei, 10 * i, i);
  return b.Record();
}

class FailingInit : public ScriptedJVLink {
 public:
  // Failing init drives the error path of Load.
  int JVInit(const std::string&) override { return -101; }
};

struct FukuTest : ::testing::Test {
  ProgramFolder home;
  ScriptedJVLink jv;
  RecordingPump pump;
  // Members are built in declaration order, so jv and pump exist before form, and home and form
  // before fuku.
  BasicFukuForm form{jv, pump};
  FukuOwners fuku{home.app, form};

  fs::path Bn(const std::string& code, const char* ext = ".txt") const { return home.Uma("BN/BN" + code + ext); }
  void Store(const std::string& record, const std::string& code) { WriteBytes(Bn(code), record + "\r\n"); }
  // Codes come from the stems of the picture paths the fake received, in call order.
  std::vector<std::string> SilksCodes() const {
    std::vector<std::string> codes;
    for (const auto& [description, path] : jv.silks) codes.push_back(fs::path(path).stem().string());
    return codes;
  }
};

TEST_F(FukuTest, LoadMakesTheSilksFolderAndReportsAFailedInit) {
  FailingInit failing;
  BasicFukuForm f(failing, pump);
  FukuOwners owners(home.app, f);
  owners.Load();
  EXPECT_TRUE(fs::is_directory(home.Uma("BN")));
  EXPECT_EQ(f.StatusPanel(1), "データ：");
  EXPECT_EQ(f.StatusPanel(2), "保存先：" + home.app.settings.UmaDir());
  EXPECT_EQ(f.Messages(), std::vector<std::string>{"JvInitエラー:-101"});
  // A failed init still leaves the header row, so Rows() is 1.
  EXPECT_EQ(owners.Table().Rows(), 1);
  EXPECT_EQ(owners.Table().Text(0, fuku_col::Obtained), "取得");
}

TEST_F(FukuTest, ListsTheStoredOwnersByFileName) {
  Store(Owner("000200", "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ", "赤，白襷"), "000200");
  Store(Owner("000100", "東都ホールディングス", "ﾄｳﾄﾎｰﾙﾃﾞｨﾝｸﾞｽ", "青，黄縦縞，袖白一本輪"), "000100");
  // A picture next to the record marks owner 000100 as obtained.
  WriteBytes(Bn("000100", ".bmp"), "BM");
  // A file with no owner record adds no row.
  WriteBytes(Bn("999999"), "garbage\r\n");  // no owner record: left out
  fuku.ListOwners();

  const Grid& g = fuku.Table();
  // One header row plus the two owners.
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Text(1, fuku_col::No), "1");
  EXPECT_EQ(g.Text(1, fuku_col::Code), "000100");
  // The kana line, a blank line, then the name.
  EXPECT_EQ(g.Text(1, fuku_col::Name), "ﾄｳﾄﾎｰﾙﾃﾞｨﾝｸﾞｽ\n\n東都ホールディングス");
  EXPECT_EQ(g.Text(1, fuku_col::Prize), "12345万");
  EXPECT_EQ(g.Text(1, fuku_col::Added), "500万");
  EXPECT_EQ(g.Text(1, fuku_col::Finishes), "1着 4着　1-4\n2着 5着　2-5\n3着　外　3-6");
  EXPECT_EQ(g.Text(1, fuku_col::CareerPrize), "123450万");
  EXPECT_EQ(g.Text(1, fuku_col::CareerFinishes), "1着 4着　10-40\n2着 5着　20-50\n3着  外　30-60");
  EXPECT_EQ(g.Text(1, fuku_col::Fukusyoku), "青，黄縦縞，袖白一本輪");
  EXPECT_EQ(g.Text(1, fuku_col::Obtained), "○");
  EXPECT_EQ(fs::path(g.At(1, fuku_col::Picture).picture).lexically_normal(), Bn("000100", ".bmp").lexically_normal());
  EXPECT_EQ(g.RowHeight(1), 780);
  EXPECT_EQ(g.Text(2, fuku_col::Code), "000200");
  EXPECT_EQ(g.Text(2, fuku_col::Obtained), "");
  EXPECT_EQ(g.At(2, fuku_col::Picture).picture, "");
  EXPECT_EQ(form.StatusPanel(1), "データ：2");
  EXPECT_EQ(form.StatusPanel(2), "保存先：" + home.app.settings.UmaDir());

  // Without owner files the grid stays as it was.
  fs::remove_all(home.Uma("BN"));
  // With the folder gone the status says so and the old rows stay.
  fuku.ListOwners();
  EXPECT_EQ(form.StatusPanel(2), "馬主データがありません。");
  EXPECT_EQ(g.Rows(), 3);
}

TEST_F(FukuTest, HeaderClicksSortAndObtainedClicksToggle) {
  // Without owners a header click does nothing and returns false.
  EXPECT_FALSE(fuku.ClickCell(0, fuku_col::Code)) << "nothing to do without owners";
  Store(Owner("000100", "乙", "ｵﾂ", "赤"), "000100");
  Store(Owner("000200", "甲", "ｱｲ", "青"), "000200");
  Store(Owner("000300", "丙", "ｳｴ", "黄"), "000300");
  fuku.ListOwners();
  Grid& g = fuku.Table();
  // Sorted by the kana line, not by the name.
  EXPECT_TRUE(fuku.ClickCell(0, fuku_col::Name));  // by the kana line: ｱｲ, ｳｴ, ｵﾂ
  EXPECT_EQ(g.Text(1, fuku_col::Code), "000200");
  EXPECT_EQ(g.Text(2, fuku_col::Code), "000300");
  EXPECT_EQ(g.Text(3, fuku_col::Code), "000100");
  EXPECT_EQ(g.Text(1, fuku_col::No), "2") << "the rows keep the numbers they were listed with";
  EXPECT_TRUE(fuku.ClickCell(0, fuku_col::Code));
  EXPECT_EQ(g.Text(1, fuku_col::No), "1");

  // Clicking an Obtained cell toggles its mark each time.
  EXPECT_TRUE(fuku.ClickCell(2, fuku_col::Obtained));
  EXPECT_EQ(g.Text(2, fuku_col::Obtained), "○");
  EXPECT_TRUE(fuku.ClickCell(2, fuku_col::Obtained));
  EXPECT_EQ(g.Text(2, fuku_col::Obtained), "");
  // A data cell of another column does nothing.
  EXPECT_FALSE(fuku.ClickCell(2, fuku_col::Code));
}

TEST_F(FukuTest, PrizesSortByTheirNumberAndASecondClickTurnsTheOrderRound) {
  Store(Owner("000100", "乙", "ｵﾂ", "赤", "20230801", '1', 100760000), "000100");  // 10076万
  Store(Owner("000200", "甲", "ｱｲ", "青", "20230801", '1', 10160000), "000200");   // 1016万
  Store(Owner("000300", "丙", "ｳｴ", "黄", "20230801", '1', 990000), "000300");     // 99万
  fuku.ListOwners();
  const Grid& g = fuku.Table();
  ASSERT_EQ(g.Text(1, fuku_col::Prize), "10076万");
  auto codes = [&g] {
    return g.Text(1, fuku_col::Code) + " " + g.Text(2, fuku_col::Code) + " " + g.Text(3, fuku_col::Code);
  };
  EXPECT_TRUE(fuku.ClickCell(0, fuku_col::Prize));
  // Numeric order puts 99万 first; sorting the texts would give 10076万, 1016万, 99万, since "10076"
  // sorts before "1016".
  EXPECT_EQ(codes(), "000300 000200 000100");
  EXPECT_TRUE(fuku.ClickCell(0, fuku_col::Prize));
  EXPECT_EQ(codes(), "000100 000200 000300");
  EXPECT_TRUE(fuku.ClickCell(0, fuku_col::Prize));
  EXPECT_EQ(codes(), "000300 000200 000100");
  // The career prizes are ten times this year's, so the ascending order is the same.
  EXPECT_TRUE(fuku.ClickCell(0, fuku_col::CareerPrize));  // another column starts ascending
  EXPECT_EQ(codes(), "000300 000200 000100");
  EXPECT_EQ(g.Text(3, fuku_col::Prize), "10076万") << "the texts stay as they read";
}

TEST_F(FukuTest, SilksButtonsMakeEveryPictureOrOnlyTheUnmarkedOnes) {
  Store(Owner("000100", "甲", "ｺｳ", "青，黄縦縞"), "000100");
  Store(Owner("000200", "乙", "ｵﾂ", ""), "000200");  // no description: no picture
  Store(Owner("000300", "丙", "ﾍｲ", "赤，白襷"), "000300");

  // 勝負服ダウンロードすべて on an empty grid lists the owners first.
  std::vector<SilksMade> made = fuku.RemakeSilks(false);
  // Owner 000200 has no silks description, so only two pictures are made.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].code, "000100");
  EXPECT_EQ(made[0].description, "青，黄縦縞");
  EXPECT_EQ(SilksCodes(), (std::vector<std::string>{"BN000100", "BN000300"}));
  // The description reaches the fake in Shift JIS.
  EXPECT_EQ(SjisToUtf8(jv.silks[1].first), "赤，白襷");
  const Grid& g = fuku.Table();
  EXPECT_EQ(g.Text(1, fuku_col::Obtained), "○");
  EXPECT_EQ(g.Text(2, fuku_col::Obtained), "");
  EXPECT_EQ(g.Text(3, fuku_col::Obtained), "○");
  EXPECT_EQ(form.StatusPanel(2), "保存先：" + home.app.settings.UmaDir());

  // Clearing one owner's "取得" mark: 勝負服ダウンロード未取得 remakes only that picture.
  jv.silks.clear();
  // Clears row 3's mark so only that owner counts as unmarked.
  fuku.ClickCell(3, fuku_col::Obtained);
  made = fuku.RemakeSilks(true);
  EXPECT_EQ(SilksCodes(), std::vector<std::string>{"BN000300"});
  EXPECT_EQ(g.Text(3, fuku_col::Obtained), "○") << "listed again from the files";
}

TEST_F(FukuTest, WeekDownloadKeepsOwnerRecordsOnlyWhenAskedTo) {
  const std::string newer = Owner("000100", "甲", "ｺｳ", "青", "20230901");
  const std::string older = Owner("000200", "乙", "ｵﾂ", "赤", "20230701");
  const std::string removed = Owner("000300", "丙", "ﾍｲ", "黄", "20230901", '0');
  const std::string fresh = Owner("000400", "丁", "ﾃｲ", "緑", "20230901");
  // A code with path characters must produce no file or folder.
  const std::string unsafe = Owner("0A/B..", "戊", "ﾎﾞ", "紫", "20230901");
  for (bool withOwners : {true, false}) {
    SCOPED_TRACE(withOwners);
    const std::string stored1 = Owner("000100", "甲", "ｺｳ", "青", "20230801");
    const std::string stored2 = Owner("000200", "乙", "ｵﾂ", "赤", "20230801");
    const std::string stored3 = Owner("000300", "丙", "ﾍｲ", "黄", "20230801");
    Store(stored1, "000100");
    Store(stored2, "000200");
    Store(stored3, "000300");
    // Removes the file the previous loop pass may have written for 000400.
    fs::remove(Bn("000400"));
    WriteBytes(Bn("000100", ".bmp"), "old picture");
    // A fresh fake per pass, so calls and silks are counted per pass.
    jv = ScriptedJVLink{};
    jv.readCount = 2;
    jv.reads = {ScriptedJVLink::Record(Ra('2', "20230901")),
                Read{-1, ""},
                ScriptedJVLink::Record(newer),
                ScriptedJVLink::Record(older),
                ScriptedJVLink::Record(removed),
                ScriptedJVLink::Record(fresh),
                ScriptedJVLink::Record(unsafe)};
    fuku.DownloadWeek(withOwners);

    EXPECT_EQ(fuku.WithOwners(), withOwners);
    // The race record's file is passed over; every owner with silks gets a new picture.
    ASSERT_GE(jv.calls.size(), 3u);
    EXPECT_EQ(jv.calls[1], "JVRead");
    EXPECT_EQ(jv.calls[2], "JVSkip");
    // Pictures are made for every owner record with silks, including the older and the removed
    // one, whether or not records are kept.
    EXPECT_EQ(SilksCodes(), (std::vector<std::string>{"BN000100", "BN000200", "BN000300", "BN000400"}));
    // The old picture file is replaced by the new picture.
    EXPECT_EQ(ReadBytes(Bn("000100", ".bmp")), "BM");
    EXPECT_FALSE(fs::exists(home.Den("2023/20230805/RA202308050511.txt")));
    EXPECT_FALSE(fs::exists(home.Uma("BN/BN0A")));
    EXPECT_EQ(fuku.SkippedRecords(), 1);
    if (withOwners) {
      EXPECT_EQ(FileLines(Bn("000100")), std::vector<std::string>{newer});
      // The older record's make date is before the stored one, so the stored line stays.
      EXPECT_EQ(FileLines(Bn("000200")), std::vector<std::string>{stored2}) << "an older record leaves the file";
      // Kubun '0' deletes the owner's file.
      EXPECT_FALSE(fs::exists(Bn("000300")));
      EXPECT_EQ(FileLines(Bn("000400")), std::vector<std::string>{fresh});
      EXPECT_EQ(fuku.Table().Rows(), 4);
    } else {
      EXPECT_EQ(FileLines(Bn("000100")), std::vector<std::string>{stored1});
      EXPECT_EQ(FileLines(Bn("000300")), std::vector<std::string>{stored3});
      EXPECT_FALSE(fs::exists(Bn("000400")));
    }
    EXPECT_EQ(form.StatusPanel(2), "保存先：" + home.app.settings.UmaDir());
    EXPECT_TRUE(form.Messages().empty());
  }
}

TEST_F(FukuTest, WeekDownloadWithoutOwnerRecordsChangesNothing) {
  Store(Owner("000100", "甲", "ｺｳ", "青"), "000100");
  fuku.ListOwners();
  // Race and runner records only, so both files are skipped and no picture is made.
  jv.reads = {ScriptedJVLink::Record(Ra('2', "20230901")), Read{-1, ""}, ScriptedJVLink::Record(Se('2', "20230901"))};
  fuku.DownloadWeek(true);
  EXPECT_TRUE(jv.silks.empty());
  EXPECT_EQ(fuku.Table().Rows(), 2);
  // Each of the two files is skipped once.
  EXPECT_EQ(std::count(jv.calls.begin(), jv.calls.end(), "JVSkip"), 2);
  EXPECT_FALSE(fs::exists(home.Den("2023")));
}

TEST_F(FukuTest, WeekDownloadNeedsTheMasterFolder) {
  fs::remove_all(home.app.settings.UmaDir());
  fuku.DownloadWeek(true);
  // Without the master folder the download stops before any call to the JV fake.
  EXPECT_EQ(form.Messages(), std::vector<std::string>{home.app.settings.UmaDir() + "フォルダが見つかりません"});
  EXPECT_TRUE(jv.calls.empty());
}

TEST_F(FukuTest, WeekDownloadFailureIsReported) {
  fs::create_directories(home.app.settings.UmaDir());
  jv.openResult = -301;
  fuku.DownloadWeek(true);
  // The open failure is reported as one message with its code.
  EXPECT_EQ(form.Messages(), std::vector<std::string>{"-301 認証エラーサービスキー"});
}

// One download at a time in the program: the owner window and the main window refuse each other's.
TEST_F(FukuTest, ADownloadElsewhereRefusesTheWeekDownloadAndTheOtherWayRound) {
  fs::create_directories(home.app.settings.UmaDir());
  ScriptedJVLink mainJv;
  BasicDownloadForm mainForm(mainJv, pump);
  mainJv.reads = {ScriptedJVLink::Record(Ra('2', "20230801"))};
  jv.reads = {ScriptedJVLink::Record(Owner("000100", "甲", "ｺｳ", "青"))};

  bool asked = false;
  // Runs during the main window's download, only once, and tries the owner download then.
  pump.onEvents = [&] {
    if (asked) return;
    asked = true;
    fuku.DownloadWeek(true);
  };
  EXPECT_TRUE(JvTOKU(home.app).JvOpen("20230101000000", "RACE", 2, mainForm));
  // The owner download is refused with the busy text and makes no call.
  EXPECT_EQ(form.StatusPanel(2), kDownloadBusyText);
  EXPECT_TRUE(jv.calls.empty());

  bool second = true;
  asked = false;
  // Waits until the owner download is running, then tries the main download once.
  pump.onEvents = [&] {
    if (asked || !form.DownloadRunning()) return;
    asked = true;
    second = JvTOKU(home.app).JvOpen("20230101000000", "RACE", 2, mainForm);
  };
  fuku.DownloadWeek(true);
  EXPECT_FALSE(second);
  EXPECT_EQ(mainForm.StatusPanel(2), kDownloadBusyText);
  // The refused main download left the owner download to finish and write its record.
  EXPECT_EQ(FileLines(Bn("000100")).size(), 1u) << "the owner window's own download went on";
}

}  // namespace
}  // namespace harbrook::test
