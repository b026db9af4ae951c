// Odds movement: the series read into lines of points, what cannot be read skipped and counted, the
// moves worth a look, and jvtool chart over the same store.
#include "oddsviewer/odds_movement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/atomic_file.h"
#include "support/run_tool.h"
#include "viewer_store.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;
using test::FieldOdds;
using test::kScratched;

const RaceKey kKey = test::KeyOf(test::kViewerKey);

// One snapshot holding win values in horse order, announced on 08/26 at hhmm; its points are
// labelled "08/26 hh:mm".
FieldOdds At(const std::string& hhmm, std::vector<int> win) {
  FieldOdds f;
  f.win = std::move(win);
  f.announced = "0826" + hhmm;
  return f;
}

// Points of a line as (label of the snapshot, odds in tenths).
std::vector<std::pair<std::string, int>> PointsOf(const OddsMovement& mv, size_t line) {
  // Each point names its snapshot by index into mv.snapshots, so the label comes from there.
  std::vector<std::pair<std::string, int>> out;
  for (const MovementPoint& p : mv.lines[line].points)
    out.emplace_back(mv.snapshots[static_cast<size_t>(p.snapshot)].Label(), p.odds);
  return out;
}

using Points = std::vector<std::pair<std::string, int>>;

// A stored line without its CR LF: the record.
std::string NoLineEnd(const std::string& line) { return line.substr(0, line.size() - 2); }

TEST(OddsMovement, LinesFollowTheSnapshotsAndAScratchedHorseEndsWhereItWasScratched) {
  // Horse 2 is blank at 10:30 and horse 3 is scratched at 11:30; the final odds come as a separate
  // record without its line end.
  std::string series = test::O1Line(At("0930", {50, 30, 120})) + test::O1Line(At("1030", {45, 0, 100})) +
                       test::O1Line(At("1130", {38, 28, kScratched}));
  FieldOdds final;
  final.win = {35, 27, kScratched};  // the race tree's final odds
  // The arguments are the key, the kind, axis 0 for no axis, the stored series, the final record
  // and the start time 15:25.
  const OddsMovement mv = BuildOddsMovement(kKey, MovementKind::Win, 0, series, NoLineEnd(test::O1Line(final)), "1525");
  ASSERT_EQ(mv.lines.size(), 3u);
  EXPECT_EQ(mv.runners, 3);
  EXPECT_EQ(mv.skipped, 0);
  // Each line gets one point per readable snapshot in order, then one point labelled final.
  EXPECT_EQ(PointsOf(mv, 0), (Points{{"08/26 09:30", 50}, {"08/26 10:30", 45}, {"08/26 11:30", 38}, {"final", 35}}));
  EXPECT_EQ(PointsOf(mv, 1), (Points{{"08/26 09:30", 30}, {"08/26 11:30", 28}, {"final", 27}}))
      << "blank odds (\"0000\") give no point, never one at 0";
  EXPECT_EQ(PointsOf(mv, 2), (Points{{"08/26 09:30", 120}, {"08/26 10:30", 100}})) << "scratched at 11:30";
  EXPECT_EQ(mv.snapshots.back().minute, 15 * 60 + 25) << "the final odds stand at the start time";
  EXPECT_EQ(mv.lines[0].points.front().rank, 2);  // popularity as announced: horse 2 the favourite
}

