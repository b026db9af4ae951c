#pragma once
// What the benchmarks share: the floor read (a file's bytes with one plain read into a buffer kept
// from one call to the next), and a main that prints each measured figure's ratio to its floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace harbrook::bench {

// The floor of reading a stored file: open, one read of its size into a reused buffer, close.
inline long ReadFloor(const std::filesystem::path& path) {
  static std::string buffer;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st;
  long got = 0;
  if (::fstat(fd, &st) == 0) {
    if (buffer.size() < static_cast<size_t>(st.st_size)) buffer.resize(static_cast<size_t>(st.st_size));
    got = ::read(fd, buffer.data(), static_cast<size_t>(st.st_size));
  }
  ::close(fd);
  return got;
}

// A figure and its floor, by the start of their benchmark names.
struct Ratio {
  const char* label;
  const char* measured;
  const char* floor;
  double goal;         // the ratio the figure must stay under (0: none)
  bool cpu = true;     // processor time (steady on a busy machine); false: the wall clock, for work that
                       // waits on the disk or runs in another process
  double limitMs = 0;  // the time the figure itself must stay under, in milliseconds (0: none)
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.iterations > 0 && r.run_type == Run::RT_Iteration) {
        real_[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
        cpu_[r.benchmark_name()] = r.cpu_accumulated_time / static_cast<double>(r.iterations);
      }
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of the first run whose name starts with prefix; 0 when none ran.
  double Seconds(const std::string& prefix, bool cpu) const {
    for (const auto& [name, s] : cpu ? cpu_ : real_)
      if (name.rfind(prefix, 0) == 0) return s;
    return 0;
  }

 private:
  std::map<std::string, double> real_, cpu_;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios to the floor (same run):\n");
  for (const Ratio& r : ratios) {
    const double m = reporter.Seconds(r.measured, r.cpu), f = reporter.Seconds(r.floor, r.cpu);
    if (m == 0 || f == 0) continue;
    std::printf("  %-52s %6.2f %s", r.label, m / f, r.cpu ? "cpu " : "wall");
    if (r.goal > 0) std::printf("   goal %s %.2f", r.goal >= 1 ? "<=" : ">=", r.goal);
    if (r.limitMs > 0) std::printf("   (%.1f ms, goal < %.0f ms)", m * 1e3, r.limitMs);
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace harbrook::bench
