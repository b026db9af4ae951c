// The odds viewer's costs beside their floor, reading the same files once, measured in the same run:
// - loading an 18-runner race with final odds of all six types, payouts, body weights, data mining,
//   horse masters and silks, and showing its first tab (the race card and the win/place table)
//   (goal: at most 3 × the floor), and the load alone;
// - each further tab on its first show after a load (goal: under 10 ms each, "ms" below), and the
//   trifecta popularity order ("馬単人気": 4896 rows × 17 columns with its sort) on its first build;
// - the six odds readers at a chosen time over a day of snapshots, as a race load opens them (goal:
//   at most 2 × reading the six series; their popularity orders come with the first table that
//   shows them, as in the first tab above), and the whole load at that time.
// The ratio benchmarks report "x_floor", their processor time per iteration divided by the floor's.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"
#include "codes/bracket.h"
#include "codes/bytefield.h"
#include "config/settings.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "oddsviewer/odds_viewer.h"
#include "store/store_paths.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;

constexpr int kRunners = 18;
const std::string kDate = "20250803", kKey = "202508030511", kLateKey = "202508030512";

std::string Digits(long long v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) > width) return std::string(static_cast<size_t>(width), '9');
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

RecordBuilder Ident(const Layout& layout, const RaceKey& key, char kubun = '2') {
  RecordBuilder b(layout);
  b.Ascii(head::kDataKubun, std::string(1, kubun)).Ascii(head::kMakeDate, kDate).Ascii(head::kRaceDate, key.DateKey());
  b.Ascii(head::kJyoCD, key.Venue()).Num(head::kKaiji, 3).Num(head::kNichiji, 4);
  b.Ascii(head::kRaceNum, key.RaceText());
  return b;
}

// Win odds in tenths by horse, varied with the snapshot so the sorts do real work.
int Win(int h, int salt) { return 25 + ((h * 37 + salt * 11) % 97) * 4; }

std::string OddsLine(int kind, const RaceKey& key, const std::string& announced, int salt) {
  static const struct {
    const Layout* layout;
    const FieldDef *kumi, *odds, *oddsHigh;
    int horses;
    bool ordered;
  } kKinds[7] = {{},
                 {},
                 {&o2::kLayout, &o2::kKumi, &o2::kOdds, nullptr, 2, false},
                 {&o3::kLayout, &o3::kKumi, &o3::kOddsLow, &o3::kOddsHigh, 2, false},
                 {&o4::kLayout, &o4::kKumi, &o4::kOdds, nullptr, 2, true},
                 {&o5::kLayout, &o5::kKumi, &o5::kOdds, nullptr, 3, false},
                 {&o6::kLayout, &o6::kKumi, &o6::kOdds, nullptr, 3, true}};
  const Layout& layout = kind == 1 ? o1::kLayout : *kKinds[kind].layout;
  RecordBuilder b = Ident(layout, key);
  b.Ascii(odds::kHappyoTime, announced).Num(odds::kTorokuTosu, kRunners).Num(odds::kSyussoTosu, kRunners);
  if (kind == 1) {
    for (int h = 1; h <= kRunners; ++h) {
      b.Num(o1::kTanUmaban, h, h).Num(o1::kTanOdds, Win(h, salt), h).Num(o1::kTanNinki, h, h);
      b.Num(o1::kFukUmaban, h, h).Num(o1::kFukOddsLow, Win(h, salt) / 4 + 10, h);
      b.Num(o1::kFukOddsHigh, Win(h, salt) / 2 + 11, h).Num(o1::kFukNinki, h, h);
    }
    int k = 1;
    for (int x = 1; x <= 8; ++x)
      for (int y = x; y <= 8; ++y, ++k)
        b.Numbers(o1::kWakKumi, {x, y}, 1, k).Num(o1::kWakOdds, 40 + 9 * x + 7 * y + salt, k);
    return b.Line();
  }
  const auto& kk = kKinds[kind];
  b.Num(odds::kHatubaiFlag, 7);
  int k = 0;
  for (int a = 1; a <= 18; ++a)
    for (int x = kk.ordered ? 1 : a + 1; x <= 18; ++x) {
      if (x == a) continue;
      for (int y = kk.horses == 2 ? 0 : (kk.ordered ? 1 : x + 1); y <= (kk.horses == 2 ? 0 : 18); ++y) {
        if (kk.horses == 3 && (y == a || y == x)) continue;
        ++k;
        const long long odds =
            static_cast<long long>(Win(a, salt)) * Win(x, salt) / 20 + (y ? Win(y, salt) * 9 : 0) + k % 7;
        if (y)
          b.Numbers(*kk.kumi, {a, x, y}, 2, k);
        else
          b.Numbers(*kk.kumi, {a, x}, 2, k);
        b.Ascii(*kk.odds, Digits(odds, kk.odds->width), k);
        if (kk.oddsHigh) b.Ascii(*kk.oddsHigh, Digits(odds * 2, kk.oddsHigh->width), k);
      }
    }
  return b.Line();
}

