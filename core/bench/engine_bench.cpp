// Charts per second on one thread, and the one-off cost of building the calendar index.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "vespera/bundle.hpp"
#include "vespera/calendar.hpp"
#include "vespera/compatibility.hpp"
#include "vespera/entry.hpp"
#include "vespera/texts.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/school.hpp"

namespace {

using namespace vespera;

// The calendar index and school are fetched before the loop, so only the chart computation is
// timed. Dereferencing findSchool assumes the default school id resolves.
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
  // kIsRate divides the iteration count by the elapsed time, giving charts per second.
  state.counters["charts/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeMeishiki);

void BM_ComputeBundle(benchmark::State& state) {
  ChartInput input = defaultChartInput();
  int step = 0;
  for (auto _ : state) {
    input.date = {.year = 1900 + step % 160, .month = 1 + step % 12, .day = 1 + step % 28};
    // Time stays at the default input's 12:00. Empty overrides, the standard tone and nenun start
    // year 2025 are used for every call.
    benchmark::DoNotOptimize(computeBundle(input, kDefaultSchoolId, {}, Tone::standard, 2025));
    ++step;
  }
  state.counters["charts/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeBundle);

// A document with every key a chart can ask for, each text about as long as a real one.
std::string syntheticTextDocument() {
  nlohmann::ordered_json doc;
  // Each paragraph is 300 bytes of 'a', so string building costs resemble a real text without
  // depending on any real wording.
  const std::string paragraph(300, 'a');
  const nlohmann::ordered_json three = {paragraph, paragraph, paragraph};
  auto& in = doc["interpretation"];
  for (const char* star : {"貫索星", "石門星", "鳳閣星", "調舒星", "禄存星", "司禄星", "車騎星", "牽牛星", "龍高星", "玉堂星"}) {
    in["CENTER_STAR_TEXTS"][star] = paragraph;
    for (const char* position : {"north", "south", "east", "west"}) in["YOSEN_POSITION_TEXTS"][position][star] = paragraph;
    // The overlay keys use the "center:<star>" id form, the same form the CLI dictionary uses, so
    // the assertive run below finds an overlay for every center star.
    in["TONE_OVERLAYS"]["assertive"]["center:" + std::string(star)] = three;
  }
  for (const char* star : {"天報星", "天印星", "天貴星", "天恍星", "天南星", "天禄星", "天将星", "天堂星", "天胡星",
                           "天極星", "天庫星", "天馳星"}) {
    in["JUSEI_SPIRIT_TEXTS"][star] = paragraph;
    for (const char* period : {"early", "middle", "late"}) in["JUSEI_PERIOD_TEXTS"][period][star] = paragraph;
  }
  for (const char* phase : {"木", "火", "土", "金", "水"}) in["DOMINANT_GOGYO_TEXTS"][phase] = paragraph;
  for (const char* id : {"jusei-kaku", "juzai-kaku", "houjun-kyoku", "suigyaku-kyoku", "suitaku-kyoku"})
    in["KAKUKYOKU_TALENT_TEXTS"][id] = paragraph;
  for (const char* key : {"kangou", "hiwa", "shoushou", "soukoku"}) in["NIKKAN_RELATION_TEXTS"][key] = three;
  for (const char* group : {"戌亥", "申酉", "午未", "辰巳", "寅卯", "子丑"}) in["TENCHUSATSU_GROUP_TEXTS"][group] = three;
  for (const char* key : {"tenkan", "zokan", "none", "secondaryPresent", "imigamiPresent"})
    in["SHUGOSHIN_TEXTS"][key] = paragraph + "{kan}";
  doc["fortune"] = nlohmann::ordered_json::object();
  doc["aisho"] = nlohmann::ordered_json::object();
  return doc.dump();
}

void BM_ComputeBundleWithTexts(benchmark::State& state) {
  // The static initializer installs the document once per process, however many times the
  // benchmark is repeated. computeBundle receives no text document, so this benchmark depends on
  // the state that installTexts leaves behind. installTexts returns an error value, and any value
  // means failure.
  static const bool installed = !installTexts(syntheticTextDocument()).has_value();
  // After SkipWithError the measurement loop below does not run.
  if (!installed) state.SkipWithError("text document not installed");
  ChartInput input = defaultChartInput();
  int step = 0;
  for (auto _ : state) {
    input.date = {.year = 1900 + step % 160, .month = 1 + step % 12, .day = 1 + step % 28};
    // The assertive tone is used so that the tone-overlay lookups are part of the timed work.
    benchmark::DoNotOptimize(computeBundle(input, kDefaultSchoolId, {}, Tone::assertive, 2025));
    ++step;
  }
  state.counters["charts/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputeBundleWithTexts);

// Both charts are computed once outside the loop. Only compareCharts on their pillars, with empty
// overrides, is measured.
void BM_CompareCharts(benchmark::State& state) {
  const School& school = *findSchool(kDefaultSchoolId);
  const Meishiki a = computeMeishiki(defaultChartInput(), school, calendarIndex());
  const Meishiki b = computeMeishiki(defaultPartnerInput(), school, calendarIndex());
  const TextOverrides none;
  for (auto _ : state) benchmark::DoNotOptimize(compareCharts(a.insen.pillars, b.insen.pillars, none));
  state.counters["comparisons/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompareCharts);

void BM_BuildCalendarIndex(benchmark::State& state) {
  const std::string_view document = solarTermsDocument();
  // Each iteration parses the whole compiled-in document again, unlike calendarIndex(), which
  // builds once and keeps the result.
  for (auto _ : state) benchmark::DoNotOptimize(buildCalendarIndex(document));
}
BENCHMARK(BM_BuildCalendarIndex)->Unit(benchmark::kMillisecond);

// The page's case: the default chart with the build's full reading texts, once as the engine
// function and once through the JSON entry the page calls (its request text, its response text).
// The page's own bench prints these beside its figure; both use the same nenun start year.
constexpr int kPageNenunStartYear = 2025;

bool installBuildTexts(benchmark::State& state) {
  // The lambda runs once. Its result, success or failure, is cached, so a failed install is not
  // retried and every later caller is skipped.
  static const bool installed = [] {
    std::ifstream in(VESPERA_TEXTS_JSON);
    // The extra parentheses around the first iterator make this a variable definition rather than
    // a function declaration. It reads the whole file, and a missing or unreadable file yields an
    // empty string.
    const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty document counts as failure without calling installTexts.
    return !document.empty() && !installTexts(document).has_value();
  }();
  if (!installed) state.SkipWithError("the build's reading texts (" VESPERA_TEXTS_JSON ") could not be installed");
  return installed;
}

void BM_DefaultChartWithBuildTexts(benchmark::State& state) {
  if (!installBuildTexts(state)) return;
  const ChartInput input = defaultChartInput();
  // The same default chart is computed on every iteration, so the figure is for one repeated
  // birth, not a spread of dates.
  for (auto _ : state)
    benchmark::DoNotOptimize(computeBundle(input, kDefaultSchoolId, {}, Tone::standard, kPageNenunStartYear));
}
BENCHMARK(BM_DefaultChartWithBuildTexts)->Unit(benchmark::kMicrosecond);

void BM_DefaultChartThroughEntry(benchmark::State& state) {
  if (!installBuildTexts(state)) return;
  // The request encodes the same birth as defaultChartInput: 1990-06-15 at 12:00, female, no name.
  // The appended start year is followed by "}}", which closes args and then the outer object.
  const std::string request =
      R"({"cmd":"computeBundle","args":{"input":{"date":{"year":1990,"month":6,"day":15},"time":{"hour":12,"minute":0},)"
      R"("gender":"female","name":""},"schoolId":"takao-standard","textOverrides":{},"tone":"standard","nenunStartYear":)" +
      std::to_string(kPageNenunStartYear) + "}}";
  // The timing includes parsing the request text and producing the response text, besides the
  // computation itself.
  for (auto _ : state) benchmark::DoNotOptimize(callEngine(request));
}
BENCHMARK(BM_DefaultChartThroughEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
