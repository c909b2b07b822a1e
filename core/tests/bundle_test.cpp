/*
 * Runs computeBundle end to end and checks the JSON written from its result. compute fixes the
 * tone and start year and defaults the school, and on moves the default input to another date, so
 * each test changes only the field it checks. The tests pin the default 1990-06-15 chart's
 * pillars, hidden stems, cycles and board. They show where the school changes the day count, list
 * the validation messages in priority order, and check that toJson writes field names, keeps only
 * each kind's own fields and gives equal output for equal input.
 */
#include <gtest/gtest.h>

#include "vespera/bundle.hpp"
#include "vespera/fortune.hpp"
#include "vespera/serialize.hpp"

namespace vespera {
namespace {

// Fixes the first year of the year rows, so the row years and start ages below do not depend on
// the current date.
constexpr int kStartYear = 2025;

BundleResult compute(const ChartInput& input, std::string_view school = "takao-standard") {
  return computeBundle(input, school, {}, Tone::standard, kStartYear);
}

// Keeps the default time, gender and name, and replaces only the date.
ChartInput on(int y, int m, int d) {
  ChartInput input = defaultChartInput();
  input.date = {.year = y, .month = m, .day = d};
  return input;
}

TEST(ComputeBundle, DefaultChart) {
  const BundleResult result = compute(defaultChartInput());
  ASSERT_TRUE(result.bundle.has_value()) << result.error.value_or("");
  EXPECT_FALSE(result.error.has_value());
  const Meishiki& m = result.bundle->meishiki;
  EXPECT_EQ(m.schoolId, "takao-standard");
  EXPECT_EQ(m.input, defaultChartInput());
  EXPECT_EQ(pillarLabel(m.insen.pillars.year), "庚午");
  EXPECT_EQ(pillarLabel(m.insen.pillars.month), "壬午");
  EXPECT_EQ(pillarLabel(m.insen.pillars.day), "辛亥");
  EXPECT_EQ(m.koyomi.governingSekki.name, "芒種");
  // The chart is 9 days past 芒種 on 6-6, counted under takao-standard.
  EXPECT_EQ(m.koyomi.daysFromSetsuiri, 9);
  EXPECT_EQ(m.insen.zokan, (ByPillar<int>{.year = 5, .month = 5, .day = 0}));  // 己 己 甲
  // With a count of 9, 午 reads the kUma row {19, 5}, giving the hidden stem 5, and 亥 reads the kI
  // row {12, 0}, giving 0. Each nijuhachigen list is the Gen list of that row.
  EXPECT_EQ(m.insen.nijuhachigen.year, (std::vector<int>{5, 3}));
  EXPECT_EQ(m.insen.nijuhachigen.month, (std::vector<int>{5, 3}));
  EXPECT_EQ(m.insen.nijuhachigen.day, (std::vector<int>{0, 8}));
  EXPECT_TRUE(m.warnings.empty());
}

// For the default date, shugakuin counts 10 days instead of 9. Both counts fall in the same
// segment of each row, so the hidden stems stay the same; only a count on a segment end shows a
// difference.
TEST(ComputeBundle, SchoolChangesTheDayCountAndHiddenStemsOnlyAtThresholds) {
  const BundleResult defaultShugakuin = compute(defaultChartInput(), "shugakuin");
  ASSERT_TRUE(defaultShugakuin.bundle);
  EXPECT_EQ(defaultShugakuin.bundle->meishiki.schoolId, "shugakuin");
  EXPECT_EQ(defaultShugakuin.bundle->meishiki.koyomi.daysFromSetsuiri, 10);
  EXPECT_EQ(defaultShugakuin.bundle->meishiki.insen.zokan,
            compute(defaultChartInput()).bundle->meishiki.insen.zokan);

  const ChartInput threshold = on(1990, 1, 14);
  // On 1990-01-14 the count from 小寒 on 1-5 is 9 under takao-standard and 10 under shugakuin. The
  // kUshi row's first segment ends at day 9, so the month stem is 9 under one school and 7 under
  // the other.
  EXPECT_EQ(compute(threshold).bundle->meishiki.insen.zokan.month, 9);               // 癸
  EXPECT_EQ(compute(threshold, "shugakuin").bundle->meishiki.insen.zokan.month, 7);  // 辛
}

// Each message is compared in full. 1900 is not a leap year, so 2/29 fails. Day 0 gets the same
// month-length message as a day past the end of the month. Dates outside the calendar data quote
// the input as year-month-day without padding.
TEST(ComputeBundle, ValidationMessages) {
  struct Case { ChartInput input; const char* school; const char* message; };
  const Case cases[] = {
      {defaultChartInput(), "tenchi", "未知の流派です: tenchi"},
      {on(1990, 13, 1), "tenchi", "未知の流派です: tenchi"},  // the school is checked first
      {on(1990, 13, 1), "takao-standard", "月は1〜12で入力してください"},
      {on(1990, 0, 1), "takao-standard", "月は1〜12で入力してください"},
      {on(2023, 2, 29), "takao-standard", "2023年2月は28日までです"},
      {on(2023, 2, 30), "shugakuin", "2023年2月は28日までです"},
      {on(1900, 2, 29), "takao-standard", "1900年2月は28日までです"},
      {on(2024, 4, 0), "takao-standard", "2024年4月は30日までです"},
      {on(2024, 4, 31), "takao-standard", "2024年4月は30日までです"},
      {on(1896, 1, 1), "takao-standard", "暦データの範囲外です: 1896-1-1"},
      {on(2080, 5, 5), "takao-standard", "暦データの範囲外です: 2080-5-5"},
  };
  for (const Case& c : cases) {
    const BundleResult result = compute(c.input, c.school);
    EXPECT_FALSE(result.bundle.has_value()) << c.message;
    EXPECT_EQ(result.error, c.message);
  }
}

// 2000 is divisible by 400, so 2/29 exists that year.
TEST(ComputeBundle, LeapDaysAccepted) {
  for (const ChartInput& input : {on(2024, 2, 29), on(2000, 2, 29), on(1988, 12, 31)}) {
    const BundleResult result = compute(input);
    EXPECT_TRUE(result.bundle.has_value()) << result.error.value_or("");
  }
}

// A chart with no time still computes. It carries exactly one warning, and the stored input keeps
// its time empty instead of filling in the school's fallback hour.
TEST(ComputeBundle, UnknownTimeKeepsItsWarningInTheChart) {
  ChartInput input = on(1984, 2, 5);
  input.time.reset();
  const BundleResult result = compute(input);
  ASSERT_TRUE(result.bundle);
  EXPECT_EQ(result.bundle->meishiki.warnings.size(), 1u);
  EXPECT_FALSE(result.bundle->meishiki.input.time.has_value());
}

TEST(ComputeBundle, CarriesCyclesYearRowsAndBoard) {
  const BundleResult result = compute(defaultChartInput());
  ASSERT_TRUE(result.bundle.has_value()) << result.error.value_or("");
  const ChartBundle& b = *result.bundle;
  EXPECT_EQ(b.daiun.direction, "backward");
  EXPECT_EQ(b.daiun.ritsuun, 3);
  ASSERT_EQ(b.daiun.periods.size(), 10u);
  EXPECT_EQ(pillarLabel(b.daiun.periods[0].kanshi), "辛巳");

  ASSERT_EQ(b.nenun.size(), 12u);
  for (std::size_t i = 0; i < b.nenun.size(); ++i) {
    EXPECT_EQ(b.nenun[i].at.year, kStartYear + static_cast<int>(i)) << i;
    EXPECT_FALSE(b.nenun[i].at.month.has_value()) << i;
    // A 1990 birth makes 2025 age 35, and both the year and the age rise by one per row.
    EXPECT_EQ(b.nenun[i].startAge, 35 + static_cast<int>(i)) << i;
  }
  EXPECT_EQ(pillarLabel(b.nenun[0].kanshi), "乙巳");

  // The year pillar 庚午 is cycle index 6, and the angles seen here fit index × 6 − 90 degrees: 36 −
  // 90 = −54.
  EXPECT_DOUBLE_EQ(b.uchuban.angles.year, -54);
  EXPECT_NEAR(b.uchuban.triangle.area, 0.985, 0.0005);
  EXPECT_NEAR(b.uchuban.triangle.areaRatio, 0.758, 0.0005);

  // The start year is the caller's, and the cycles follow the school's rounding.
  const BundleResult other = computeBundle(defaultChartInput(), "shugakuin", {}, Tone::standard, 1999);
  ASSERT_TRUE(other.bundle.has_value());
  EXPECT_EQ(other.bundle->nenun.front().at.year, 1999);
  EXPECT_EQ(other.bundle->nenun.back().at.year, 2010);
  // shugakuin rounds the start age up (its record shows ritsuunRounding "ceil"), so it gives 4
  // where takao-standard gives 3.
  EXPECT_EQ(other.bundle->daiun.ritsuun, 4);
}

// A successful result is wrapped under "ok". A failure serializes to an object holding only
// "error" with the same message that computeBundle returned.
TEST(Serialize, RecordsCarryTheirFieldNames) {
  const Json ok = toJson(compute(defaultChartInput()));
  ASSERT_TRUE(ok.contains("ok"));
  const Json& m = ok["ok"]["meishiki"];
  EXPECT_EQ(m["insen"]["pillars"]["day"]["kan"], 7);
  EXPECT_EQ(m["insen"]["pillars"]["day"]["shi"], 11);
  // A pillar serializes its kan, its shi and its cycle index. 庚午 is 6, the same value
  // yearKanshiIndex(1990) gives.
  EXPECT_EQ(m["insen"]["pillars"]["year"]["index"], 6);
  EXPECT_EQ(m["insen"]["zokan"]["day"], 0);
  EXPECT_EQ(m["insen"]["nijuhachigen"]["day"], Json({0, 8}));
  EXPECT_EQ(m["koyomi"]["governingSekki"]["name"], "芒種");
  EXPECT_EQ(m["koyomi"]["setsunen"], 1990);
  EXPECT_EQ(m["koyomi"]["daysFromSetsuiri"], 9);
  EXPECT_EQ(m["input"]["date"], Json({{"year", 1990}, {"month", 6}, {"day", 15}}));
  EXPECT_EQ(m["input"]["time"], Json({{"hour", 12}, {"minute", 0}}));
  EXPECT_EQ(m["input"]["gender"], "female");
  EXPECT_EQ(m["schoolId"], "takao-standard");
  for (const char* field : {"yosen", "tenchusatsu", "suuriho", "shugoshin", "kakukyoku", "interpretation"})
    EXPECT_TRUE(m.contains(field)) << field;
  for (const char* field : {"daiun", "nenun", "uchuban"}) EXPECT_TRUE(ok["ok"].contains(field)) << field;

  const Json error = toJson(compute(on(1990, 13, 1)));
  EXPECT_EQ(error, Json({{"error", "月は1〜12で入力してください"}}));

  ChartInput noTime = defaultChartInput();
  noTime.time.reset();
  // A missing time is written as JSON null, not left out.
  EXPECT_TRUE(toJson(noTime)["time"].is_null());
}

TEST(Serialize, CyclesYearRowsAndBoardCarryTheirFieldNames) {
  const Json ok = toJson(compute(defaultChartInput()))["ok"];
  const Json& daiun = ok["daiun"];
  EXPECT_EQ(daiun["direction"], "backward");
  EXPECT_EQ(daiun["ritsuun"], 3);
  EXPECT_EQ(daiun["preRitsuun"]["kanshi"]["index"], 18);
  EXPECT_EQ(daiun["periods"][0]["startAge"], 3);
  EXPECT_EQ(daiun["periods"][0]["shusei"], "貫索星");
  EXPECT_EQ(daiun["periods"][0]["jusei"], "天極星");
  EXPECT_EQ(daiun["periods"][2]["isTenchusatsu"], true);
  EXPECT_EQ(daiun["periods"][0]["isohou"], Json::parse(R"([{"kind": "納音", "pillars": ["guest", "day"]}])"));
  // Periods 2 and 3 are the tenchusatsu periods, which matches the isTenchusatsu flag on period 2.
  EXPECT_EQ(daiun["tenchusatsuPeriodIndices"], Json({2, 3}));
  EXPECT_EQ(daiun["kake"]["type"], "kakeagari");
  EXPECT_EQ(daiun["kake"]["flags"],
            Json::parse(R"({"firstPeriodTenchusatsu": false, "nichizaTenchusatsu": false,
                            "taihankaiWithDay": false, "ritchinWithDay": false, "natchinWithDay": true})"));

  const Json& nenun = ok["nenun"];
  ASSERT_EQ(nenun.size(), 12u);
  EXPECT_EQ(nenun[0]["startAge"], 35);
  EXPECT_EQ(nenun[0]["at"], Json({{"year", 2025}}));
  EXPECT_EQ(nenun[0]["kanshi"]["index"], 41);
  EXPECT_EQ(nenun[0]["shusei"], "禄存星");
  EXPECT_EQ(nenun[0]["isTenchusatsu"], false);
  // A guest relation names its group only when it has one.
  EXPECT_EQ(nenun[0]["isohou"][0], Json::parse(R"({"kind": "干合", "pillars": ["guest", "year"]})"));
  EXPECT_EQ(nenun[5]["isohou"][0],
            Json::parse(R"({"kind": "大半会", "pillars": ["guest", "year"], "detail": "寅午戌の火局"})"));
  EXPECT_EQ(nenun[9]["isTenchusatsu"], true);  // 2034 甲寅

  const Json& board = ok["uchuban"];
  EXPECT_EQ(board["radius"], 1);
  EXPECT_EQ(board["angles"]["year"], -54);
  EXPECT_NEAR(board["triangle"]["areaRatio"].get<double>(), 0.758, 0.0005);
  EXPECT_NEAR(board["triangle"]["perimeter"].get<double>(), 4.850, 0.0005);
  EXPECT_EQ(board["triangle"]["isDegenerate"], false);
  EXPECT_TRUE(board["triangle"]["centroid"].contains("x"));
  EXPECT_TRUE(board["points"]["day"].contains("y"));

  const Json& suuriho = ok["meishiki"]["suuriho"];
  EXPECT_EQ(suuriho["scores"],
            Json::parse(R"({"mokku": 13, "kaku": 0, "doko": 50, "ginku": 33, "suiku": 17})"));
  EXPECT_EQ(suuriho["byGogyo"]["土"], 50);
  EXPECT_EQ(suuriho["dominant"], "土");
}

// Month and day rows leave out startAge, and year rows keep it. Each row's "at" holds only the
// date fields of its kind.
TEST(Serialize, FortuneRowsKeepOnlyTheMembersOfTheirKind) {
  const Meishiki& m = compute(defaultChartInput()).bundle->meishiki;
  const Json month = toJson(monthFortuneRows(m, 2025, 6, 1).at(0));
  EXPECT_EQ(month["at"], Json({{"year", 2025}, {"month", 6}}));
  EXPECT_FALSE(month.contains("startAge"));
  const Json day = toJson(dayFortuneRows(m, 2025, 6, 15, 1).at(0));
  EXPECT_EQ(day["at"], Json({{"year", 2025}, {"month", 6}, {"day", 15}}));
  EXPECT_FALSE(day.contains("startAge"));
  EXPECT_EQ(day["isTenchusatsu"], true);
  const Json year = toJson(yearFortuneRows(m, 2025, 1).at(0));
  EXPECT_EQ(year["at"], Json({{"year", 2025}}));
  EXPECT_EQ(year["startAge"], 35);
}

TEST(Serialize, SchoolRecord) {
  // The registry order is fixed: takao-standard first, shugakuin second.
  const Json school = toJson(schoolRegistry()[1]);
  EXPECT_EQ(school["id"], "shugakuin");
  EXPECT_EQ(school["label"], "朱学院式");
  EXPECT_EQ(school["ritsuunRounding"], "ceil");
  EXPECT_EQ(school["zokanDayCount"], "sameDayOne");
  EXPECT_EQ(school["unknownTimeFallback"]["hour"], 12);
  ASSERT_EQ(school["zokanTable"].size(), 12u);
  // A zokan segment serializes as untilDay and kan. Row 2's first segment is {7, 4}, the same as
  // kTora in the built-in table.
  EXPECT_EQ(school["zokanTable"][2]["segments"][0], Json({{"untilDay", 7}, {"kan", 4}}));
  EXPECT_EQ(schoolRegistry()[0].id, "takao-standard");
}

// Two separate computations of one input must serialize to identical JSON, so nothing that varies
// between calls may leak into the result.
TEST(ComputeBundle, EqualInputsGiveEqualCharts) {
  EXPECT_EQ(toJson(compute(on(1975, 8, 8))), toJson(compute(on(1975, 8, 8))));
}

}  // namespace
}  // namespace vespera
