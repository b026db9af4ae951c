// The race-day autopilot's plan for a day of 36 races (three venues, twelve races): taking the
// meeting table and finding the next step, and walking the whole day's steps, beside the floor of
// copying the same meeting table once.
#include <benchmark/benchmark.h>

#include "autopilot/autopilot_plan.h"
#include "bench_support.h"
#include "codes/bytefield.h"

namespace harbrook {
namespace {

const Meeting& RaceDay() {
  static const Meeting meeting = [] {
    Meeting m;
    for (const char* venue : {"05", "06", "09"}) {
      KaisaiInfo info;
      info.DateKey = info.DateKey2 = "20261212";
      for (int r = 1; r <= 12; ++r) {
        KaisaiRace& race = info.Race[static_cast<size_t>(r)];
        const int minutes = 9 * 60 + 50 + (r - 1) * 30;
        race.No = TwoDigits(r);
        race.RaceKey = std::string("20261212") + venue + TwoDigits(r);
        race.StartKey = "20261212" + TwoDigits(minutes / 60) + TwoDigits(minutes % 60);
      }
      m.KaisaiTable.push_back(info);
    }
    return m;
  }();
  return meeting;
}

const long kMorning = MinuteOf(DateTime{{2026, 12, 12}, 8, 0, 0});

void BM_PlanDay(benchmark::State& state) {
  for (auto _ : state) {
    AutopilotPlan plan;
    plan.SetMeeting(RaceDay());
    benchmark::DoNotOptimize(plan.Next(kMorning));
  }
}
BENCHMARK(BM_PlanDay);

// Every step of the day, 08:00 to 17:00, each one succeeding.
void BM_WalkDay(benchmark::State& state) {
  long steps = 0;
  for (auto _ : state) {
    AutopilotPlan plan;
    plan.SetMeeting(RaceDay());
    long now = kMorning;
    steps = 0;
    while (const std::optional<AutopilotStep> step = plan.Next(now)) {
      now = std::max(now, step->due);
      if (now > kMorning + 9 * 60) break;
      plan.Finished(*step, true, now);
      ++steps;
    }
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_WalkDay)->Unit(benchmark::kMillisecond);

void BM_Floor_CopyMeeting(benchmark::State& state) {
  for (auto _ : state) {
    Meeting copy = RaceDay();
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Floor_CopyMeeting);

}  // namespace
}  // namespace harbrook

int main(int argc, char** argv) {
  using harbrook::bench::Ratio;
  return harbrook::bench::RunWithRatios(
      argc, argv,
      {Ratio{"planning a day of 36 races / copying its meeting table", "BM_PlanDay", "BM_Floor_CopyMeeting", 0, true,
             1},
       Ratio{"walking the day's steps / copying its meeting table", "BM_WalkDay", "BM_Floor_CopyMeeting", 0, true, 0}});
}
