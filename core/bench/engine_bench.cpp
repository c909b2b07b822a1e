// Charts per second on one thread, and the one-off cost of building the calendar index.
#include <benchmark/benchmark.h>

#include "vespera/bundle.hpp"
#include "vespera/calendar.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/school.hpp"

namespace {

using namespace vespera;

void BM_ComputeMeishiki(benchmark::State& state) {
  const CalendarIndex& index = calendarIndex();
  const School& school = *findSchool(kDefaultSchoolId);
  ChartInput input = defaultChartInput();
  int step = 0;
  for (auto _ : state) {
    // Walk through a spread of dates so the searches do not always land on the same term.
    input.date = {.year = 1900 + step % 160, .month = 1 + step % 12, .day = 1 + step % 28};
    input.time = TimeOfDay{.hour = step % 24, .minute = step % 60};
    benchmark::DoNotOptimize(computeMeishiki(input, school, index));
    ++step;
  }
  state.counters["charts/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeMeishiki);

void BM_ComputeBundle(benchmark::State& state) {
  const ChartInput input = defaultChartInput();
  for (auto _ : state)
    benchmark::DoNotOptimize(computeBundle(input, kDefaultSchoolId, {}, Tone::standard, 2025));
  state.counters["charts/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeBundle);

void BM_BuildCalendarIndex(benchmark::State& state) {
  const std::string_view document = solarTermsDocument();
  for (auto _ : state) benchmark::DoNotOptimize(buildCalendarIndex(document));
}
BENCHMARK(BM_BuildCalendarIndex)->Unit(benchmark::kMillisecond);

}  // namespace
