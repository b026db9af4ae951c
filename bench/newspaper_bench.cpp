// The newspaper pages beside their floor, reading the same files once, measured in the same run:
// - the race newspaper page of an 18-runner race whose horses have ten stored runs each (three of
//   them only two, so their parents' breeding records are read too), with their races, horse
//   masters and career counts (goal: at most 3 × the floor);
// - the pedigree page of the same race (horse masters and fourteen breeding records per runner).
// Each benchmark reports "x_floor", its processor time per iteration divided by the floor's.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "codes/bytefield.h"
#include "config/settings.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "newspaper/jv_news.h"
#include "newspaper/jv_ped2.h"
#include "newspaper/page_layout.h"
#include "platform/clock.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;

// Eighteen runners with ten stored runs each, except horses 1 to 3, which get two (see runs
// below).
constexpr int kRunners = 18, kRuns = 10;
const std::string kDate = "20250803", kKey = "202508030511", kFolder = "2025/20250803/";

// Left-pads with zeros to width, e.g. Digits(7, 2) gives "07"; a number already wider comes back
// whole, since the pad count is clamped at zero.
std::string Digits(long long v, int width) {
  std::string s = std::to_string(v);
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') + s;
}

// Ten characters, e.g. horse 3 gives "2021100003"; its first four form the horse's folder below.
std::string Ketto(int h) { return "20211" + Digits(h, 5); }

// The key is yyyymmddJJRR: date from its first eight characters, venue from the next two, race
// number from the last two; kaiji and nichiji are fixed at 3 and 4.
RecordBuilder Head(const Layout& layout, const std::string& key, const char* kubun) {
  RecordBuilder b(layout);
  b.Ascii(head::kDataKubun, kubun).Ascii(head::kMakeDate, key.substr(0, 8)).Ascii(head::kRaceDate, key.substr(0, 8));
  b.Ascii(head::kJyoCD, key.substr(8, 2))
      .Num(head::kKaiji, 3)
      .Num(head::kNichiji, 4)
      .Ascii(head::kRaceNum, key.substr(10, 2));
  return b;
}

RecordBuilder Ra(const std::string& key, const char* kubun) {
  RecordBuilder b = Head(ra::kLayout, key, kubun);
  // Used with kubun "2" for the race of the page and "7" for every past race.
  b.Text(ra::kHondai, "ベンチマーク特別").Text(ra::kRyakusyo6, "ベンチ特別").Text(ra::kRyakusyo3, "ベンチ");
  b.Num(ra::kJyokenCD, 16, 5).Num(ra::kKyori, 1600).Ascii(ra::kTrackCD, "17").Ascii(ra::kHassoTime, "1540");
  b.Num(ra::kTorokuTosu, kRunners).Num(ra::kSibaBabaCD, 1).Num(ra::kJyuryoCD, 1);
  for (int k = 1; k <= 5; ++k) b.Num(ra::kHonsyokin, 150000 / k, k);
  for (int i = 1; i <= 5; ++i) b.Num(ra::kLapTime, 115 + i, i);
  return b;
}

RecordBuilder Se(const std::string& key, int h, const char* kubun, int place) {
  RecordBuilder b = Head(se::kLayout, key, kubun);
  // Brackets of three horses in order: horses 1 to 3 in bracket 1, 16 to 18 in bracket 6.
  b.Num(se::kWakuban, 1 + (h - 1) / 3).Num(se::kUmaban, h).Ascii(se::kKettoNum, Ketto(h));
  b.Text(se::kBamei, "ベンチホース" + std::to_string(h)).Num(se::kSexCD, 1 + h % 3).Num(se::kBarei, 4);
  b.Num(se::kTozaiCD, 1 + h % 2).Text(se::kChokyosiRyakusyo, "調教師").Ascii(se::kBanusiCode, Digits(h, 6));
  b.Text(se::kBanusiName, "ベンチ馬主").Num(se::kFutan, 540 + h % 4 * 5).Text(se::kKisyuRyakusyo, "騎手");
  // Place 0, used for today's runners, leaves every result field unset; past runs get places 1 to
  // 16.
  if (place > 0) {
    b.Num(se::kKakuteiJyuni, place).Num(se::kNyusenJyuni, place).Ascii(se::kTime, "1345").Ascii(se::kOdds, "0123");
    b.Ascii(se::kNinki, "04").Text(se::kChakuBamei, "カチウマ", 1).Ascii(se::kBaTaijyu, "480");
    b.Ascii(se::kZogenFugo, "+").Ascii(se::kZogenSa, "004").Ascii(se::kHaronTimeL3, "345").Ascii(se::kTimeDiff, "+002");
    for (int c = 1; c <= 4; ++c) b.Num(se::kJyuni, place, c);
  }
  return b;
}

