// A season-sized demo feed (52 weeks of history and the current week): building the world alone,
// writing the whole feed, and the floor: the same number of files with the same bytes written with
// plain open/write/close.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "feed/feed_writer.h"
#include "feed/world.h"
#include "platform/atomic_file.h"

namespace harbrook::feed {
namespace {

namespace fs = std::filesystem;

FeedOptions Season() {
  FeedOptions o;
  o.today = Date{2026, 12, 13};
  o.weeks = 52;
  o.seed = 1;
  return o;
}

fs::path Scratch(const char* name) {
  fs::path p = fs::temp_directory_path() / name;
  fs::remove_all(p);
  return p;
}

void BM_SeasonWorld(benchmark::State& state) {
  size_t races = 0, horses = 0;
  for (auto _ : state) {
    World w = BuildWorld(Season());
    races = w.races.size();
    horses = w.horses.size();
    benchmark::DoNotOptimize(w);
  }
  state.counters["races"] = static_cast<double>(races);
  state.counters["horses"] = static_cast<double>(horses);
}
BENCHMARK(BM_SeasonWorld)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SeasonFeed(benchmark::State& state) {
  FeedStats stats;
  for (auto _ : state) {
    state.PauseTiming();
    fs::path dir = Scratch("harbrook_feed_bench");
    state.ResumeTiming();
    std::string error;
    if (!WriteDemoFeed(dir, Season(), &stats, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["files"] = static_cast<double>(stats.files);
  state.counters["MB"] = static_cast<double>(stats.bytes) / 1048576.0;
  state.counters["runners"] = static_cast<double>(stats.runners);
}
BENCHMARK(BM_SeasonFeed)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: the files the feed wrote, read back once, then written again plainly.
void BM_SameBytesPlainWrite(benchmark::State& state) {
  fs::path feed = fs::temp_directory_path() / "harbrook_feed_bench";
  std::vector<std::pair<fs::path, std::string>> files;
  for (const auto& e : fs::recursive_directory_iterator(feed))
    if (e.is_regular_file()) files.push_back({fs::relative(e.path(), feed), *ReadFileBytes(e.path())});
  if (files.empty()) {
    state.SkipWithError("run BM_SeasonFeed first");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::path dir = Scratch("harbrook_feed_floor");
    for (const auto& [rel, bytes] : files) fs::create_directories((dir / rel).parent_path());
    state.ResumeTiming();
    for (const auto& [rel, bytes] : files) {
      int fd = ::open((dir / rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) continue;
      if (::write(fd, bytes.data(), bytes.size()) < 0) state.SkipWithError("write failed");
      ::close(fd);
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  fs::remove_all(fs::temp_directory_path() / "harbrook_feed_floor");
  fs::remove_all(feed);
}
BENCHMARK(BM_SameBytesPlainWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace harbrook::feed

BENCHMARK_MAIN();