struct ViewerStore {
  fs::path root;
  Settings settings;
  std::vector<fs::path> raceFiles;    // what the final-odds race reads
  std::vector<fs::path> lateFiles;    // what the race with a day of snapshots reads
  std::vector<fs::path> seriesFiles;  // its six odds series

  ViewerStore() {
    root = fs::temp_directory_path() / ("harbrook-bench-viewer-" + std::to_string(::getpid()));
    fs::remove_all(root);
    settings.DenDir() = (root / "den").string() + "/";
    settings.UmaDir() = (root / "uma").string() + "/";
    settings.OdzDir() = (root / "odz").string() + "/";
    const StorePaths paths(settings);
    for (const std::string& key : {kKey, kLateKey}) {
      const RaceKey race = *RaceKey::ParseShort(key);
      auto& files = key == kKey ? raceFiles : lateFiles;
      auto put = [&](const StorePlace& place, const std::string& bytes) {
        Write(place.Path(), bytes);
        files.push_back(place.Path());
      };
      put(paths.RaceFile(StoreTree::Race, "RA", race), Ident(ra::kLayout, race)
                                                           .Text(ra::kHondai, "ベンチ記念")
                                                           .Num(ra::kSyubetuCD, 11)
                                                           .Num(ra::kJyokenCD, 999, 5)
                                                           .Num(ra::kKyori, 1600)
                                                           .Num(ra::kTrackCD, 17)
                                                           .Num(ra::kHassoTime, 1540)
                                                           .Num(ra::kTorokuTosu, kRunners)
                                                           .Line());
      for (int h = 1; h <= kRunners; ++h) {
        const std::string ketto = "20211" + Digits(h, 5), owner = "0001" + Digits(h, 2);
        put(paths.RunnerFile(StoreTree::Race, "SE", race, h), Ident(se::kLayout, race)
                                                                  .Num(se::kWakuban, Wakjun(kRunners, h))
                                                                  .Num(se::kUmaban, h)
                                                                  .Ascii(se::kKettoNum, ketto)
                                                                  .Text(se::kBamei, "ベンチホース")
                                                                  .Num(se::kSexCD, 1)
                                                                  .Num(se::kKeiroCD, 1)
                                                                  .Num(se::kBarei, 4)
                                                                  .Ascii(se::kBanusiCode, owner)
                                                                  .Text(se::kBanusiName, "馬主")
                                                                  .Num(se::kFutan, 560)
                                                                  .Text(se::kKisyuRyakusyo, "騎手")
                                                                  .Num(se::kIJyoCD, 0)
                                                                  .Line());
        RecordBuilder um(um::kLayout);
        um.Ascii(head::kDataKubun, "1").Ascii(um::kKettoNum, ketto).Ascii(um::kBirthDate, "20210405");
        um.Ascii(um::kRuikeiHonsyoHeiti, Digits(h * 123456, 9)).Ascii(um::kChakuSogo, "012", 6);
        um.Ascii(um::kChakuBaba, "012", 6);
        put(paths.HorseFile(ketto), um.Line());
        Write(paths.SilksPicture(owner).Path(), std::string(7554, 'B'));
      }
      RecordBuilder hr = Ident(hr::kLayout, race);
      hr.Ascii(hr::kTansyoUma, "03").Ascii(hr::kTansyoPay, "000000420").Ascii(hr::kTansyoNinki, "01");
      hr.Ascii(hr::kFukusyoUma, "03").Ascii(hr::kFukusyoPay, "000000150").Ascii(hr::kFukusyoNinki, "01");
      put(paths.RaceFile(StoreTree::Race, "HR", race), hr.Line());
      RecordBuilder wh = Ident(wh::kLayout, race), dm = Ident(dm::kLayout, race);
      for (int h = 1; h <= kRunners; ++h) {
        wh.Num(wh::kUmaban, h, h).Ascii(wh::kBaTaijyu, "480", h).Ascii(wh::kZogenFugo, "+", h);
        wh.Ascii(wh::kZogenSa, "004", h);
        dm.Ascii(dm::kUmaban, Digits(h, 2), h).Ascii(dm::kDMTime, Digits(13400 + h * 13, 5), h);
        dm.Ascii(dm::kDMGosaP, "0050", h).Ascii(dm::kDMGosaM, "0030", h);
      }
      put(paths.RaceFile(StoreTree::Realtime, "WH", race), wh.Line());
      put(paths.RaceFile(StoreTree::Realtime, "DM", race), dm.Line());
    }
    // Final odds of the first race; a day of snapshots (09:00 to 15:35, every five minutes from
    // 14:00) of the second.
    for (int kind = 1; kind <= 6; ++kind) {
      const std::string id = "O" + std::to_string(kind);
      const RaceKey finalRace = *RaceKey::ParseShort(kKey), lateRace = *RaceKey::ParseShort(kLateKey);
      const fs::path final = paths.RaceFile(StoreTree::Race, id, finalRace).Path();
      Write(final, OddsLine(kind, finalRace, "00000000", 0));
      raceFiles.push_back(final);
      std::string series;
      int salt = 0;
      for (int minutes = 9 * 60; minutes <= 15 * 60 + 35; minutes += minutes < 14 * 60 ? 30 : 5) {
        char announced[32];
        std::snprintf(announced, sizeof announced, "0803%02d%02d", minutes / 60, minutes % 60);
        series += OddsLine(kind, lateRace, announced, ++salt);
      }
      const fs::path odz = paths.OddsSeries(id, lateRace).Path();
      Write(odz, series);
      lateFiles.push_back(odz);
      seriesFiles.push_back(lateFiles.back());
    }
  }
  ~ViewerStore() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

ViewerStore& Store() {
  static ViewerStore store;
  return store;
}

long ReadAll(const std::vector<fs::path>& files) {
  long total = 0;
  for (const auto& f : files) total += bench::ReadFloor(f);
  return total;
}

// Processor time of this process (user and system, so file reading counts): on a machine shared
// with other work it varies far less than the wall clock.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per read of the files: the median of a few rounds over a warm cache, as the benchmark's
// own figure is.
double FloorSeconds(const std::vector<fs::path>& files) {
  std::vector<double> rounds;
  for (int round = 0; round < 7; ++round) {
    const double start = CpuSeconds();
    for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(ReadAll(files));
    rounds.push_back((CpuSeconds() - start) / 20);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[rounds.size() / 2];
}

// Runs body once per iteration; reports its processor time per iteration against the floor's.
template <typename Body>
void AgainstFloor(benchmark::State& state, const std::vector<fs::path>& files, Body body) {
  const double start = CpuSeconds();
  int64_t n = 0;
  for (auto _ : state) {
    body();
    ++n;
  }
  const double each = (CpuSeconds() - start) / static_cast<double>(n);
  const double floor = FloorSeconds(files);
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["x_floor"] = each / floor;
}

void BM_RaceLoadShow18(benchmark::State& state) {
  ViewerStore& store = Store();
  OddsViewer v(store.settings);
  const RaceKey key = *RaceKey::ParseShort(kKey);
  AgainstFloor(state, store.raceFiles, [&] {
    v.SelectRace(key);
    benchmark::DoNotOptimize(v.GridOf(ViewerGrid::Card).Rows());
    benchmark::DoNotOptimize(v.GridOf(ViewerGrid::WinPlace).Rows());
  });
}
BENCHMARK(BM_RaceLoadShow18)->Unit(benchmark::kMillisecond);

// The load alone: the readers and the values of each horse.
void BM_RaceLoad18(benchmark::State& state) {
  ViewerStore& store = Store();
  LoadedRace race(store.settings);
  const RaceKey key = *RaceKey::ParseShort(kKey);
  AgainstFloor(state, store.raceFiles, [&] {
    race.Load(key);
    benchmark::DoNotOptimize(race.Runners());
  });
}
BENCHMARK(BM_RaceLoad18)->Unit(benchmark::kMillisecond);

void BM_RaceFiles_ReadBytesOnce(benchmark::State& state) {
  ViewerStore& store = Store();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(store.raceFiles));
}
BENCHMARK(BM_RaceFiles_ReadBytesOnce)->Unit(benchmark::kMillisecond);

// Processor time of show(viewer) right after a load and the first tab, per iteration, as "ms".
template <typename Show>
void AfterLoad(benchmark::State& state, Show show) {
  ViewerStore& store = Store();
  OddsViewer v(store.settings);
  double spent = 0;
  int64_t n = 0;
  const RaceKey key = *RaceKey::ParseShort(kKey);
  for (auto _ : state) {
    v.SelectRace(key);
    v.GridOf(ViewerGrid::Card);
    v.GridOf(ViewerGrid::WinPlace);
    const double start = CpuSeconds();
    show(v);
    spent += CpuSeconds() - start;
    ++n;
  }
  state.counters["ms"] = spent / static_cast<double>(n) * 1e3;
}

// Each further tab of the window on its first show (its grids, as the window asks for them).
const struct {
  const char* name;
  std::vector<ViewerGrid> grids;
} kTabs[] = {
    {"ranks", {ViewerGrid::Ranks}},
    {"payouts", {ViewerGrid::Payouts}},
    {"silks", {ViewerGrid::Silks}},
    {"data_mining", {ViewerGrid::DataMining}},
    {"quinella", {ViewerGrid::Quinella}},
    {"wide", {ViewerGrid::Wide}},
    {"exacta", {ViewerGrid::Exacta}},
    {"trio", {ViewerGrid::Trio}},
    {"trifecta", {ViewerGrid::Trifecta}},
    {"multi", {ViewerGrid::MultiPairs}},
    {"multi3", {ViewerGrid::MultiTriples}},
    {"pair_order", {ViewerGrid::PairOrder}},
    {"trio_order", {ViewerGrid::TripleOrder}},
    {"bracket_quinella", {ViewerGrid::BracketQuinella}},
    {"data_mining_times", {ViewerGrid::DataMiningTimes}},
    {"prize", {ViewerGrid::PrizeRanking, ViewerGrid::PrizePairs}},
};

void BM_FurtherTabFirstShow(benchmark::State& state) {
  const auto& tab = kTabs[state.range(0)];
  AfterLoad(state, [&](OddsViewer& v) {
    for (ViewerGrid g : tab.grids) benchmark::DoNotOptimize(v.GridOf(g).Rows());
  });
  state.SetLabel(tab.name);
}
BENCHMARK(BM_FurtherTabFirstShow)->DenseRange(0, static_cast<int>(std::size(kTabs)) - 1)->Unit(benchmark::kMillisecond);

// "馬単人気" pressed after a load: the exacta and the trifecta popularity orders.
void BM_TrifectaOrder(benchmark::State& state) {
  int rows = 0;
  AfterLoad(state, [&](OddsViewer& v) {
    v.Combinations().BuildPairOrder(OrderKind::Ordered);
    v.Combinations().BuildTripleOrder(OrderKind::Ordered);
    rows = v.GridOf(ViewerGrid::TripleOrder).Rows() - 1;
  });
  state.counters["rows"] = rows;
}
BENCHMARK(BM_TrifectaOrder)->Unit(benchmark::kMillisecond);

// The odds at 14:30 (a snapshot in the middle of the day) and at 16:55 (after the last snapshot,
// which reads every series to its end), as a race load opens them, beside reading the six series.
void BM_OddsAtTime(benchmark::State& state) {
  ViewerStore& store = Store();
  const std::string when = state.range(0) == 0 ? "202508031430" : "202508031655";
  const RaceKey key = *RaceKey::ParseShort(kLateKey);
  std::string shown;
  AgainstFloor(state, store.seriesFiles, [&] {
    RaceReaders readers(store.settings);
    OpenRaceOdds(readers, key, when);
    shown = readers.tan3.OddsTime();
  });
  state.SetLabel("trifecta at " + shown);
}
BENCHMARK(BM_OddsAtTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole load at 16:55: the odds series and every other file of the race.
void BM_RaceLoadAtTime(benchmark::State& state) {
  ViewerStore& store = Store();
  LoadedRace race(store.settings);
  race.SetOddsTime(OddsTimeChoice{1, 9, 11, 0});
  const RaceKey key = *RaceKey::ParseShort(kLateKey);
  AgainstFloor(state, store.lateFiles, [&] {
    race.Load(key);
    benchmark::DoNotOptimize(race.Runners());
  });
}
BENCHMARK(BM_RaceLoadAtTime)->Unit(benchmark::kMillisecond);

void BM_Series_ReadBytesOnce(benchmark::State& state) {
  ViewerStore& store = Store();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(store.seriesFiles));
}
BENCHMARK(BM_Series_ReadBytesOnce)->Unit(benchmark::kMillisecond);

void BM_LateFiles_ReadBytesOnce(benchmark::State& state) {
  ViewerStore& store = Store();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(store.lateFiles));
}
BENCHMARK(BM_LateFiles_ReadBytesOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace harbrook

BENCHMARK_MAIN();
