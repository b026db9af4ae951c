// Storing a season of accumulated records (RA, SE and the win, place and quinella odds of every race)
// with Jv_SaveRecord, beside the floor: the same bytes written to the same number of files with plain
// open/write/close into folders that already exist.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config/settings.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "store/record_store.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;

// Two-digit, zero-padded text for 0..99. For example, Two(5) gives "05".
std::string Two(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

// Header shared by every record of one race. kaiji and nichiji are always 1.
RecordBuilder Race(const Layout& layout, const std::string& date, int venue, int race) {
  RecordBuilder b(layout);
  b.Ascii(head::kDataKubun, "2").Ascii(head::kMakeDate, date).Ascii(head::kRaceDate, date).Num(head::kJyoCD, venue);
  b.Num(head::kKaiji, 1).Num(head::kNichiji, 1).Num(head::kRaceNum, race);
  return b;
}

// 48 race weekends, three venues a day, twelve races, 8 to 18 runners: about 3,500 races and 45,000
// runners.
const std::vector<std::string>& Season() {
  // Built once. For each race it adds the RA record, then one SE record per runner, then the three
  // odds records. Days 0..95 map to month 1 + day/8 and day of month 1 + (day % 8)·3, so day 95
  // gives "20251222". 96 days × 3 venues × 12 races = 3,456 races.
  static const std::vector<std::string> records = [] {
    std::vector<std::string> out;
    long day = 0;
    for (int week = 0; week < 48; ++week) {
      for (int d = 0; d < 2; ++d, ++day) {
        int month = 1 + static_cast<int>(day / 8), dom = 1 + static_cast<int>(day % 8) * 3;
        std::string date = "2025" + Two(month) + Two(dom);
        for (int v : {5, 6, 9}) {
          for (int race = 1; race <= 12; ++race) {
            out.push_back(Race(ra::kLayout, date, v, race).Record());
            // Runners range from 8 to 18. For race 1 at venue 5 on day 0 this is 8 + (7+5+0) % 11
            // = 9.
            int runners = 8 + (race * 7 + v + static_cast<int>(day)) % 11;
            for (int h = 1; h <= runners; ++h)
              out.push_back(Race(se::kLayout, date, v, race)
                                .Num(se::kUmaban, h)
                                .Num(se::kKettoNum, 2020100000L + day * 1000 + h)
                                .Record());
            // The odds records carry only the header, announcement time and sale flag, with no
            // odds.
            for (const Layout* type : {&o1::kLayout, &o2::kLayout, &o3::kLayout})
              out.push_back(
                  Race(*type, date, v, race).Ascii(odds::kHappyoTime, "00000000").Num(odds::kHatubaiFlag, 7).Record());
          }
        }
      }
    }
    return out;
  }();
  return records;
}

Settings StoreSettings(const fs::path& root) {
  Settings s;
  s.DenDir() = (root / "RACE").string() + "/";
  s.UmaDir() = (root / "MASTER").string() + "/";
  s.OdzDir() = (root / "ODDS").string() + "/";
  return s;
}

// A fixed name under the temp folder. Each benchmark passes its own name, so the three trees stay
// apart.
fs::path BenchRoot(const char* name) {
  return fs::temp_directory_path() / (std::string("harbrook_store_bench_") + name);
}

// Each iteration wipes the tree outside the timing, so every record is new and anything other than
// Written is reported as an error. The +2 counts the "\r\n" the floor appends, so both benchmarks
// report the same byte count.
void BM_JvSaveRecord(benchmark::State& state) {
  const auto& records = Season();
  fs::path root = BenchRoot("store");
  Settings settings = StoreSettings(root);
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root);
    state.ResumeTiming();
    RecordStore store(settings);
    for (const auto& r : records) {
      StoreResult res = store.Jv_SaveRecord(r, "RACE");
      if (res.outcome != StoreOutcome::Written) state.SkipWithError("a record was not written");
      bytes += r.size() + 2;
    }
  }
  fs::remove_all(root);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Target paths and lines are prepared before timing, and the folders are created while timing is
// paused. Only open, write and close per record are timed.
void BM_PlainWriteFloor(benchmark::State& state) {
  const auto& records = Season();
  fs::path root = BenchRoot("floor");
  Settings settings = StoreSettings(root);
  std::vector<std::string> paths;
  std::vector<std::string> lines;
  for (const auto& r : records) {
    paths.push_back(AccumulatedTarget(settings, r).Path().string());
    lines.push_back(r + "\r\n");
  }
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root);
    for (const auto& p : paths) fs::create_directories(fs::path(p).parent_path());
    state.ResumeTiming();
    for (size_t i = 0; i < paths.size(); ++i) {
      // O_TRUNC makes a path that is written again start from empty, just as the wiped tree does.
      int fd = ::open(paths[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::write(fd, lines[i].data(), lines[i].size()) != static_cast<ssize_t>(lines[i].size()))
        state.SkipWithError("write failed");
      ::close(fd);
      bytes += lines[i].size();
    }
  }
  fs::remove_all(root);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// A second download of the same week: every record is compared with its stored file and left alone.
void BM_JvSaveRecordUnchanged(benchmark::State& state) {
  const auto& records = Season();
  fs::path root = BenchRoot("again");
  Settings settings = StoreSettings(root);
  // The store is filled once, outside timing, inside a scope so `first` is destroyed before the
  // loop. Each iteration then saves into a full tree with a fresh RecordStore.
  fs::remove_all(root);
  {
    RecordStore first(settings);
    for (const auto& r : records) first.Jv_SaveRecord(r, "RACE");
  }
  for (auto _ : state) {
    RecordStore store(settings);
    for (const auto& r : records)
      if (store.Jv_SaveRecord(r, "RACE").outcome != StoreOutcome::Unchanged) state.SkipWithError("a record changed");
  }
  fs::remove_all(root);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
}

// Fixed at three iterations, each covering the whole season. UseRealTime reports wall-clock time
// rather than CPU time, so time spent waiting on the file system counts.
BENCHMARK(BM_PlainWriteFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_JvSaveRecord)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_JvSaveRecordUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace harbrook

// The store's figure is a speed: the floor's time over the store's.
int main(int argc, char** argv) {
  return harbrook::bench::RunWithRatios(
      argc, argv, {{"store speed / plain-write speed", "BM_PlainWriteFloor", "BM_JvSaveRecord/", 0.7, false}});
}