TEST(OddsMovement, WhatCannotBeReadIsSkippedAndCounted) {
  const std::string good = test::O1Line(At("0930", {50, 30}));
  std::string damagedTime = test::O1Line(At("0930", {50, 30}));
  // Overwriting the eight announced-time characters with a minute of 61 makes this record
  // unreadable.
  damagedTime.replace(27, 8, "08269961");  // minute 61
  const std::string sameTimeLater = test::O1Line(At("0930", {48, 31}));
  const std::string later = test::O1Line(At("1000", {44, 33}));
  const std::string truncated = later.substr(0, 500);
  // After the second 09:30 record comes an extra empty line, which is not counted as skipped, then
  // the 10:00 record and its own first 500 characters.
  const OddsMovement mv = BuildOddsMovement(kKey, MovementKind::Win, 0,
                                            good + damagedTime + sameTimeLater + "\r\n" + later + truncated, "", "");
  EXPECT_EQ(mv.skipped, 3) << "the damaged time, the earlier of two at 09:30, the truncated last record";
  EXPECT_EQ(PointsOf(mv, 0), (Points{{"08/26 09:30", 48}, {"08/26 10:00", 44}})) << "the later of equal times counts";

  // The final odds, then the confirmed ones: the later stage stands, and nothing was unreadable.
  FieldOdds closing;
  closing.win = {41, 35};
  std::string finalOdds = test::O1Line(closing);
  // The two closing records differ only in character 2; they give a single point labelled final,
  // taken from the later one, 40.
  finalOdds[2] = '3';
  closing.win = {40, 36};
  const std::string confirmed = test::O1Line(closing);
  const OddsMovement run = BuildOddsMovement(kKey, MovementKind::Win, 0, later + finalOdds + confirmed, "", "1525");
  EXPECT_EQ(run.skipped, 0);
  EXPECT_EQ(PointsOf(run, 0), (Points{{"08/26 10:00", 44}, {"final", 40}}));
}

TEST(OddsMovement, QuinellaLinesAreThePairsOfTheAxisHorse) {
  FieldOdds f = At("1000", {50, 30, 120, 80});
  // Axis 2 among 4 horses gives the three pairs that contain horse 2, labelled low-high: 1-2, 2-3
  // and 2-4.
  const OddsMovement mv =
      BuildOddsMovement(kKey, MovementKind::Quinella, 2, NoLineEnd(test::ComboLine(2, f)) + "\r\n", "", "");
  ASSERT_EQ(mv.lines.size(), 3u);
  EXPECT_EQ(mv.lines[0].label, "1-2");
  EXPECT_EQ(mv.lines[2].label, "2-4");
  EXPECT_EQ(mv.lines[1].points.at(0).odds, test::QuinellaTenths(f, 2, 3));
  const OddsMovement all =
      BuildOddsMovement(kKey, MovementKind::Quinella, 0, NoLineEnd(test::ComboLine(2, f)) + "\r\n", "", "");
  EXPECT_EQ(all.lines.size(), 6u) << "no axis: every pair";
}

// The mark: a fall by at least the threshold from the highest odds of the last 30 minutes (the
// odds standing 30 minutes before included) to the latest.
TEST(OddsMovement, TheSharpDropMarkAtItsThreshold) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> snapshots;  // hhmm, win odds of the one horse
    int percent;
    bool marked;
  };
  // A fall from 300 to 201 is 99, exactly 33 %, and is marked, while 202 falls only 98. In the
  // "before the 30 minutes" case the odds standing at 10:00 are already 200, so nothing falls
  // within the window.
  const Case cases[] = {
      {"fell by exactly 33 %", {{"1000", 300}, {"1030", 201}}, 33, true},
      {"just short of it", {{"1000", 300}, {"1030", 202}}, 33, false},
      {"half at 50 %", {{"1000", 300}, {"1030", 150}}, 50, true},
      {"just short of half", {{"1000", 300}, {"1030", 151}}, 50, false},
      {"unchanged", {{"1000", 300}, {"1030", 300}}, 33, false},
      {"rose", {{"1000", 100}, {"1030", 200}}, 33, false},
      {"rose, then fell within the 30 minutes", {{"1000", 100}, {"1015", 300}, {"1030", 200}}, 33, true},
      {"fell before the 30 minutes", {{"0950", 300}, {"1000", 200}, {"1030", 200}}, 33, false},
      {"first seen within the 30 minutes", {{"1015", 300}, {"1030", 200}}, 33, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string series;
    // Each snapshot carries a single horse, so there is one line and one move.
    for (const auto& [hhmm, odds] : c.snapshots) series += test::O1Line(At(hhmm, {odds}));
    const OddsMovement mv = BuildOddsMovement(kKey, MovementKind::Win, 0, series, "", "");
    // std::nullopt sets no cut-off time, so every snapshot counts, and the last argument is the
    // threshold in percent.
    const std::vector<Move> moves = MovesWorthALook(mv, std::nullopt, c.percent);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].sharpDrop, c.marked);
  }
}

