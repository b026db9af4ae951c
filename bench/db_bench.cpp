// The analysis database: loading the demo season's record store into a fresh database beside a
// plain Python sqlite3 loader of the same records (bench/plain_sqlite_loader.py, one table per type,
// fields cut at their positions: goal at most 1.0 times its time), the second load with nothing
// changed (goal at most 0.10 times the first), runner records per second, and the database's
// size beside the records' raw bytes (goal at most 1.5). The set-up download of three years of demo
// history (jvtool db setup, through the local JV-Link service) beside loading the same records from
// the feed's files on disk, a transaction per file as the set-up commits them (goal at most 1.2
// times its time) and in batches as jvtool db load does; all without the trio and trifecta odds
// (--skip-big-odds), which would make a run take minutes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "analysis/jv_download.h"
#include "analysis/record_db.h"
#include "analysis/schema.h"
#include "analysis/store_loader.h"
#include "bench_support.h"
#include "config/app_context.h"
#include "feed/feed_writer.h"
#include "jvlink/downloads.h"
#include "jvlink/local_service.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "store/store_paths.h"

#ifndef HARBROOK_SOURCE_DIR
#error HARBROOK_SOURCE_DIR names the source tree (for the Python loader)
#endif

namespace harbrook {
namespace {

namespace fs = std::filesystem;

const fs::path kWork = fs::temp_directory_path() / "harbrook_db_bench";
const FixedClock kClock{DateTime{Date{2025, 6, 7}, 10, 0, 0}};

// The demo season downloaded into a program folder once (RACE and RCVN, as the weekly download).
const AppContext& Home() {
  static const AppContext app = [] {
    const fs::path home = kWork / "home";
    const bool made = fs::exists(home / "Jvinfo.txt");
    if (!made) {
      fs::remove_all(home);
      fs::create_directories(home);
      feed::FeedOptions options;
      options.today = kClock.Now().date;
      std::string error;
      if (!feed::WriteDemoFeed(home / "feed", options, nullptr, &error))
        std::fprintf(stderr, "feed: %s\n", error.c_str());
    }
    AppContext a = AppContext::Open(home, kClock);
    if (!made) {
      LocalJVLink jv(ServiceSettings{home / "feed", feed::kDemoServiceKey});
      jv.JVInit(JvSid());
      PlainPump pump;
      BasicDownloadForm form(jv, pump);
      for (const char* spec : {"RACE", "RCVN"}) JvTOKU(a).JvOpen("20250101000000", spec, 2, form);
    }
    return a;
  }();
  return app;
}

std::vector<fs::path> Roots() {
  const StorePaths paths(Home().settings);
  return {paths.Root(StoreTree::Race), paths.Root(StoreTree::Master), paths.Root(StoreTree::Realtime)};
}

// The bytes of the records the loader reads: every stored record file of a type with a table.
long long RawBytes() {
  long long bytes = 0;
  for (const fs::path& root : Roots()) {
    if (!fs::is_directory(root)) continue;  // no realtime downloads: no odds tree
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const std::string name = e.path().filename().string(), ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".txt" && ext != ".odz")) continue;
      for (const RecordTable& t : RecordTables())
        if (name.compare(0, 2, StorePrefix(t.recordId)) == 0) {
          bytes += static_cast<long long>(e.file_size());
          break;
        }
    }
  }
  return bytes;
}

long long DatabaseBytes(const fs::path& file) {
  long long bytes = 0;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    const auto size = fs::file_size(file.string() + suffix, ec);
    if (!ec) bytes += static_cast<long long>(size);
  }
  return bytes;
}

void Remove(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::remove(file.string() + suffix);
}

long long LoadInto(const fs::path& file, benchmark::State& state) {
  std::string error;
  std::unique_ptr<RecordDb> db = RecordDb::Open(file, &error);
  if (!db) {
    state.SkipWithError(error.c_str());
    return 0;
  }
  StoreLoadResult r = LoadStore(*db, Home().settings);
  if (!r.ok) state.SkipWithError(r.error.c_str());
  return db->counts().Records();
}

