// Whole jvtool processes, as a script calling it once per race pays for them: the race card of a
// stored race ("viewer RACEKEY card": start-up, settings, the race's files, the grid printed) beside
// a trivial command in the same run ("code Venue_Name 05": start-up and one code table), on a
// demo home of one racing week. Goal: the race card process under 30 ms; the ratio shows how much
// of it is the command's own work. Wall clock: the work runs in another process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace harbrook::bench {
namespace {

namespace fs = std::filesystem;

// Runs jvtool with args, its output thrown away; its exit code (-1 when it did not start or end).
int Jvtool(const std::vector<std::string>& args) {
  std::vector<std::string> all{JVTOOL_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A demo home with one racing week downloaded; the key of a race of its Saturday.
struct Home {
  fs::path dir = fs::temp_directory_path() / "harbrook_jvtool_bench";
  std::string race;

  Home() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string home = dir.string();
    if (Jvtool({"--home", home, "feed", (dir / "feed").string(), "--today", "20261212", "--weeks", "1"}) != 0 ||
        Jvtool({"--home", home, "download", "RACE"}) != 0) {
      std::fprintf(stderr, "jvtool could not prepare the demo home in %s\n", home.c_str());
      std::exit(1);
    }
    for (const auto& e : fs::directory_iterator(dir / "JRA-VAN" / "RACE" / "2026" / "20261212")) {
      const std::string name = e.path().filename().string();  // RAyyyymmddJJRR.txt
      if (name.rfind("RA", 0) == 0 && name.size() == 18 && (race.empty() || name.substr(2, 12) > race))
        race = name.substr(2, 12);
    }
    if (race.empty()) {
      std::fprintf(stderr, "no race stored in %s\n", home.c_str());
      std::exit(1);
    }
  }
  ~Home() { fs::remove_all(dir); }
};

Home& TheHome() {
  static Home home;
  return home;
}

void BM_ViewerCardProcess(benchmark::State& state) {
  const Home& home = TheHome();
  for (auto _ : state)
    if (Jvtool({"--home", home.dir.string(), "viewer", home.race, "card"}) != 0) state.SkipWithError("viewer failed");
}
BENCHMARK(BM_ViewerCardProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrivialProcess(benchmark::State& state) {
  const Home& home = TheHome();
  for (auto _ : state)
    if (Jvtool({"--home", home.dir.string(), "code", "Venue_Name", "05"}) != 0) state.SkipWithError("code failed");
}
BENCHMARK(BM_TrivialProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace harbrook::bench

int main(int argc, char** argv) {
  return harbrook::bench::RunWithRatios(argc, argv,
                                        {{"jvtool viewer card / jvtool code (whole processes)", "BM_ViewerCardProcess",
                                          "BM_TrivialProcess", 0, false, 30}});
}
