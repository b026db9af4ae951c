// A season-sized demo feed (52 weeks of history and the current week): building the world alone,
// writing the whole feed, and the floor: the same number of files with the same bytes written with
// plain open/write/close. Then the season downloaded from that feed into a fresh store through the
// local JV-Link service ("RACE" and "RCVN" of the year), beside its floor: `cp -r` of the store it
// made.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config/app_context.h"
#include "feed/feed_writer.h"
#include "feed/world.h"
#include "jvlink/download_form.h"
#include "jvlink/downloads.h"
#include "jvlink/local_service.h"
#include "platform/atomic_file.h"
#include "platform/event_pump.h"

namespace harbrook::feed {
namespace {

namespace fs = std::filesystem;

// Every benchmark takes its season from here, so the world, the written feed and the download's
// clock all agree on one date, 52 weeks of history and seed 1.
FeedOptions Season() {
  FeedOptions o;
  o.today = Date{2026, 12, 13};
  o.weeks = 52;
  o.seed = 1;
  return o;
}

// The folder and anything left in it from an earlier run are removed but not created again, so
// each writer starts from nothing.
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
    // Keeps the built world from being optimised away; the counters report the sizes of the last
    // world built.
    benchmark::DoNotOptimize(w);
  }
  state.counters["races"] = static_cast<double>(races);
  state.counters["horses"] = static_cast<double>(horses);
}
BENCHMARK(BM_SeasonWorld)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SeasonFeed(benchmark::State& state) {
  FeedStats stats;
  for (auto _ : state) {
    // Clearing the old feed is kept out of the timing. The feed is left in place afterwards
    // because the download and the plain-write floor read it from this path.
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

// Must name the same folder Scratch gives BM_SeasonFeed, or the download finds no feed.
fs::path FeedDir() { return fs::temp_directory_path() / "harbrook_feed_bench"; }
fs::path DownloadHome() { return fs::temp_directory_path() / "harbrook_download_bench"; }

void BM_SeasonDownload(benchmark::State& state) {
  // Benchmarks run in the order they are registered, so this one runs after BM_SeasonFeed; if the
  // feed is missing, the run is skipped.
  if (!fs::is_directory(FeedDir())) {
    state.SkipWithError("run BM_SeasonFeed first");
    return;
  }
  FixedClock clock(DateTime{Season().today, 9, 0, 0});
  for (auto _ : state) {
    // The fresh program folder, the service's start and the form are all set up outside the
    // timing, so only the two JvOpen calls below are measured.
    state.PauseTiming();
    fs::remove_all(DownloadHome());
    fs::create_directories(DownloadHome());
    AppContext app = AppContext::Open(DownloadHome(), clock);
    LocalJVLink jv(ServiceSettings{FeedDir(), kDefaultServiceKey});
    jv.JVInit("SA000000/SD000000/Bench");
    PlainPump pump;
    BasicDownloadForm form(jv, pump);
    state.ResumeTiming();
    for (const char* dataspec : {"RACE", "RCVN"}) {
      JvTOKU toku(app);
      if (!toku.JvOpen("20250101000000", dataspec, 1, form)) state.SkipWithError("the download did not end");
    }
  }
  // The files are counted after the loop, in the store the last iteration made; that store is kept
  // for BM_SeasonStoreCopyFloor to copy.
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(DownloadHome() / "JRA-VAN"))
    if (e.is_regular_file()) ++files;
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_SeasonDownload)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of the download: a plain copy of the store it made.
void BM_SeasonStoreCopyFloor(benchmark::State& state) {
  const fs::path copy = fs::temp_directory_path() / "harbrook_download_copy";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(copy);
    state.ResumeTiming();
    // The paths are quoted for the shell. The copy needs the store that BM_SeasonDownload left,
    // and both folders are removed once it ends.
    const std::string command = "cp -r '" + (DownloadHome() / "JRA-VAN").string() + "' '" + copy.string() + "'";
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  }
  fs::remove_all(copy);
  fs::remove_all(DownloadHome());
}
BENCHMARK(BM_SeasonStoreCopyFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    // Folders are made while the timing is paused, leaving just open, write and close per file to
    // be measured.
    for (const auto& [rel, bytes] : files) fs::create_directories((dir / rel).parent_path());
    state.ResumeTiming();
    for (const auto& [rel, bytes] : files) {
      int fd = ::open((dir / rel).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // A file that cannot be opened is passed over rather than failing the run.
      if (fd < 0) continue;
      if (::write(fd, bytes.data(), bytes.size()) < 0) state.SkipWithError("write failed");
      ::close(fd);
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  fs::remove_all(fs::temp_directory_path() / "harbrook_feed_floor");
  // This is the last user of the feed, so it removes it.
  fs::remove_all(feed);
}
BENCHMARK(BM_SameBytesPlainWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace harbrook::feed

int main(int argc, char** argv) {
  // Both ratios use wall time because the work waits on the disk or runs in `cp`. The download
  // must stay within 1.1 times its copy, while the feed ratio is only printed.
  return harbrook::bench::RunWithRatios(
      argc, argv,
      {{"season download / cp -r of its store", "BM_SeasonDownload", "BM_SeasonStoreCopyFloor", 1.1, false},
       {"feed / plain write of its bytes", "BM_SeasonFeed", "BM_SameBytesPlainWrite", 0, false}});
}
