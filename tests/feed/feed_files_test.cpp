// jvtool feed: the folder it writes, every record in it, how the program downloads it, and what it
// refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "jvlink/downloads.h"
#include "jvlink/local_service.h"
#include "mainwindow/main_layout.h"
#include "mainwindow/meeting.h"
#include "platform/ini.h"
#include "platform/sjis.h"
#include "support/jvlink_fixture.h"
#include "support/run_tool.h"
#include "support/samples.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;

struct FeedLine {
  std::string folder;  // relative to the feed, e.g. "RACE" or "RT/0B30/202612120601"
  std::string file;
  std::string line;  // without CR LF
};

// Every record of every file, in folder and name order; a file that does not end in CR LF or holds
// a stray CR or LF fails the test.
std::vector<FeedLine> ReadFeed(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".jvd") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<FeedLine> out;
  for (const auto& f : files) {
    std::string bytes = test::ReadBytes(f);
    EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n") << f;
    size_t at = 0;
    while (at < bytes.size()) {
      size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) break;
      std::string line = bytes.substr(at, end - at);
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << f;
      out.push_back({fs::relative(f.parent_path(), dir).generic_string(), f.filename().string(), line});
      at = end + 2;
    }
  }
  return out;
}

int Num(std::string_view line, const FieldDef& f, int n = 1) { return ParseInt(RawOf(line, f, n)); }
std::string Raw(std::string_view line, const FieldDef& f, int n = 1) { return std::string(RawOf(line, f, n)); }
std::string Type(std::string_view line) { return Raw(line, head::kRecordSpec); }
char Kubun(std::string_view line) {
  const std::string_view k = RawOf(line, head::kDataKubun);
  return k.empty() ? ' ' : k[0];
}
// Date, venue and race number of a race-level record.
std::string RaceOf(std::string_view line) {
  return Raw(line, head::kRaceDate) + Raw(line, head::kJyoCD) + Raw(line, head::kRaceNum);
}

struct Written {
  test::ToolResult result;
  fs::path feed;
  std::vector<FeedLine> lines;
};

void EveryRecordHasItsJvDataLengthAndIsCp932(const Written& w) {
  SCOPED_TRACE("EveryRecordHasItsJvDataLengthAndIsCp932");
  ASSERT_EQ(w.result.exitCode, 0) << w.result.err;
  EXPECT_NE(w.result.out.find(" races, "), std::string::npos) << w.result.out;
  // The layouts' lengths are checked against genuine records in the layouts' own test.
  const std::set<std::string> types{"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6", "UM",
                                    "CK", "BN", "HN", "WE", "AV", "JC", "TC", "CC", "WH", "DM"};
  std::map<std::string, int> seen;
  for (const FeedLine& l : w.lines) {
    const std::string type = Type(l.line);
    ASSERT_TRUE(types.count(type)) << "unexpected record type " << type << " in " << l.file;
    ASSERT_EQ(l.line.size() + 2, static_cast<size_t>(LayoutOf(type)->length)) << l.folder << "/" << l.file;
    // Valid CP932 decodes and encodes back to the same bytes.
    ASSERT_EQ(Utf8ToSjis(SjisToUtf8(l.line)), l.line) << l.folder << "/" << l.file;
    seen[type]++;
  }
  for (const std::string& type : types) {
    EXPECT_GT(seen[type], 0) << "no " << type << " record in the feed";
  }
}

void FilesAreNamedAndPlacedAsTheServiceExpects(const Written& w) {
  SCOPED_TRACE("FilesAreNamedAndPlacedAsTheServiceExpects");
  ASSERT_EQ(w.result.exitCode, 0) << w.result.err;
  EXPECT_EQ(test::ReadBytes(w.feed / "servicekey.txt"), "HARBROOK-DEMO\n");
  const std::regex name("([A-Z0-9]{2})V([WM])(\\d{8})(\\d{14})\\.jvd");
  const std::regex folder("RACE|RCVN|RT/0B1[1-4]/\\d{8}|RT/0B(30|41|42)/\\d{12}");
  std::set<std::string> folders;
  for (const auto& e : fs::recursive_directory_iterator(w.feed)) {
    if (!e.is_regular_file() || e.path().filename() == "servicekey.txt") continue;
    const std::string rel = fs::relative(e.path().parent_path(), w.feed).generic_string();
    std::smatch m;
    const std::string file = e.path().filename().string();
    ASSERT_TRUE(std::regex_match(file, m, name)) << file;
    EXPECT_TRUE(std::regex_match(rel, folder)) << rel;
    EXPECT_GT(m[4].str(), "20260101000000") << file;  // the weekly download asks from 1 January
    folders.insert(rel.substr(0, rel.find('/', 3)));
  }
  for (const char* f : {"RACE", "RCVN", "RT/0B11", "RT/0B12", "RT/0B13", "RT/0B14", "RT/0B30", "RT/0B41", "RT/0B42"})
    EXPECT_TRUE(folders.count(f)) << f;
  // One record type per file, the type its name starts with, as JV-Link delivers them.
  for (const FeedLine& l : w.lines) ASSERT_EQ(l.file.substr(0, 2), Type(l.line)) << l.folder << "/" << l.file;
}