void BM_LoadStore(benchmark::State& state) {
  const fs::path file = kWork / "fresh.sqlite";
  long long records = 0;
  for (auto _ : state) {
    if (state.error_occurred()) break;
    state.PauseTiming();
    Remove(file);
    state.ResumeTiming();
    records = LoadInto(file, state);
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["db/raw bytes"] = static_cast<double>(DatabaseBytes(file)) / static_cast<double>(RawBytes());
}

void BM_LoadStoreUnchanged(benchmark::State& state) {
  const fs::path file = kWork / "loaded.sqlite";
  Remove(file);
  LoadInto(file, state);
  for (auto _ : state) LoadInto(file, state);
}

// Runner records alone: the race tree's SE files into a fresh database.
double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_LoadRunners(benchmark::State& state) {
  const fs::path file = kWork / "runners.sqlite";
  double cpuSeconds = 0;
  std::vector<std::string> records;
  for (const auto& e : fs::recursive_directory_iterator(StorePaths(Home().settings).Root(StoreTree::Race))) {
    if (!e.is_regular_file() || e.path().filename().string().compare(0, 2, "SE") != 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line))
      if (line.size() > 2) records.push_back(line.substr(0, line.size() - (line.back() == '\r')));
  }
  for (auto _ : state) {
    state.PauseTiming();
    Remove(file);
    std::string error;
    std::unique_ptr<RecordDb> db = RecordDb::Open(file, &error);
    state.ResumeTiming();
    const double cpuAtStart = ProcessCpuSeconds();
    db->db().Begin(&error);
    for (const std::string& r : records) db->Put(r, "bench");
    db->db().Commit(&error);
    db.reset();  // the close writes the log into the database file: part of the load
    cpuSeconds += ProcessCpuSeconds() - cpuAtStart;
  }
  const double loaded = static_cast<double>(records.size()) * static_cast<double>(state.iterations());
  state.counters["records/s"] = benchmark::Counter(loaded, benchmark::Counter::kIsRate);
  // The same by processor time: steadier than the clock on a shared machine.
  state.counters["records/s cpu"] = cpuSeconds > 0 ? loaded / cpuSeconds : 0;
}

// The layouts for the Python loader: per record type its table, key and fields by layout length.
fs::path WriteLayouts() {
  const fs::path path = kWork / "layouts.json";
  std::ofstream out(path);
  out << "{";
  bool firstTable = true;
  for (const RecordTable& t : RecordTables()) {
    auto columnOf = [&](const char* field) -> std::string {
      for (const TableColumn& c : t.columns)
        if (std::string_view(c.field) == field) return c.name;
      return "";
    };
    std::vector<std::string> key;
    if (t.raceKey)
      for (const char* f : {"Year", "MonthDay", "JyoCD", "RaceNum"}) key.push_back(columnOf(f));
    for (const std::string& k : t.keyColumns)
      if (k != "race_key") key.push_back(k);
    out << (firstTable ? "" : ",") << "\n\"" << t.recordId << "\": {\"table\": \"plain_" << t.name << "\", \"key\": [";
    for (size_t i = 0; i < key.size(); ++i) out << (i ? ", " : "") << '"' << key[i] << '"';
    out << "], \"layouts\": {";
    firstTable = false;
    bool firstLayout = true;
    for (const Layout* l = t.layout; l; l = l->legacy) {
      out << (firstLayout ? "" : ", ") << '"' << l->length << "\": {\"fields\": [";
      firstLayout = false;
      bool firstField = true;
      for (const FieldDef* f : l->fields) {
        if (f->repeat != 1) continue;
        const std::string column = columnOf(f->name);
        if (column.empty()) continue;
        out << (firstField ? "" : ", ") << "[\"" << column << "\", " << f->pos << ", " << f->width << ", "
            << (f->kind == Kind::kNumber ? "true" : "false") << "]";
        firstField = false;
      }
      out << "], \"groups\": [";
      bool firstGroup = true;
      for (const ChildTable& c : t.children) {
        std::string fields;
        int repeat = 0, stride = 0;
        for (const TableColumn& col : c.columns)
          for (const FieldDef* f : l->fields)
            if (std::string_view(f->name) == col.field && f->repeat > 1) {
              fields += (fields.empty() ? "" : ", ") + std::string("[\"") + col.name + "\", " + std::to_string(f->pos) +
                        ", " + std::to_string(f->width) + ", " + (f->kind == Kind::kNumber ? "true" : "false") + "]";
              repeat = f->repeat;
              stride = f->stride;
            }
        if (fields.empty()) continue;
        out << (firstGroup ? "" : ", ") << "{\"table\": \"plain_" << c.name << "\", \"repeat\": " << repeat
            << ", \"stride\": " << stride << ", \"fields\": [" << fields << "]}";
        firstGroup = false;
      }
      out << "]}";
    }
    out << "}}";
  }
  out << "\n}\n";
  return path;
}

void BM_PlainPythonLoader(benchmark::State& state) {
  const fs::path layouts = WriteLayouts(), file = kWork / "plain.sqlite";
  std::string command =
      "python3 " HARBROOK_SOURCE_DIR "/bench/plain_sqlite_loader.py '" + layouts.string() + "' '" + file.string() + "'";
  for (const fs::path& root : Roots()) command += " '" + root.string() + "'";
  for (auto _ : state) {
    if (state.error_occurred()) break;
    state.PauseTiming();
    Remove(file);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("the Python loader failed");
  }
  state.counters["db/raw bytes"] = static_cast<double>(DatabaseBytes(file)) / static_cast<double>(RawBytes());
}

