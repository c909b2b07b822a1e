#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "birth_fields.hpp"
#include "commands.hpp"

namespace vespera::cli {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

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
  EXPECT_EQ(m["koyomi"]["governingSekki"]["name"], "芒種");
  EXPECT_EQ(m["koyomi"]["daysFromSetsuiri"], 9);
  EXPECT_EQ(m["input"]["name"], "山田");

  const Outcome shugakuin = chart({"--date", "1990-06-15", "--time", "12:00", "--school", "shugakuin"});
  ASSERT_EQ(shugakuin.status, kExitOk);
  EXPECT_EQ(nlohmann::json::parse(shugakuin.out)["ok"]["meishiki"]["koyomi"]["daysFromSetsuiri"], 10);
}

TEST(ChartCommand, WithoutTimeTheBirthTimeIsUnknown) {
  const Outcome run = chart({"--date", "1984-02-05"});
  ASSERT_EQ(run.status, kExitOk);
  const auto m = nlohmann::json::parse(run.out)["ok"]["meishiki"];
  EXPECT_TRUE(m["input"]["time"].is_null());
  EXPECT_EQ(m["warnings"].size(), 1u);
}

TEST(ChartCommand, ComputationErrorsExitOne) {
  const Outcome run = chart({"--date", "2023-02-29"});
  EXPECT_EQ(run.status, kExitComputationError);
  EXPECT_EQ(nlohmann::json::parse(run.out), nlohmann::json({{"error", "2023年2月は28日までです"}}));
  EXPECT_EQ(chart({"--date", "1990-06-15", "--school", "x"}).status, kExitComputationError);
}

TEST(ChartCommand, BadArgumentsExitTwoWithUsage) {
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
    EXPECT_EQ(run.status, kExitUsage) << (args.empty() ? "" : args.back());
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("使い方:"), std::string::npos);
  }
}

TEST(BatchCommand, OneResultPerLineInOrder) {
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
  EXPECT_EQ(results[6]["error"], "未知の流派です: x");
  EXPECT_EQ(results[7]["ok"]["meishiki"]["input"]["gender"], "male");
  EXPECT_TRUE(results[7]["ok"]["meishiki"]["input"]["time"].is_null());
}

TEST(BatchCommand, AllChartsExitZero) {
  std::istringstream in(R"({"date": "2000-01-01", "time": "00:00"})" "\n");
  std::ostringstream out;
  EXPECT_EQ(runBatch(in, out), kExitOk);
}

TEST(BirthFields, DateAndTimeForms) {
  EXPECT_EQ(parseDate("1990-06-15"), (CivilDate{1990, 6, 15}));
  EXPECT_EQ(parseDate("1990-6-5"), (CivilDate{1990, 6, 5}));
  for (const char* bad : {"", "1990-06", "1990-06-15-1", "19900-01-01", "1990-0a-01", "-1990-01-01", "1990--01"})
    EXPECT_FALSE(parseDate(bad).has_value()) << bad;
  EXPECT_EQ(parseTime("00:00"), (TimeOfDay{0, 0}));
  EXPECT_EQ(parseTime("7:05"), (TimeOfDay{7, 5}));
  EXPECT_EQ(parseTime("23:59"), (TimeOfDay{23, 59}));
  for (const char* bad : {"", "24:00", "12:60", "12", "12:5", "+1:00", "12:00:00"})
    EXPECT_FALSE(parseTime(bad).has_value()) << bad;
}

}  // namespace
}  // namespace vespera::cli