void TheWeeklyDownloadListsEachRaceOnce(const Written& w) {
  SCOPED_TRACE("TheWeeklyDownloadListsEachRaceOnce");
  // The meeting list keeps the race records of categories 2 to 7 from RACE: one per race.
  std::map<std::string, int> listed;
  std::set<std::string> dates;
  for (const FeedLine& l : w.lines) {
    if (l.folder != "RACE" || Type(l.line) != "RA") continue;
    const char kubun = Kubun(l.line);
    if (kubun >= '2' && kubun <= '7') listed[RaceOf(l.line)]++;
    dates.insert(Raw(l.line, head::kRaceDate));
    // Saturday is run (results), Sunday still a card.
    if (kubun != '1') {
      EXPECT_EQ(kubun, Raw(l.line, head::kRaceDate) == "20261212" ? '7' : '2');
    }
  }
  EXPECT_EQ(dates, (std::set<std::string>{"20261212", "20261213"}));
  EXPECT_GE(listed.size(), 48u);
  for (const auto& [key, count] : listed) {
    EXPECT_EQ(count, 1) << key;
  }
}

// The feed through the local JV-Link service: the meeting-information download, which skips a file
// whose first record is not a race record, lists the same races as the weekly download.
void BothMeetingDownloadsListTheWholeWeek(const Written& w) {
  SCOPED_TRACE("BothMeetingDownloadsListTheWholeWeek");
  std::set<std::string> week;
  for (const FeedLine& l : w.lines)
    if (l.folder == "RACE" && Type(l.line) == "RA" && Kubun(l.line) >= '2' && Kubun(l.line) <= '7')
      week.insert(RaceOf(l.line));
  test::ProgramFolder home;
  home.clock.Set(DateTime{Date{2026, 12, 13}, 10, 0, 0});
  Ini_Write(home.app.iniPath, "JV-Link Service", "FeedDir", w.feed.string());
  LocalJVLink jv(LoadServiceSettings(home.app.iniPath, home.app.home));
  ASSERT_EQ(jv.JVInit(JvSid()), 0);
  test::RecordingPump pump;
  BasicDownloadForm form(jv, pump);
  auto listed = [&] {
    ListModel list(main_layout::RaceListColumns());
    Meeting meeting;
    EXPECT_TRUE(ReadMeeting(home.app, list, meeting));
    EXPECT_EQ(meeting.skippedLines, 0);
    std::vector<std::string> keys;
    for (const auto& row : list.Rows()) keys.push_back(row.cells[race_col::Sort]);
    return keys;
  };

  ASSERT_TRUE(JvRACE(home.app).JvOpen(form)) << form.LabelJV(0);
  const std::vector<std::string> meetingOnly = listed();
  EXPECT_EQ(std::set<std::string>(meetingOnly.begin(), meetingOnly.end()), week);
  EXPECT_EQ(meetingOnly.size(), week.size()) << "each race listed once";
  ASSERT_TRUE(JvTOKU(home.app).JvOpen("20260101000000", "RACE", 2, form)) << form.LabelJV(0);
  EXPECT_TRUE(form.Messages().empty()) << form.Messages().front();
  EXPECT_EQ(listed(), meetingOnly) << "the weekly download lists the same races";
}

