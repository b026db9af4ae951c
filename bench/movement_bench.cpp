// The odds chart's costs beside their floor, measured in the same run:
// - the win and place series of an 18-runner race with 150 snapshots, read and turned into chart
//   points and the moves worth a look (goal: at most 2 × reading the series file, and under 15 ms);
// - the quinella series (150 snapshots) turned into the lines of all 153 pairs and their moves, what
//   the chart redraws when the kind or the axis horse changes (goal: under 50 ms).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "codes/race_key.h"
#include "config/settings.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "oddsviewer/odds_movement.h"
#include "readers/odds_source.h"
#include "store/store_paths.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;

constexpr int kRunners = 18, kSnapshots = 150;
const RaceKey kKey = *RaceKey::ParseShort("202508030511");

int Tenths(int h, int salt) { return 25 + ((h * 37 + salt * 11) % 97) * 4; }

std::string Announced(int s) {
  const int minutes = 8 * 60 + s * 4;  // 08:04 to 18:00
  char buf[16];
  std::snprintf(buf, sizeof buf, "0803%02d%02d", minutes / 60, minutes % 60);
  return buf;
}

RecordBuilder Head(const Layout& layout, int s) {
  RecordBuilder b(layout);
  b.Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20250803").Ascii(head::kRaceDate, kKey.DateKey());
  b.Ascii(head::kJyoCD, kKey.Venue()).Ascii(head::kRaceNum, kKey.RaceText());
  b.Ascii(odds::kHappyoTime, Announced(s)).Num(odds::kTorokuTosu, kRunners).Num(odds::kSyussoTosu, kRunners);
  return b;
}

struct MovementStore {
  fs::path root = fs::temp_directory_path() / ("harbrook-movement-bench-" + std::to_string(::getpid()));
  Settings settings;
  fs::path winSeries;
  std::string quinellaBytes;

  MovementStore() {
    settings.DenDir() = (root / "den").string() + "/";
    settings.UmaDir() = (root / "uma").string() + "/";
    settings.OdzDir() = (root / "odz").string() + "/";
    std::string win;
    for (int s = 1; s <= kSnapshots; ++s) {
      RecordBuilder b = Head(o1::kLayout, s);
      for (int h = 1; h <= kRunners; ++h) {
        b.Num(o1::kTanUmaban, h, h).Num(o1::kTanOdds, Tenths(h, s), h).Num(o1::kTanNinki, h, h);
        b.Num(o1::kFukUmaban, h, h).Num(o1::kFukOddsLow, Tenths(h, s) / 4 + 10, h).Num(o1::kFukNinki, h, h);
      }
      win += b.Line();
      RecordBuilder q = Head(o2::kLayout, s);
      for (int k = 1; k <= 153; ++k) q.Num(o2::kOdds, 50 + (k * 13 + s * 7) % 900, k).Num(o2::kNinki, k, k);
      quinellaBytes += q.Line();
    }
    winSeries = StorePaths(settings).OddsSeries("O1", kKey).Path();
    fs::create_directories(winSeries.parent_path());
    std::ofstream(winSeries, std::ios::binary) << win;
  }
  ~MovementStore() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

MovementStore& Store() {
  static MovementStore store;
  return store;
}

void BM_WinSeries_ReadBytesOnce(benchmark::State& state) {
  MovementStore& store = Store();
  for (auto _ : state) benchmark::DoNotOptimize(bench::ReadFloor(store.winSeries));
}
BENCHMARK(BM_WinSeries_ReadBytesOnce)->Unit(benchmark::kMillisecond);

void BM_WinMovement150(benchmark::State& state) {
  MovementStore& store = Store();
  for (auto _ : state) {
    const OddsMovement mv = LoadOddsMovement(store.settings, kKey, MovementKind::Win, 0);
    benchmark::DoNotOptimize(MovesWorthALook(mv, std::nullopt, 33).size());
  }
}
BENCHMARK(BM_WinMovement150)->Unit(benchmark::kMillisecond);

void BM_QuinellaAllPairs150(benchmark::State& state) {
  MovementStore& store = Store();
  for (auto _ : state) {
    const OddsMovement mv = BuildOddsMovement(kKey, MovementKind::Quinella, 0, store.quinellaBytes, "", "1540");
    benchmark::DoNotOptimize(MovesWorthALook(mv, std::nullopt, 33).size());
  }
}
BENCHMARK(BM_QuinellaAllPairs150)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace harbrook

int main(int argc, char** argv) {
  using harbrook::bench::Ratio;
  return harbrook::bench::RunWithRatios(argc, argv,
                                        {Ratio{"win series into chart points, 150 snapshots", "BM_WinMovement150",
                                               "BM_WinSeries_ReadBytesOnce", 2.0, true, 15},
                                         Ratio{"153 quinella pairs x 150 snapshots (vs the win read)",
                                               "BM_QuinellaAllPairs150", "BM_WinSeries_ReadBytesOnce", 0, true, 50}});
}