// Three years of demo history (52 weeks a year, as jvtool feed --years 3), written once.
const fs::path& HistoryFeed() {
  static const fs::path dir = [] {
    const fs::path feedDir = kWork / "history";
    if (!fs::exists(feedDir / "servicekey.txt")) {  // written last: the feed is whole
      fs::remove_all(feedDir);
      feed::FeedOptions options;
      options.today = kClock.Now().date;
      options.weeks = 3 * 52;
      std::string error;
      if (!feed::WriteDemoFeed(feedDir, options, nullptr, &error)) std::fprintf(stderr, "feed: %s\n", error.c_str());
    }
    return feedDir;
  }();
  return dir;
}

// A week before three years back: the whole history.
const char* const kHistoryFrom = "20220601";

// A new database at file (the old one removed outside the timing); nullptr, the run skipped, when
// it cannot be opened.
std::unique_ptr<RecordDb> OpenFresh(const fs::path& file, benchmark::State& state) {
  state.PauseTiming();
  Remove(file);
  state.ResumeTiming();
  std::string error;
  std::unique_ptr<RecordDb> db = RecordDb::Open(file, &error);
  if (!db) state.SkipWithError(error.c_str());
  return db;
}

bool BigOdds(const std::string& name) { return name.compare(0, 2, "O5") == 0 || name.compare(0, 2, "O6") == 0; }

void BM_SetupHistory(benchmark::State& state) {
  const fs::path file = kWork / "setup.sqlite";
  HistoryFeed();
  long long records = 0;
  for (auto _ : state) {
    std::unique_ptr<RecordDb> db = OpenFresh(file, state);
    if (!db) break;
    LocalJVLink jv(ServiceSettings{HistoryFeed(), feed::kDemoServiceKey});
    DownloadOptions options;
    options.skipBigOdds = true;
    DownloadResult r = SetupDownload(*db, jv, kHistoryFrom, {}, false, options);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    records = db->counts().Records();
  }
  state.counters["records"] = static_cast<double>(records);
  Remove(file);
}

// The floors: the files the set-up takes (the race history, then this week's RACE files) read from
// the feed and their records put in; committed a transaction per file as the set-up does (what the
// download itself adds), or every 20,000 records like the store's load (what the set-up's
// transaction per file adds as well).
void LoadHistoryFiles(benchmark::State& state, bool transactionPerFile) {
  const fs::path file = kWork / "history-files.sqlite";
  std::vector<fs::path> files;
  for (const char* spec : {"RCVN", "RACE"}) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(HistoryFeed() / spec)) {
      const std::string name = e.path().filename().string();
      if (e.path().extension() == ".jvd" && !BigOdds(name) && (std::string(spec) == "RACE" || name[3] == 'M'))
        found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  long long records = 0;
  for (auto _ : state) {
    std::unique_ptr<RecordDb> db = OpenFresh(file, state);
    std::string error;
    if (!db || !db->db().Begin(&error)) {
      if (db) state.SkipWithError(error.c_str());
      break;
    }
    long long inBatch = 0;
    std::string bytes;
    for (const fs::path& path : files) {
      bytes.resize(static_cast<size_t>(fs::file_size(path)));
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      const long got = fd >= 0 ? ::read(fd, bytes.data(), bytes.size()) : -1;
      if (fd >= 0) ::close(fd);
      bytes.resize(static_cast<size_t>(std::max(got, 0L)));
      const std::string name = path.filename().string();
      for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        if (end > at) db->Put(std::string_view(bytes).substr(at, end - at), name);
        at = end + 2;
        if (!transactionPerFile && ++inBatch >= 20000) {
          db->db().Commit(&error);
          db->db().Begin(&error);
          inBatch = 0;
        }
      }
      if (transactionPerFile) {
        db->db().Commit(&error);
        db->db().Begin(&error);
      }
    }
    if (!db->db().Commit(&error)) state.SkipWithError(error.c_str());
    records = db->counts().Records();
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["files"] = static_cast<double>(files.size());
  Remove(file);
}
void BM_LoadHistoryFilesPerFile(benchmark::State& state) { LoadHistoryFiles(state, true); }
void BM_LoadHistoryFilesBatched(benchmark::State& state) { LoadHistoryFiles(state, false); }

BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_LoadStoreUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadRunners)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PlainPythonLoader)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SetupHistory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LoadHistoryFilesPerFile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LoadHistoryFilesBatched)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace harbrook

int main(int argc, char** argv) {
  using harbrook::bench::Ratio;
  return harbrook::bench::RunWithRatios(
      argc, argv,
      {{"store load / plain Python sqlite3 loader", "BM_LoadStore", "BM_PlainPythonLoader", 1.0, false},
       // Goal at most 0.10 (the reporter's goals are upper bounds from 1 up only).
       {"load with nothing changed / full load (goal <= 0.10)", "BM_LoadStoreUnchanged", "BM_LoadStore", 0, false},
       {"set-up of 3 years / the same files, a transaction each", "BM_SetupHistory", "BM_LoadHistoryFilesPerFile", 1.2,
        false},
       {"set-up of 3 years / the same files in batches", "BM_SetupHistory", "BM_LoadHistoryFilesBatched", 0, false}});
}