void OddsSnapshotsRunFromTheMorningToTheStart(const Written& w) {
  SCOPED_TRACE("OddsSnapshotsRunFromTheMorningToTheStart");
  std::map<std::string, std::string> starts;  // race key -> hhmm from the card
  for (const FeedLine& l : w.lines)
    if (l.folder == "RACE" && Type(l.line) == "RA" && (Kubun(l.line) == '2' || Kubun(l.line) == '7'))
      starts[RaceOf(l.line)] = Raw(l.line, ra::kHassoTime);
  std::map<std::string, std::vector<const FeedLine*>> byRace;
  for (const FeedLine& l : w.lines)
    if (l.folder.rfind("RT/0B30/", 0) == 0 && Type(l.line) == "O1") byRace[l.folder.substr(8)].push_back(&l);
  ASSERT_EQ(byRace.size(), starts.size());
  for (const auto& [key, o1s] : byRace) {
    SCOPED_TRACE(key);
    ASSERT_GE(o1s.size(), 3u);
    std::string last;
    bool final = false;
    for (const FeedLine* l : o1s) {
      const std::string happyo = Raw(l->line, odds::kHappyoTime);
      EXPECT_EQ(Raw(l->line, odds::kHatubaiFlag), "7") << "on sale";
      if (Kubun(l->line) == '1') {
        EXPECT_FALSE(final) << "interim odds after the final ones";
        EXPECT_GT(happyo, last);
        EXPECT_GE(happyo.substr(4), "0900");
        EXPECT_LT(happyo.substr(4), starts[key]) << "interim odds before the start";
        last = happyo;
      } else {
        EXPECT_EQ(happyo, "00000000") << "final odds carry no announcement time";
        final = true;
      }
    }
    EXPECT_EQ(final, key.substr(0, 8) == "20261212") << "final odds only for races already run";
  }
}

// The time series of a race (0B41 win and place, 0B42 quinella): from the evening before, every
// snapshot 0B30 has among them, thicker towards the start, the final odds once the race is run.
void TimeSeriesRunFromTheEveningBefore(const Written& w) {
  SCOPED_TRACE("TimeSeriesRunFromTheEveningBefore");
  std::map<std::string, std::set<std::string>> current;                     // race -> 0B30 times
  std::map<std::string, std::vector<std::pair<std::string, char>>> series;  // race -> (time, category)
  std::map<std::string, size_t> quinella;
  std::map<std::string, std::vector<std::string>> raceDay;  // race -> its day's interim O1 lines
  for (const FeedLine& l : w.lines) {
    if (l.folder.rfind("RT/0B30/", 0) == 0 && Type(l.line) == "O1" && Kubun(l.line) == '1')
      current[l.folder.substr(8)].insert(Raw(l.line, odds::kHappyoTime));
    if (l.folder.rfind("RT/0B41/", 0) == 0) {
      ASSERT_EQ(Type(l.line), "O1");
      series[l.folder.substr(8)].emplace_back(Raw(l.line, odds::kHappyoTime), Kubun(l.line));
      if (Kubun(l.line) == '1' && Raw(l.line, odds::kHappyoTime).substr(0, 4) == l.folder.substr(12, 4))
        raceDay[l.folder.substr(8)].push_back(l.line);
    }
    if (l.folder.rfind("RT/0B42/", 0) == 0) {
      ASSERT_EQ(Type(l.line), "O2");
      quinella[l.folder.substr(8)]++;
    }
  }
  ASSERT_EQ(series.size(), current.size());
  for (const auto& [key, snaps] : series) {
    SCOPED_TRACE(key);
    EXPECT_EQ(quinella[key], snaps.size()) << "a quinella snapshot for each win snapshot";
    std::set<std::string> times;
    for (const auto& [happyo, kubun] : snaps)
      if (kubun == '1') times.insert(happyo);
    EXPECT_LT(*times.begin(), key.substr(4, 4) + "0000") << "the first from the evening before";
    for (const std::string& t : current[key]) EXPECT_TRUE(times.count(t)) << t << " of 0B30 is in the series";
    EXPECT_GE(times.size(), current[key].size() + 5);
    EXPECT_EQ(snaps.back().second != '1', key.substr(0, 8) == "20261212") << "final odds only for races run";
    // The favourite of the day's last snapshot was longer in its first.
    const std::vector<std::string>& day = raceDay[key];
    ASSERT_GE(day.size(), 2u);
    int favourite = 0;
    for (int h = 1; h <= Num(day.back(), odds::kTorokuTosu); ++h) {
      const int odds = Num(day.back(), o1::kTanOdds, h);
      if (odds > 0 && (favourite == 0 || odds < Num(day.back(), o1::kTanOdds, favourite))) favourite = h;
    }
    EXPECT_GT(Num(day.front(), o1::kTanOdds, favourite), Num(day.back(), o1::kTanOdds, favourite))
        << "favourite " << favourite;
  }
}