TEST(OddsMovement, MovesUpToTheChosenTime) {
  const std::string series = test::O1Line(At("0900", {100})) + test::O1Line(At("0950", {60})) +
                             test::O1Line(At("1020", {80})) + test::O1Line(At("1100", {40}));
  const OddsMovement mv = BuildOddsMovement(kKey, MovementKind::Win, 0, series, "", "");
  // Snapshots after 10:35 are ignored, so the latest is 80 from 10:20 and the 40 at 11:00 never
  // counts.
  const Move m = MovesWorthALook(mv, MovementMinute(kKey, "10:35"), 33).at(0);
  EXPECT_EQ(m.first, 100);
  EXPECT_EQ(m.lowest, 60);
  EXPECT_EQ(m.latest, 80) << "11:00 is after the chosen time";
  EXPECT_EQ(m.change30, 33);  // 60 as at 10:05 -> 80
  EXPECT_EQ(m.change10, 0);   // 80 as at 10:25 -> 80
  EXPECT_FALSE(m.sharpDrop);
  // A full yyyymmddhhmm time is read as well, giving 625 minutes, while 25:00 gives no value.
  EXPECT_EQ(MovementMinute(kKey, "202308261025"), 10 * 60 + 25);
  EXPECT_FALSE(MovementMinute(kKey, "25:00"));
}

TEST(OddsMovement, ARaceWithoutSnapshotsAndTheSettingsThreshold) {
  test::ViewerStore store;
  store.Card(8);
  // A card with no stored snapshots gives an empty movement and no moves, and jvtool chart exits
  // 1.
  const OddsMovement mv = LoadOddsMovement(store.settings, kKey, MovementKind::Win, 0);
  EXPECT_TRUE(mv.Empty());
  EXPECT_TRUE(MovesWorthALook(mv, std::nullopt, 33).empty());
  auto r = test::RunJvtool(store.home().string(), {"chart", test::kViewerKey});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no odds snapshots"), std::string::npos);
}

