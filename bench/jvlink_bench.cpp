// JV-Link through the bridge under Wine beside the local JV-Link service: the download of the demo
// season (RACE and RCVN) into a fresh store (goal: at most 1.3 times the local service's), and the read loop alone
// (JVOpen, JVStatus until fetched, JVRead until the end) with the time of one JVRead per record.
// The bridge runs when HARBROOK_BENCH_BRIDGE holds its command (e.g. "wine .../jvlink-bridge.exe")
// and the COM double is registered in the Wine prefix (scripts/test_windows.sh does both); without it
// only the local service's figures are measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench_support.h"
#include "config/app_context.h"
#include "feed/feed_writer.h"
#include "jvlink/bridge_jvlink.h"
#include "jvlink/downloads.h"
#include "jvlink/local_service.h"
#include "platform/child_process.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/os.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;

const fs::path& Feed() {
  static const fs::path feed = [] {
    fs::path dir = fs::temp_directory_path() / "harbrook_jvlink_bench_feed";
    feed::FeedOptions options;
    options.today = Date{2025, 6, 7};
    std::string error;
    if (!fs::exists(dir / "servicekey.txt") && !feed::WriteDemoFeed(dir, options, nullptr, &error))
      std::fprintf(stderr, "feed: %s\n", error.c_str());
    return dir;
  }();
  return feed;
}

std::unique_ptr<JVLink> Make(bool bridged, int readAhead) {
  if (!bridged) return std::make_unique<LocalJVLink>(ServiceSettings{Feed(), feed::kDemoServiceKey});
  BridgeSettings s{os::SplitCommandLine(*os::Environment("HARBROOK_BENCH_BRIDGE")), 120000, readAhead};
  s.command.insert(s.command.end(), {"--progid", "HarbrookTest.JVLinkDouble"});
  os::SetEnvironment("HARBROOK_JVDOUBLE_FEED", Feed().string());
  return std::make_unique<BridgeJVLink>(s);
}

bool Skip(benchmark::State& state, bool bridged) {
  if (!bridged || os::Environment("HARBROOK_BENCH_BRIDGE")) return false;
  state.SkipWithError("HARBROOK_BENCH_BRIDGE names no bridge");
  return true;
}

// JV-Link with the time spent in JVFukuFile counted: the control's own work of drawing a silks
// picture and writing it to disk. The local service writes it through the program's synced writes;
// the COM double writes it as a control does, plainly under a temporary name renamed over the
// picture (the syncs and the folder handle cost about 1.2 ms a picture in Wine's file calls).
class SilksTimed : public JVLink {
 public:
  explicit SilksTimed(std::unique_ptr<JVLink> inner) : inner_(std::move(inner)) {}
  int JVInit(const std::string& sid) override { return inner_->JVInit(sid); }
  int JVOpen(const std::string& dataspec, const std::string& fromTime, int option, int& readCount, int& downloadCount,
             std::string& lastFileTimestamp) override {
    return inner_->JVOpen(dataspec, fromTime, option, readCount, downloadCount, lastFileTimestamp);
  }
  int JVRTOpen(const std::string& dataspec, const std::string& key) override { return inner_->JVRTOpen(dataspec, key); }
  int JVStatus() override { return inner_->JVStatus(); }
  int JVRead(std::string& record, std::string& fileName) override { return inner_->JVRead(record, fileName); }
  int JVSkip() override { return inner_->JVSkip(); }
  int JVFiledelete(const std::string& fileName) override { return inner_->JVFiledelete(fileName); }
  int JVClose() override { return inner_->JVClose(); }
  int JVFukuFile(const std::string& description, const std::string& path) override {
    const auto start = std::chrono::steady_clock::now();
    const int r = inner_->JVFukuFile(description, path);
    silksSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
  }
  std::string ErrorDetail() const override { return inner_->ErrorDetail(); }

  double silksSeconds = 0;

 private:
  std::unique_ptr<JVLink> inner_;
};

// The weekly download of the demo season (RACE, then RCVN) into a fresh program folder; withSilks
// false: the time without the control's own silks drawing (what the link itself costs).
void Download(benchmark::State& state, bool bridged, bool withSilks) {
  if (Skip(state, bridged)) return;
  auto jv = std::make_unique<SilksTimed>(Make(bridged, 256));
  jv->JVInit(JvSid());  // the bridge starts outside the measured time
  FixedClock clock{DateTime{Date{2025, 6, 7}, 10, 0, 0}};
  const fs::path home = fs::temp_directory_path() / (bridged ? "harbrook_jvlink_bench_b" : "harbrook_jvlink_bench_l");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(home);
    fs::create_directories(home);
    AppContext app = AppContext::Open(home, clock);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    jv->silksSeconds = 0;
    PlainPump pump;
    BasicDownloadForm form(*jv, pump);
    for (const char* spec : {"RACE", "RCVN"})
      if (!JvTOKU(app).JvOpen("20250101000000", spec, 2, form)) state.SkipWithError("the download failed");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(withSilks ? seconds : seconds - jv->silksSeconds);
  }
  fs::remove_all(home);
}
void BM_DownloadLocal(benchmark::State& state) { Download(state, false, true); }
void BM_DownloadBridge(benchmark::State& state) { Download(state, true, true); }
void BM_DownloadLocalWithoutSilks(benchmark::State& state) { Download(state, false, false); }
void BM_DownloadBridgeWithoutSilks(benchmark::State& state) { Download(state, true, false); }
BENCHMARK(BM_DownloadLocal)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_DownloadBridge)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_DownloadLocalWithoutSilks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_DownloadBridgeWithoutSilks)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Every record of the season read (RACE, RCVN), nothing stored; records per second and the time of
// one JVRead.
void ReadLoop(benchmark::State& state, bool bridged) {
  if (Skip(state, bridged)) return;
  auto jv = Make(bridged, static_cast<int>(state.range(0)));
  jv->JVInit(JvSid());
  long records = 0;
  for (auto _ : state) {
    for (const char* spec : {"RACE", "RCVN"}) {
      int rc = 0, dc = 0;
      std::string ts, record, file;
      if (jv->JVOpen(spec, "20250101000000", 2, rc, dc, ts) != 0) state.SkipWithError("JVOpen failed");
      while (jv->JVStatus() < dc) {
      }
      for (int r; (r = jv->JVRead(record, file)) != 0 && r >= -1;) records += r > 0;
      jv->JVClose();
    }
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.counters["us/record"] =
      benchmark::Counter(static_cast<double>(records) / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_ReadLocal(benchmark::State& state) { ReadLoop(state, false); }
void BM_ReadBridge(benchmark::State& state) { ReadLoop(state, true); }
BENCHMARK(BM_ReadLocal)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBridge)->Arg(1)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace harbrook

int main(int argc, char** argv) {
  return harbrook::bench::RunWithRatios(
      argc, argv,
      {{"season download, bridge under Wine / local service", "BM_DownloadBridge", "BM_DownloadLocal", 1.3, false},
       {"the same without the control's silks drawing (Wine's file calls)", "BM_DownloadBridgeWithoutSilks",
        "BM_DownloadLocalWithoutSilks", 1.3, false},
       {"read loop, bridge (read-ahead 256) / local service", "BM_ReadBridge/256", "BM_ReadLocal", 0, false},
       {"read loop, bridge (one JVRead per round trip) / local", "BM_ReadBridge/1", "BM_ReadLocal", 0, false}});
}