// A run race's odds downloaded as the odds viewer does with "時系列オッズ" (0B30, then 0B41) from the
// local service, as jvtool chart reads them: every announced time once, in order, nothing skipped,
// the final odds last. home: a program folder whose feed is w's.
void TheChartReadsTheDownloadedTimeSeries(const fs::path& home, const Written& w) {
  SCOPED_TRACE("TheChartReadsTheDownloadedTimeSeries");
  std::string key;
  std::set<std::string> announced;
  for (const FeedLine& l : w.lines) {
    if (l.folder.rfind("RT/0B41/20261212", 0) != 0) continue;
    if (key.empty()) key = l.folder.substr(8);
    if (l.folder.substr(8) == key && Kubun(l.line) == '1') announced.insert(Raw(l.line, odds::kHappyoTime));
  }
  ASSERT_FALSE(key.empty());
  for (const char* dataspec : {"0B30", "0B41"}) {
    const auto r = test::RunJvtool(home.string(), {"rtdownload", dataspec, key});
    ASSERT_EQ(r.exitCode, 0) << dataspec << ": " << r.err;
  }
  const auto r = test::RunJvtool(home.string(), {"chart", key});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "") << "nothing skipped";
  std::vector<std::string> times;
  std::istringstream rows(r.out.substr(0, r.out.find("\n\n")));
  std::string row;
  std::getline(rows, row);  // the header
  while (std::getline(rows, row)) times.push_back(row.substr(0, row.find('\t')));
  ASSERT_EQ(times.size(), announced.size() + 1);
  std::vector<std::string> expected;
  for (const std::string& t : announced)
    expected.push_back(t.substr(0, 2) + "/" + t.substr(2, 2) + " " + t.substr(4, 2) + ":" + t.substr(6, 2));
  expected.push_back("final");
  EXPECT_EQ(times, expected);
}

void PayoutsMatchTheFinalOddsAndTheFinish(const Written& w) {
  SCOPED_TRACE("PayoutsMatchTheFinalOddsAndTheFinish");
  std::map<std::string, std::string> o1, o4, hr;
  std::map<std::string, std::map<int, int>> finish;  // race -> position -> horse
  for (const FeedLine& l : w.lines) {
    if (l.folder != "RACE" && l.folder != "RCVN") continue;
    const std::string key = RaceOf(l.line);
    const std::string type = Type(l.line);
    if (type == "O1") o1[key] = l.line;
    if (type == "O4") o4[key] = l.line;
    if (type == "HR") hr[key] = l.line;
    if (type == "SE" && Kubun(l.line) == '7' && Num(l.line, se::kKakuteiJyuni) > 0)
      finish[key][Num(l.line, se::kKakuteiJyuni)] = Num(l.line, se::kUmaban);
  }
  ASSERT_GT(hr.size(), 50u);
  for (const auto& [key, h] : hr) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(o1.count(key) && o4.count(key) && finish.count(key));
    const int winner = Num(h, hr::kTansyoUma);
    EXPECT_EQ(winner, finish[key][1]);
    EXPECT_EQ(Raw(h, hr::kSanrentanKumi),
              TwoDigits(finish[key][1]) + TwoDigits(finish[key][2]) + TwoDigits(finish[key][3]));
    const int winOdds = Num(o1[key], o1::kTanOdds, winner);
    EXPECT_EQ(Num(h, hr::kTansyoPay), winOdds * 10) << "win payout = final odds x 100 yen";
    // The exacta of the first two, from the exacta odds, pays more than the win.
    const int second = finish[key][2];
    const int k = 17 * winner + second - (second > winner ? 18 : 17);
    EXPECT_EQ(Raw(o4[key], o4::kKumi, k), TwoDigits(winner) + TwoDigits(second));
    EXPECT_EQ(Num(h, hr::kUmatanPay), Num(o4[key], o4::kOdds, k) * 10);
    EXPECT_GT(Num(o4[key], o4::kOdds, k), winOdds);
  }
}

void RaceDayNoticesAreThere(const Written& w) {
  SCOPED_TRACE("RaceDayNoticesAreThere");
  std::map<std::string, int> count;
  for (const FeedLine& l : w.lines)
    if (l.folder.rfind("RT/0B14/", 0) == 0) count[Type(l.line)]++;
  EXPECT_GE(count["WE"], 4);  // a morning report per venue and day
  EXPECT_GE(count["AV"], 2);  // scratchings
  EXPECT_GE(count["JC"], 2);  // a jockey change or two each day
  int weights = 0, forecasts = 0, payouts = 0;
  for (const FeedLine& l : w.lines) {
    weights += l.folder.rfind("RT/0B11/", 0) == 0 && Type(l.line) == "WH";
    forecasts += l.folder.rfind("RT/0B13/", 0) == 0 && Type(l.line) == "DM";
    payouts += l.folder.rfind("RT/0B12/", 0) == 0 && Type(l.line) == "HR";
  }
  EXPECT_GE(weights, 48);
  EXPECT_GE(forecasts, 96);  // the eve's and the day's forecast per race
  EXPECT_GE(payouts, 24);    // Saturday's races
}