// Each file is written once by Put and listed in newsFiles, pedigreeFiles or both, so each floor
// reads exactly the files its page is meant to read.
struct NewsStore {
  fs::path root;
  Settings settings;
  std::vector<fs::path> newsFiles, pedigreeFiles;

  NewsStore() {
    root = fs::temp_directory_path() / ("harbrook-bench-news-" + std::to_string(::getpid()));
    // The root is named by process id and emptied first, so files left by an earlier run of the
    // same id do not end up in it.
    fs::remove_all(root);
    settings.DenDir() = (root / "den").string() + "/";
    settings.UmaDir() = (root / "uma").string() + "/";
    settings.OdzDir() = (root / "odz").string() + "/";
    const std::string today = settings.DenDir() + kFolder + "RA" + kKey + ".txt";
    Put(today, Ra(kKey, "2").Line(), true, true);
    RecordBuilder o1 = Head(o1::kLayout, kKey, "1");
    o1.Ascii(odds::kHappyoTime, "08031030").Num(odds::kTorokuTosu, kRunners);
    for (int h = 1; h <= kRunners; ++h)
      o1.Num(o1::kTanUmaban, h, h).Ascii(o1::kTanOdds, Digits(15 + h * 7, 4), h).Num(o1::kTanNinki, h, h);
    Put(settings.DenDir() + kFolder + "ZO" + kKey + ".txt", o1.Line(), true, true);

    const Date day = Date::Parse(kDate);
    for (int h = 1; h <= kRunners; ++h) {
      Put(settings.DenDir() + kFolder + "SE" + kKey + Digits(h, 2) + ".txt", Se(kKey, h, "2", 0).Line(), true, true);
      const std::string k = Ketto(h), horse = settings.UmaDir() + "UM/" + k.substr(0, 4) + "/" + k + "/";
      // Horses 1 to 3 have only two runs, which makes the newspaper page read their parents'
      // breeding records too (see the news flag on the HN files).
      const int runs = h <= 3 ? 2 : kRuns;
      for (int j = 1; j <= runs; ++j) {
        // Runs go back fourteen days at a time: j = 1 is 2025-07-20.
        const Date d = day.AddDays(-14 * j);
        // Venue 05 and race 1 + (h + j) % 12: horse 4's first run gives 202507200506.
        const std::string key = FormatDate(DateTime{d}, "yyyymmdd") + "05" + Digits(1 + (h + j) % 12, 2);
        // Runs 9 and 10 are stored but left out of the floor.
        const bool read = j <= 8;  // the page stops after eight runs
        Put(horse + "SE" + k + key + Digits(h, 2) + ".txt", Se(key, h, "7", 1 + (h + j) % 16).Line(), read, false);
        Put(settings.DenDir() + key.substr(0, 4) + "/" + key.substr(0, 8) + "/RA" + key + ".txt", Ra(key, "7").Line(),
            read, false);
      }
      RecordBuilder um(um::kLayout);
      um.Ascii(head::kDataKubun, "1").Ascii(um::kKettoNum, k).Ascii(um::kBirthDate, "20210405");
      um.Text(um::kBreederName, "ベンチ牧場").Text(um::kSanchiName, "日高町").Num(um::kRuikeiHonsyoHeiti, 1000 * h);
      for (int c = 1; c <= um::kChakuBaba.repeat; ++c) um.Num(um::kChakuBaba, c % 5, c);
      for (int i = 1; i <= 14; ++i) {
        // Fourteen breeding numbers per horse, h * 100 + i padded to ten digits: horse 2's third
        // is 0000000203.
        const std::string n = Digits(h * 100 + i, 10);
        um.Ascii(um::kKettoHansyokuNum, n, i).Text(um::kKettoBamei, "ソセン" + std::to_string(i), i);
        RecordBuilder hn(hn::kLayout);
        // Each bool counts as 0 or 1: ancestors 1 and 2 are born in 2000, 3 to 6 in 1992, 7 to 14
        // in 1984.
        hn.Ascii(hn::kHansyokuNum, n).Num(hn::kBirthYear, 2000 - 8 * (i > 2) - 8 * (i > 6));
        // Every HN file counts for the pedigree floor; only the first six of the two-run horses
        // count for the newspaper floor.
        Put(settings.UmaDir() + "HN/" + n.substr(0, 4) + "/HN" + n + ".txt", hn.Line(), runs <= 2 && i <= 6, true);
      }
      Put(horse + "UM" + k + ".txt", um.Line(), true, true);
      RecordBuilder ck = Head(ck::kLayout, kKey, "1");
      ck.Ascii(ck::kKettoNum, k).Num(ck::kRuikeiHonsyoHeiti, 1000 * h);
      for (int c = 1; c <= ck::kChakuBaba.repeat; ++c) ck.Num(ck::kChakuBaba, c % 4, c);
      for (int c = 1; c <= ck::kChakuJyoSiba.repeat; ++c) ck.Num(ck::kChakuJyoSiba, c % 3, c);
      // Career counts carry today's race key and count for the newspaper floor only.
      Put(horse + "CK" + k + kKey + ".txt", ck.Line(), true, false);
    }
  }
  ~NewsStore() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Creates the parent folders and overwrites the file; the flags pick the floor lists it joins.
  void Put(const fs::path& path, const std::string& bytes, bool news, bool pedigree) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    if (news) newsFiles.push_back(path);
    if (pedigree) pedigreeFiles.push_back(path);
  }
};

