// The odds chart's costs beside their floor, measured in the same run:
// - the win and place series of an 18-runner race with 150 snapshots, read and turned into chart
//   points and the moves worth a look (goal: at most 2 × reading the series file, and under 15 ms);
// - the quinella series (150 snapshots) turned into the lines of all 153 pairs and their moves, the
//   part of a redraw that is not drawing (the tab's redraw itself: movement_chart_bench).
#include "bench_support.h"
#include "movement_store.h"
#include "oddsviewer/odds_movement.h"

namespace harbrook {
namespace {

using bench::kKey;
using bench::MovementStore;
using bench::Store;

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
