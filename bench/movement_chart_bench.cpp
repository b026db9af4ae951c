// The odds viewer's "オッズ推移" tab redrawn as the user switches, on an 18-runner race with 150
// snapshots (153 quinella pairs), each switch with the chart painted afterwards as the screen would
// show it (goal: under 50 ms each), beside reading the quinella series file once:
// - another axis horse: its 17 pairs read from the series and drawn;
// - the kind from win to every quinella pair (153 lines), and back to win (18 lines);
// - a line brought forward among the 153 pairs (a click on the legend, the table or the card);
// - the popularity rank instead of the odds, over the 153 pairs;
// and, for comparison, the win chart and the 153 pairs painted again with nothing switched.
// Built with the windows only (HARBROOK_GUI); runs on Qt's offscreen platform.
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QPixmap>
#include <memory>

#include "bench_support.h"
#include "movement_store.h"
#include "oddsviewer/odds_chart.h"

namespace harbrook {
namespace {

using bench::Store;

// The tab on the race, at the size of a large window's right pane.
struct Tab {
  gui::OddsChartPanel panel{Store().settings, 33};
  Tab() {
    panel.resize(1000, 650);
    panel.show();
    panel.SetRace(bench::kKey, std::nullopt);
  }
  // What the screen shows next: the window's events handled (as the event loop does after a
  // click: layouts, deletions), then the chart painted.
  void Paint() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    benchmark::DoNotOptimize(panel.ChartView()->grab().cacheKey());
  }
  // The kind (0 win ... 3 quinella) and the axis horse (0: every pair), as the boxes set them.
  void Show(int kind, int axis) {
    panel.KindBox()->setCurrentIndex(kind);
    if (kind == 3) panel.AxisBox()->setCurrentIndex(axis);
  }
};

std::unique_ptr<Tab> tab;

void BM_QuinellaSeries_ReadBytesOnce(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(bench::ReadFloor(Store().quinellaSeries));
}
BENCHMARK(BM_QuinellaSeries_ReadBytesOnce)->Unit(benchmark::kMillisecond);

void BM_SwitchAxisHorse(benchmark::State& state) {
  tab->Show(3, 1);
  int axis = 1;
  for (auto _ : state) {
    axis = axis % bench::kRunners + 1;
    tab->Show(3, axis);
    tab->Paint();
  }
}
BENCHMARK(BM_SwitchAxisHorse)->Unit(benchmark::kMillisecond);

void BM_SwitchKindToAllPairs(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    tab->Show(0, 0);
    state.ResumeTiming();
    tab->Show(3, 0);
    tab->Paint();
  }
}
BENCHMARK(BM_SwitchKindToAllPairs)->Unit(benchmark::kMillisecond);

void BM_SwitchKindToWin(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    tab->Show(3, 0);
    state.ResumeTiming();
    tab->Show(0, 0);
    tab->Paint();
  }
}
BENCHMARK(BM_SwitchKindToWin)->Unit(benchmark::kMillisecond);

void BM_HighlightAmongAllPairs(benchmark::State& state) {
  tab->Show(3, 0);
  int horse = 2;
  for (auto _ : state) {
    horse = horse >= bench::kRunners ? 2 : horse + 1;  // every pair's line is known by its higher horse
    tab->panel.HighlightHorse(horse);
    tab->Paint();
  }
}
BENCHMARK(BM_HighlightAmongAllPairs)->Unit(benchmark::kMillisecond);

// The painting alone, nothing switched: what each switch above costs at least.
void BM_PaintWinOnly(benchmark::State& state) {
  tab->Show(0, 0);
  tab->Paint();
  for (auto _ : state) tab->Paint();
}
BENCHMARK(BM_PaintWinOnly)->Unit(benchmark::kMillisecond);

void BM_PaintAllPairsOnly(benchmark::State& state) {
  tab->Show(3, 0);
  tab->Paint();
  for (auto _ : state) tab->Paint();
}
BENCHMARK(BM_PaintAllPairsOnly)->Unit(benchmark::kMillisecond);

void BM_RankAmongAllPairs(benchmark::State& state) {
  tab->Show(3, 0);
  for (auto _ : state) {
    tab->panel.RankBox()->toggle();
    tab->Paint();
  }
}
BENCHMARK(BM_RankAmongAllPairs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace harbrook

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  harbrook::tab = std::make_unique<harbrook::Tab>();
  using harbrook::bench::Ratio;
  const char* floor = "BM_QuinellaSeries_ReadBytesOnce";
  const int code = harbrook::bench::RunWithRatios(
      argc, argv,
      {Ratio{"another axis horse (17 pairs), painted", "BM_SwitchAxisHorse", floor, 0, true, 50},
       Ratio{"win -> every quinella pair (153 lines), painted", "BM_SwitchKindToAllPairs", floor, 0, true, 50},
       Ratio{"every quinella pair -> win (18 lines), painted", "BM_SwitchKindToWin", floor, 0, true, 50},
       Ratio{"a line brought forward among 153, painted", "BM_HighlightAmongAllPairs", floor, 0, true, 50},
       Ratio{"popularity rank for 153 pairs, painted", "BM_RankAmongAllPairs", floor, 0, true, 50}});
  harbrook::tab.reset();
  return code;
}