NewsStore& Store() {
  // Built once on first use and shared by every benchmark; its destructor removes the whole root
  // at exit.
  static NewsStore store;
  return store;
}

// Sums what bench::ReadFloor gives for each file, so the caller has a value to keep from the
// optimizer.
long ReadAll(const std::vector<fs::path>& files) {
  long total = 0;
  for (const auto& f : files) total += bench::ReadFloor(f);
  return total;
}

// Processor time of this process (user and system, so file reading counts).
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per read of the files: the median of a few rounds over a warm cache.
double FloorSeconds(const std::vector<fs::path>& files) {
  // Seven rounds of twenty reads each; after the sort, the median is rounds[3].
  std::vector<double> rounds;
  for (int round = 0; round < 7; ++round) {
    const double start = CpuSeconds();
    for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(ReadAll(files));
    rounds.push_back((CpuSeconds() - start) / 20);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[rounds.size() / 2];
}

template <typename Body>
void AgainstFloor(benchmark::State& state, const std::vector<fs::path>& files, Body body) {
  // The processor clock spans the whole loop; the floor is measured after it, so its reads are not
  // counted in the page's time.
  const double start = CpuSeconds();
  int64_t n = 0;
  for (auto _ : state) {
    body();
    ++n;
  }
  const double each = (CpuSeconds() - start) / static_cast<double>(n);
  const double floor = FloorSeconds(files);
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["floor_ms"] = floor * 1e3;
  // For example, 6 ms per page against a 2 ms floor reports 3.0, the goal's limit.
  state.counters["x_floor"] = each / floor;
}

void BM_NewspaperPage18(benchmark::State& state) {
  NewsStore& store = Store();
  // The grid and title outlive the iterations; each iteration resets the grid through
  // News_InitNewsGrid before drawing into it.
  Grid grid;
  std::string title;
  AgainstFloor(state, store.newsFiles, [&] {
    News_InitNewsGrid(grid);
    JvNews news(store.settings);
    // The benchmark's argument, 0 or 1 from the Arg calls below, is passed straight to Draw as its
    // second value.
    news.Draw(*RaceKey::Parse(kKey), static_cast<int>(state.range(0)), grid, title);
    benchmark::DoNotOptimize(grid.Rows());
  });
}
BENCHMARK(BM_NewspaperPage18)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PedigreePage18(benchmark::State& state) {
  NewsStore& store = Store();
  Grid grid;
  std::string title;
  AgainstFloor(state, store.pedigreeFiles, [&] {
    News_InitPedigreeGrid(grid);
    JvPED2 ped(store.settings);
    // Each iteration builds a fresh JvPED2 on the same settings, so its construction is timed with
    // the drawing.
    ped.Draw(*RaceKey::Parse(kKey), grid, title);
    benchmark::DoNotOptimize(grid.Rows());
  });
}
BENCHMARK(BM_PedigreePage18)->Unit(benchmark::kMillisecond);

// The newspaper floor on its own, under the library's timing, with the number of files it reads.
void BM_NewspaperFiles_ReadBytesOnce(benchmark::State& state) {
  NewsStore& store = Store();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(store.newsFiles));
  state.counters["files"] = static_cast<double>(store.newsFiles.size());
}
BENCHMARK(BM_NewspaperFiles_ReadBytesOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace harbrook

BENCHMARK_MAIN();