void RecordsHaveTheShapeOfGenuineOnes(const Written& w) {
  SCOPED_TRACE("RecordsHaveTheShapeOfGenuineOnes");
  // Where a genuine record holds digits the feed's holds digits, blanks or a cancel mark, and
  // where it holds text the feed's holds no digits: a field out of place shows at once.
  std::map<std::string, std::string> pick;
  for (const FeedLine& l : w.lines) {
    const std::string type = Type(l.line);
    const bool result = (type == "RA" || type == "SE") && Kubun(l.line) == '7';
    if (!pick.count(type) || (result && Kubun(pick[type]) != '7')) pick[type] = l.line;
  }
  int compared = 0;
  for (const auto& [type, line] : pick) {
    auto sample = test::Sample(type + ".txt");
    if (!sample) continue;
    const std::string genuine = sample->substr(0, sample->size() - 2);
    ASSERT_EQ(genuine.size(), line.size()) << type;
    for (size_t i = 0; i < genuine.size(); ++i) {
      const bool gDigit = genuine[i] >= '0' && genuine[i] <= '9';
      const bool fDigit = line[i] >= '0' && line[i] <= '9';
      const bool gText = static_cast<unsigned char>(genuine[i]) >= 0x80;
      if (gDigit) {
        EXPECT_TRUE(fDigit || line[i] == ' ' || line[i] == '-' || line[i] == '+') << type << " byte " << i + 1;
      }
      if (gText) {
        EXPECT_FALSE(fDigit) << type << " byte " << i + 1;
      }
    }
    ++compared;
  }
  if (compared == 0) std::cout << "no genuine records in " << test::SamplesDir() << ": shapes not compared\n";
}

// One feed, written once (a whole feed is tens of megabytes): a Sunday, so Saturday is run and Sunday
// still to come, with a week of history behind.
TEST(FeedCommand, WritesAFeedWithEverythingTheProgramReads) {
  test::TempDir tmp;
  Written w;
  w.feed = tmp / "feed";
  w.result = test::RunJvtool((tmp / "home").string(),
                             {"feed", w.feed.string(), "--today", "20261213", "--weeks", "1", "--seed", "5"});
  ASSERT_EQ(w.result.exitCode, 0) << w.result.err;
  w.lines = ReadFeed(w.feed);
  EveryRecordHasItsJvDataLengthAndIsCp932(w);
  FilesAreNamedAndPlacedAsTheServiceExpects(w);
  TheWeeklyDownloadListsEachRaceOnce(w);
  BothMeetingDownloadsListTheWholeWeek(w);
  OddsSnapshotsRunFromTheMorningToTheStart(w);
  TimeSeriesRunFromTheEveningBefore(w);
  TheChartReadsTheDownloadedTimeSeries(tmp.path(), w);
  PayoutsMatchTheFinalOddsAndTheFinish(w);
  RaceDayNoticesAreThere(w);
  RecordsHaveTheShapeOfGenuineOnes(w);
}

TEST(FeedCommand, RefusesBadArgumentsAndForeignFolders) {
  test::TempDir tmp;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"feed"}, "usage"},
      {{"feed", (tmp / "f").string(), "--today", "20261332"}, "--today"},
      {{"feed", (tmp / "f").string(), "--today", "2026-12-13"}, "--today"},
      {{"feed", (tmp / "f").string(), "--today", "20260229"}, "--today"},
      {{"feed", (tmp / "f").string(), "--seed", "x1"}, "--seed"},
      {{"feed", (tmp / "f").string(), "--weeks", "500"}, "--weeks"},
  };
  for (const auto& c : cases) {
    auto r = test::RunJvtool(tmp.path().string(), c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args.back();
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(tmp / "f"));
  // A folder with other things in it is never cleared.
  fs::create_directories(tmp / "mine");
  test::WriteBytes(tmp / "mine" / "keep.txt", "mine");
  auto r = test::RunJvtool(tmp.path().string(), {"feed", (tmp / "mine").string(), "--weeks", "0"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not empty"), std::string::npos) << r.err;
  EXPECT_EQ(test::ReadBytes(tmp / "mine" / "keep.txt"), "mine");
  EXPECT_NE(test::RunJvtool("", {"help"}).out.find("  jvtool feed DIR"), std::string::npos);
}

}  // namespace
}  // namespace harbrook
