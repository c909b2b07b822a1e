#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace vespera::cli {

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitComputationError = 1;
inline constexpr int kExitUsage = 2;

inline constexpr std::string_view kUsage =
    "使い方: vespera-cli chart --date YYYY-MM-DD [--time HH:MM] [--gender female|male] "
    "[--school takao-standard|shugakuin] [--name 名前]\n"
    "        vespera-cli batch < 入力.jsonl  (1行に1件: {\"date\":\"1990-06-15\",\"time\":\"12:00\","
    "\"gender\":\"female\",\"name\":\"\",\"school\":\"takao-standard\"})\n";

// The first civil year of the year-fortune rows: the year before today.
int nenunStartYearFromClock();

int runChart(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int runBatch(std::istream& in, std::ostream& out);

}  // namespace vespera::cli
