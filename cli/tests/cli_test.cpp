/*
 * Tests the command-line layer by calling the runners directly with string streams and checking
 * exit status, JSON output and usage text. Helpers capture an Outcome, build argument lists around
 * a default chart, and assert on the ok or error form. The cases cover each subcommand's
 * successful output, its usage errors (exit 2, empty output, usage on the error stream) and its
 * computation errors (exit 1, a single error object). Expected values such as kanshi indices and
 * day counts are fixed engine results for the given births and are not derived in the tests.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "birth_fields.hpp"
#include "commands.hpp"

namespace vespera::cli {
namespace {

// Result of one runner call: the exit status plus everything written to each stream.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The vector of string_views converts to Args, a span, so the strings must outlive the call; here
// they are string literals.
Outcome chart(std::vector<std::string_view> args) {
  std::ostringstream out, err;
  const int status = runChart(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(ChartCommand, PrintsTheChartAsJson) {
  const Outcome run = chart({"--date", "1990-06-15", "--time", "12:00", "--gender", "female", "--name", "山田"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  const auto& m = json.at("ok").at("meishiki");
  // These are engine results for this birth. The same input under shugakuin gives 10 days since
  // the solar term instead of 9.
  EXPECT_EQ(m["koyomi"]["governingSekki"]["name"], "芒種");
  EXPECT_EQ(m["koyomi"]["daysFromSetsuiri"], 9);
  EXPECT_EQ(m["input"]["name"], "山田");

  const Outcome shugakuin = chart({"--date", "1990-06-15", "--time", "12:00", "--school", "shugakuin"});
  ASSERT_EQ(shugakuin.status, kExitOk);
  EXPECT_EQ(nlohmann::json::parse(shugakuin.out)["ok"]["meishiki"]["koyomi"]["daysFromSetsuiri"], 10);
}

// Without --time, the input time serializes as null and exactly one warning is reported.
TEST(ChartCommand, WithoutTimeTheBirthTimeIsUnknown) {
  const Outcome run = chart({"--date", "1984-02-05"});
  ASSERT_EQ(run.status, kExitOk);
  const auto m = nlohmann::json::parse(run.out)["ok"]["meishiki"];
  EXPECT_TRUE(m["input"]["time"].is_null());
  EXPECT_EQ(m["warnings"].size(), 1u);
}

TEST(ChartCommand, ComputationErrorsExitOne) {
  // 2023-02-29 passes parseDate's form check and fails in the engine, so it is exit status 1 with
  // JSON, not a usage error.
  const Outcome run = chart({"--date", "2023-02-29"});
  EXPECT_EQ(run.status, kExitComputationError);
  EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json({{"error", "2023年2月は28日までです"}}));
  // An unknown school is also a computation error, because chartRequest does not check school ids.
  EXPECT_EQ(chart({"--date", "1990-06-15", "--school", "x"}).status, kExitComputationError);
}

TEST(ChartCommand, BadArgumentsExitTwoWithUsage) {
  // Every case fails before computation: no date, a flag without a value, a wrong date separator,
  // an hour of 24, a time without minutes, an unknown gender, and an unknown option.
  const std::vector<std::vector<std::string_view>> cases = {
      {},
      {"--date"},
      {"--date", "1990/06/15"},
      {"--date", "1990-06-15", "--time", "24:00"},
      {"--date", "1990-06-15", "--time", "12"},
      {"--date", "1990-06-15", "--gender", "other"},
      {"--date", "1990-06-15", "--colour", "red"},
  };
  for (const auto& args : cases) {
    const Outcome run = chart(args);
    // The last argument labels a failure; the empty case has no label.
    EXPECT_EQ(run.status, kExitUsage) << (args.empty() ? "" : args.back());
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("使い方:"), std::string::npos);
  }
}

TEST(BatchCommand, OneResultPerLineInOrder) {
  // Nine input lines, one of them blank. The blank line produces no output, so eight results are
  // expected. "not json" is the fifth physical line, which is why the error says 5行目.
  std::istringstream in(
      R"({"date": "1990-06-15", "time": "12:00", "gender": "female", "name": "一"})" "\n"
      "\n"
      R"({"date": "1990-06-15", "time": "12:00", "school": "shugakuin"})" "\n"
      R"({"date": "2023-02-29"})" "\n"
      "not json\n"
      R"({"time": "12:00"})" "\n"
      R"({"date": "1990-06-15", "time": "7:5"})" "\n"
      R"({"date": "1990-06-15", "school": "x", "gender": "?"})" "\n"
      R"({"date": "1984-02-05", "time": null, "gender": "male"})" "\n");
  std::ostringstream out;
  const int status = runBatch(in, out);
  // A single failed line makes the whole batch exit with status 1.
  EXPECT_EQ(status, kExitComputationError);

  std::istringstream lines(out.str());
  std::vector<nlohmann::json> results;
  for (std::string line; std::getline(lines, line);) results.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(results.size(), 8u);
  EXPECT_EQ(results[0]["ok"]["meishiki"]["input"]["name"], "一");
  EXPECT_EQ(results[1]["ok"]["meishiki"]["koyomi"]["daysFromSetsuiri"], 10);
  EXPECT_EQ(results[2]["error"], "2023年2月は28日までです");
  EXPECT_EQ(results[3]["error"], "5行目を JSON として読めません");
  EXPECT_EQ(results[4]["error"], "生年月日が未入力です");
  EXPECT_EQ(results[5]["error"], std::string(kTimeFormatMessage));
  // The line with both an unknown school and gender "?" reports only the school, since decodeLine
  // checks the school first.
  EXPECT_EQ(results[6]["error"], "未知の流派です: x");
  EXPECT_EQ(results[7]["ok"]["meishiki"]["input"]["gender"], "male");
  // An explicit "time": null is read as an unknown time, the same as leaving the key out.
  EXPECT_TRUE(results[7]["ok"]["meishiki"]["input"]["time"].is_null());
}

TEST(BatchCommand, AllChartsExitZero) {
  // A batch in which every line succeeds exits with status 0.
  std::istringstream in(R"({"date": "2000-01-01", "time": "00:00"})" "\n");
  std::ostringstream out;
  EXPECT_EQ(runBatch(in, out), kExitOk);
}

TEST(BirthFields, DateAndTimeForms) {
  EXPECT_EQ(parseDate("1990-06-15"), (CivilDate{1990, 6, 15}));
  EXPECT_EQ(parseDate("1990-6-5"), (CivilDate{1990, 6, 5}));
  // Rejected forms: empty text, too few or too many parts, a five-digit year, a letter, a leading
  // sign, and an empty part.
  for (const char* bad : {"", "1990-06", "1990-06-15-1", "19900-01-01", "1990-0a-01", "-1990-01-01", "1990--01"})
    EXPECT_FALSE(parseDate(bad).has_value()) << bad;
  EXPECT_EQ(parseTime("00:00"), (TimeOfDay{0, 0}));
  // A one-digit hour is accepted; the rejected cases below show that a one-digit minute, a sign or
  // a seconds part are not.
  EXPECT_EQ(parseTime("7:05"), (TimeOfDay{7, 5}));
  EXPECT_EQ(parseTime("23:59"), (TimeOfDay{23, 59}));
  for (const char* bad : {"", "24:00", "12:60", "12", "12:5", "+1:00", "12:00:00"})
    EXPECT_FALSE(parseTime(bad).has_value()) << bad;
}

using Command = int (*)(Args, std::ostream&, std::ostream&);

// Same as chart() but for any runner with the common signature.
Outcome run(Command command, std::vector<std::string_view> args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

// The default chart: 1990-06-15 12:00, female (庚午・壬午・辛亥).
std::vector<std::string_view> defaultChartAnd(std::initializer_list<std::string_view> extra) {
  // The arguments of the default chart; no --gender is given, so the chart is female by default.
  std::vector<std::string_view> args = {"--date", "1990-06-15", "--time", "12:00"};
  args.insert(args.end(), extra);
  return args;
}

// Also fails the test when "ok" is missing. It then returns a null JSON, so the caller's size
// assertions fail instead of throwing.
nlohmann::json okOf(const Outcome& run) {
  EXPECT_EQ(run.status, kExitOk) << run.err << run.out;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_TRUE(json.contains("ok")) << run.out;
  return json.value("ok", nlohmann::json());
}

// A usage error must leave standard output empty and put the usage text on the error stream.
void expectUsageError(Command command, const std::vector<std::string_view>& args, const char* what) {
  const Outcome outcome = run(command, args);
  EXPECT_EQ(outcome.status, kExitUsage) << what;
  EXPECT_TRUE(outcome.out.empty()) << what;
  EXPECT_NE(outcome.err.find("使い方:"), std::string::npos) << what;
}

// A computation error must print exactly one object whose only member is the given message.
void expectComputationError(Command command, const std::vector<std::string_view>& args, const char* message) {
  const Outcome outcome = run(command, args);
  EXPECT_EQ(outcome.status, kExitComputationError) << message;
  EXPECT_EQ(nlohmann::json::parse(outcome.out), nlohmann::json({{"error", message}}));
}

TEST(FortuneCommand, YearMonthAndDayRows) {
  // Three year rows starting from 2025, so the third row is labelled 2027.
  const auto years = okOf(run(runFortune, defaultChartAnd({"--years", "2025", "--count", "3"})));
  ASSERT_EQ(years.size(), 3u);
  EXPECT_EQ(years[0]["kanshi"]["index"], 41);  // 乙巳
  EXPECT_EQ(years[0]["startAge"], 35);
  EXPECT_EQ(years[2]["at"], nlohmann::json({{"year", 2027}}));

  const auto months =
      okOf(run(runFortune, defaultChartAnd({"--months", "2025", "--from", "11", "--count", "4"})));
  ASSERT_EQ(months.size(), 4u);
  const int monthIndices[] = {23, 24, 25, 26};  // 丁亥 戊子 己丑 庚寅
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(months[i]["kanshi"]["index"], monthIndices[i]) << i;
  EXPECT_EQ(months[2]["at"], nlohmann::json({{"year", 2026}, {"month", 1}}));
  // Month rows carry no startAge, unlike year rows.
  EXPECT_FALSE(months[0].contains("startAge"));

  // Day rows starting on 2024-02-27 cross the leap day: the 27th, 28th and 29th, then March 1.
  const auto days = okOf(run(runFortune, defaultChartAnd({"--days", "2024-02-27", "--count", "4"})));
  ASSERT_EQ(days.size(), 4u);
  EXPECT_EQ(days[2]["at"], nlohmann::json({{"year", 2024}, {"month", 2}, {"day", 29}}));
  EXPECT_EQ(days[3]["at"], nlohmann::json({{"year", 2024}, {"month", 3}, {"day", 1}}));

  // Without --count: twelve years, twelve months from January, seven days.
  EXPECT_EQ(okOf(run(runFortune, defaultChartAnd({"--years", "2025"}))).size(), 12u);
  // Without --from, month rows start in January of the given year.
  const auto fromJanuary = okOf(run(runFortune, defaultChartAnd({"--months", "2025"})));
  ASSERT_EQ(fromJanuary.size(), 12u);
  EXPECT_EQ(fromJanuary[0]["kanshi"]["index"], 13);  // 丁丑
  EXPECT_EQ(okOf(run(runFortune, defaultChartAnd({"--days", "2025-06-15"}))).size(), 7u);
}

TEST(FortuneCommand, Errors) {
  // Each case must be a usage error. The last one has no --date, so it passes the fortune checks
  // and is then rejected by chartRequest.
  const std::vector<std::pair<std::vector<std::string_view>, const char*>> usage = {
      {defaultChartAnd({}), "no kind of row"},
      {defaultChartAnd({"--years", "2025", "--months", "2025"}), "two kinds"},
      {defaultChartAnd({"--years", "2025", "--from", "3"}), "--from without --months"},
      {defaultChartAnd({"--months", "2025", "--from", "13"}), "month 13"},
      {defaultChartAnd({"--years", "2025", "--count", "0"}), "count 0"},
      {defaultChartAnd({"--years", "2025", "--count", "1201"}), "count above the limit"},
      {defaultChartAnd({"--years", "2025", "--count", "x"}), "count not a number"},
      {defaultChartAnd({"--years", "twenty"}), "year not a number"},
      {defaultChartAnd({"--days", "2023-02-29"}), "a day that does not exist"},
      {defaultChartAnd({"--days", "2023/02/28"}), "a day in another format"},
      {{"--years", "2025"}, "no birth date"},
  };
  for (const auto& [args, what] : usage) expectUsageError(runFortune, args, what);
  // A bad birth date with valid fortune options is a computation error, not a usage error.
  expectComputationError(runFortune, {"--date", "2023-02-29", "--years", "2025"}, "2023年2月は28日までです");
}

TEST(CalendarCommand, MonthOfTheDefaultChart) {
  const auto june = okOf(run(runCalendar, defaultChartAnd({"--year", "2025", "--month", "6"})));
  EXPECT_EQ(june["isMonthTenchusatsu"], false);
  // The month grid has 42 cells, six rows of seven, and cell 20 falls on 2025-06-15 in this grid.
  ASSERT_EQ(june["days"].size(), 42u);
  const auto& day = june["days"][20];
  EXPECT_EQ(day["dateString"], "2025-06-15");
  EXPECT_EQ(day["kanjiKake"], "乙卯");
  EXPECT_EQ(day["isTenchusatsu"], true);
  EXPECT_EQ(day["ihouhoMatches"][0],
            nlohmann::json({{"type", "gohou"}, {"name", "半会"}, {"against", "日支"}, {"isHoushoukyu", true}}));
  const auto march = okOf(run(runCalendar, defaultChartAnd({"--year", "2025", "--month", "3"})));
  EXPECT_EQ(march["isMonthTenchusatsu"], true);
}

TEST(CalendarCommand, Errors) {
  // Without --month, the command fails before any chart work.
  expectUsageError(runCalendar, defaultChartAnd({"--year", "2025"}), "no month");
  expectUsageError(runCalendar, {"--year", "2025", "--month", "6"}, "no birth date");
  // Month 13 parses as an integer, so this message comes from the calendar computation, while
  // "abc" fails parseInteger; both quote the raw text.
  expectComputationError(runCalendar, defaultChartAnd({"--year", "2025", "--month", "13"}),
                         "不正な年月です: 2025-13");
  expectComputationError(runCalendar, defaultChartAnd({"--year", "abc", "--month", "6"}),
                         "不正な年月です: abc-6");
  // A year before the calendar data's range is a computation error as well.
  expectComputationError(runCalendar, defaultChartAnd({"--year", "1896", "--month", "12"}),
                         "暦データの範囲外です: 1896年（対応: 1897–2068）");
  expectComputationError(runCalendar, {"--date", "2023-02-29", "--year", "2025", "--month", "6"},
                         "2023年2月は28日までです");
}

TEST(FamilyCommand, FemaleAndMaleCharts) {
  const auto female = okOf(run(runFamily, defaultChartAnd({})));
  EXPECT_EQ(female["gender"], "female");
  EXPECT_EQ(female["presentCount"], 6);
  // For the female default chart, entry 7 is labelled 夫; the male chart below labels the same
  // entry 妻.
  EXPECT_EQ(female["entries"][0]["presence"], nlohmann::json({"year-zokan", "month-zokan"}));  // 祖父 己
  EXPECT_EQ(female["entries"][7]["label"], "夫");
  EXPECT_EQ(female["entries"][7]["kan"], 2);  // 丙

  const auto male = okOf(run(runFamily, defaultChartAnd({"--gender", "male"})));
  EXPECT_EQ(male["presentCount"], 6);
  EXPECT_EQ(male["entries"][7]["label"], "妻");
  EXPECT_EQ(male["entries"][7]["kan"], 0);  // 甲
  EXPECT_EQ(male["entries"][7]["presence"], nlohmann::json({"day-zokan"}));

  expectUsageError(runFamily, {"--gender", "male"}, "no birth date");
  // Month 13 passes parseDate's form check and is rejected by the engine.
  expectComputationError(runFamily, {"--date", "1990-13-01"}, "月は1〜12で入力してください");
}

TEST(RelationsCommand, PairAndGuest) {
  // The pair form needs no chart options at all.
  EXPECT_EQ(okOf(run(runRelations, {"--pair", "戊辰", "戊辰"})),
            nlohmann::json::parse(R"([{"kind": "律音"}, {"kind": "刑"}])"));
  const auto guest = okOf(run(runRelations, defaultChartAnd({"--guest", "丙寅"})));
  // The guest form checks the guest pillar against the default chart's pillars, giving five
  // relations.
  ASSERT_EQ(guest.size(), 5u);
  EXPECT_EQ(guest[0],
            nlohmann::json::parse(R"({"kind": "半会", "pillars": ["guest", "year"], "detail": "寅午戌の火局"})"));
  EXPECT_EQ(guest[2], nlohmann::json::parse(R"({"kind": "干合", "pillars": ["guest", "day"]})"));
}

TEST(RelationsCommand, Errors) {
  const std::vector<std::pair<std::vector<std::string_view>, const char*>> usage = {
      {defaultChartAnd({}), "neither --guest nor --pair"},
      {defaultChartAnd({"--guest", "甲子", "--pair", "甲子", "乙丑"}), "both"},
      {{"--pair", "甲丑", "戊辰"}, "a stem and branch of different parity"},
      {{"--pair", "戊辰"}, "a pair of one"},
      {defaultChartAnd({"--guest", "甲"}), "one character"},
      {defaultChartAnd({"--guest", "子甲"}), "branch before stem"},
      {{"--guest", "甲子"}, "a guest without a chart"},
  };
  for (const auto& [args, what] : usage) expectUsageError(runRelations, args, what);
  // A valid guest with an impossible birth date is a computation error.
  expectComputationError(runRelations, {"--date", "2023-02-29", "--guest", "甲子"}, "2023年2月は28日までです");
}

TEST(CompareCommand, DefaultAndGivenPartner) {
  const auto pair = okOf(run(runCompare, defaultChartAnd({})));
  // With no partner options, the partner is the default shown in the usage text: 1992-03-21 12:00,
  // male.
  EXPECT_NEAR(pair["uchuban"]["overlapRatio"].get<double>(), 0.263, 0.0005);
  EXPECT_NEAR(pair["uchuban"]["person2Area"].get<double>(), 0.681, 0.0005);
  EXPECT_EQ(pair["uchuban"]["relationshipType"], "balanced");
  EXPECT_EQ(pair["nikkanRelation"]["type"], "kangou");
  EXPECT_EQ(pair["nikkanRelation"]["detail"], "辛（金）× 丙（火）／一つに溶け合う組み合わせ");
  ASSERT_EQ(pair["ihouhoMatches"].size(), 5u);
  EXPECT_EQ(pair["ihouhoMatches"][0], nlohmann::json::parse(
      R"({"combination": "日支-日支", "type": "sanpou", "name": "害", "isHoushoukyu": true})"));

  // A partner identical to the default chart gives full overlap.
  const auto twins = okOf(run(runCompare, defaultChartAnd({"--partner-date", "1990-06-15", "--partner-time",
                                                           "12:00", "--partner-gender", "female"})));
  EXPECT_DOUBLE_EQ(twins["uchuban"]["overlapRatio"].get<double>(), 1.0);
  EXPECT_EQ(twins["uchuban"]["relationshipType"], "focused");
  EXPECT_EQ(twins["nikkanRelation"]["type"], "hiwa");
}

TEST(CompareCommand, Errors) {
  expectUsageError(runCompare, defaultChartAnd({"--partner-date", "1992/04/01"}), "partner date format");
  expectUsageError(runCompare, defaultChartAnd({"--partner-time", "25:00"}), "partner time");
  expectUsageError(runCompare, defaultChartAnd({"--partner-gender", "x"}), "partner gender");
  // Partner options alone still fail, because the main chart needs --date.
  expectUsageError(runCompare, {"--partner-date", "1992-03-21"}, "no birth date");
  // An impossible partner day fails in the engine with exit status 1, whereas a malformed partner
  // date above is a usage error.
  expectComputationError(runCompare, defaultChartAnd({"--partner-date", "1992-04-31"}), "1992年4月は30日までです");
  // A partner date before the calendar data's range is also a computation error.
  expectComputationError(runCompare, defaultChartAnd({"--partner-date", "1890-01-01"}),
                         "暦データの範囲外です: 1890-1-1");
  expectComputationError(runCompare, {"--date", "2023-02-29"}, "2023年2月は28日までです");
}

}  // namespace
}  // namespace vespera::cli