TEST(JvtoolChart, PrintsTheSeriesAndTheMovesAndWritesAPicture) {
  test::ViewerStore store;
  store.Card(3);
  // Values are stored in tenths and printed as decimals: 50 becomes 5.0.
  store.Snapshot(At("1000", {50, 30, 120}));
  store.Snapshot(At("1100", {30, 40, 125}));
  auto r = test::RunJvtool(store.home().string(), {"chart", test::kViewerKey, "--at", "11:00"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Horse 1 falls from 5.0 to 3.0, 40 %, over both windows and is the only one marked; horse 3
  // goes from 12.0 to 12.5, 4 % after rounding.
  EXPECT_EQ(r.out,
            "time\t1\t2\t3\n"
            "08/26 10:00\t5.0\t3.0\t12.0\n"
            "08/26 11:00\t3.0\t4.0\t12.5\n"
            "\n"
            "馬番\t最初\t最低\t最新\t30分\t10分\t急落\n"
            "1\t5.0\t3.0\t3.0\t-40%\t-40%\t▼\n"
            "2\t3.0\t3.0\t4.0\t+33%\t+33%\t\n"
            "3\t12.0\t12.0\t12.5\t+4%\t+4%\t\n");
  // --rank prints popularity in place of odds: horse 2 leads at 10:00 with 3.0, and horse 1 leads
  // at 11:00.
  auto ranks = test::RunJvtool(store.home().string(), {"chart", test::kViewerKey, "--rank"});
  EXPECT_EQ(ranks.out.substr(0, ranks.out.find("\n\n")), "time\t1\t2\t3\n08/26 10:00\t2\t1\t3\n08/26 11:00\t1\t2\t3");

  // A truncated last record: skipped, and said so; the store stays as it was.
  const std::string name = std::string("ZO") + test::kViewerKey + ".odz";
  // Only the first 300 characters of a 12:00 record are appended, leaving a truncated last record.
  store.Odz(name, test::ReadBytes(store.settings.OdzDir() + test::kViewerFolder + name) +
                      test::O1Line(At("1200", {20, 40, 130})).substr(0, 300));
  // Takes the bytes of every regular file under the home folder, so comparing before and after
  // shows that the command wrote nothing.
  auto everyFile = [&] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(store.home()))
      if (e.is_regular_file()) files[e.path().string()] = test::ReadBytes(e.path());
    return files;
  };
  const auto before = everyFile();
  auto skipped = test::RunJvtool(store.home().string(), {"chart", test::kViewerKey});
  EXPECT_EQ(skipped.exitCode, 0);
  // The skip is reported once on standard error, and the printed series matches the one from
  // before the damaged record was appended.
  EXPECT_EQ(skipped.err, "jvtool chart: 1 snapshot skipped (unreadable)\n");
  EXPECT_EQ(skipped.out.substr(0, skipped.out.find("\n\n")), r.out.substr(0, r.out.find("\n\n")));
  EXPECT_EQ(everyFile(), before);

  const std::string png = (store.home() / "chart.png").string();
  auto p = test::RunJvtool(store.home().string(), {"chart", test::kViewerKey, "--png", png});
  // A build without the GUI refuses PNG output with exit 1, and the test ends there.
  if (!HARBROOK_WITH_GUI) {
    EXPECT_EQ(p.exitCode, 1);
    return;
  }
  ASSERT_EQ(p.exitCode, 0) << p.err;
  const std::string bytes = test::ReadBytes(png);
  ASSERT_GT(bytes.size(), 24u);
  // Bytes 1 to 3 of a PNG signature spell PNG, and the big-endian words at offsets 16 and 20 are
  // the IHDR width and height.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 1200u);  // width and height in the header
  EXPECT_EQ(be32(20), 700u);
  EXPECT_GT(bytes.size(), 20000u) << "lines and labels drawn, not a blank frame";

  // A picture goes in place whole, as the PDFs do: an SVG replaces the old file; a target that is
  // not a regular file (a link planted under the name) is refused and what it points at untouched.
  const fs::path svg = store.home() / "chart.svg";
  test::WriteBytes(svg, "old");
  auto s = test::RunJvtool(store.home().string(), {"chart", test::kViewerKey, "--svg", svg.string()});
  ASSERT_EQ(s.exitCode, 0) << s.err;
  EXPECT_NE(test::ReadBytes(svg).find("</svg>"), std::string::npos);
  test::WriteBytes(store.home() / "victim.txt", "keep");
  std::error_code ec;
  fs::create_symlink(store.home() / "victim.txt", store.home() / "link.png", ec);
  if (ec) return;  // no symbolic links here
  auto l = test::RunJvtool(store.home().string(),
                           {"chart", test::kViewerKey, "--png", (store.home() / "link.png").string()});
  // Writing through the link is refused with exit 1, leaving the file it points at and the link
  // itself as they were.
  EXPECT_EQ(l.exitCode, 1);
  EXPECT_NE(l.err.find("通常のファイルではない"), std::string::npos) << l.err;
  EXPECT_EQ(test::ReadBytes(store.home() / "victim.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink(store.home() / "link.png"));
  // No temporary file is left in the home folder after any of these runs.
  for (const auto& e : fs::directory_iterator(store.home()))
    EXPECT_FALSE(IsTemporaryName(e.path().filename().string())) << e.path();
}

TEST(JvtoolChart, RefusesWhatItCannotRead) {
  test::ViewerStore store;
  // Each set exits 2: no key, an unreadable key, the kind exacta, an axis without --kind quinella,
  // axis 19, minute 61, and both picture outputs together.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"chart"},
                                             {"chart", "xyz"},
                                             {"chart", test::kViewerKey, "--kind", "exacta"},
                                             {"chart", test::kViewerKey, "--axis", "3"},
                                             {"chart", test::kViewerKey, "--kind", "quinella", "--axis", "19"},
                                             {"chart", test::kViewerKey, "--at", "9:61"},
                                             {"chart", test::kViewerKey, "--png", "a.png", "--svg", "a.svg"}}) {
    auto r = test::RunJvtool(store.home().string(), args);
    EXPECT_EQ(r.exitCode, 2) << args.back();
  }
}

}  // namespace
}  // namespace harbrook
