/*
 * Declares the subcommand entry points, the exit statuses they share and the usage text printed
 * with every argument error. Every runner except batch takes the arguments after its name plus an
 * output stream and an error stream, and returns one of the three statuses. Batch reads an input
 * stream instead. main chooses which of these functions to call by the first argument.
 */
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace vespera::cli {

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
// Returned when the printed JSON has no "ok" key, which includes any failed line in a batch.
inline constexpr int kExitComputationError = 1;
// Returned for unknown, missing, repeated or malformed arguments; usageError writes the message
// and kUsage to the error stream.
inline constexpr int kExitUsage = 2;

// The tests detect a usage error by finding "使い方:" in the error stream, so that prefix has to
// stay.
inline constexpr std::string_view kUsage =
    "使い方: vespera-cli <コマンド> [命式の指定] [コマンドのオプション]\n"
    "  命式の指定: --date YYYY-MM-DD [--time HH:MM] [--gender female|male]"
    " [--school takao-standard|shugakuin] [--name 名前]\n"
    "             [--texts 鑑定文.json] [--tone standard|assertive|gentle] [--dictionary 辞書.json]\n"
    "  chart                                     命式一式（大運・年運・宇宙盤を含む）\n"
    "  fortune --years 年 --count 件数           年運\n"
    "  fortune --months 年 --from 月 --count 件数 月運\n"
    "  fortune --days YYYY-MM-DD --count 件数    日運\n"
    "  calendar --year 年 --month 月             月の暦\n"
    "  family                                    十二親干法\n"
    "  relations --guest 干支                    命式に対する干支の位相法\n"
    "  relations --pair 干支 干支                二柱の位相法（命式の指定は不要）\n"
    "  compare [--partner-date YYYY-MM-DD] [--partner-time HH:MM] [--partner-gender female|male]\n"
    "                                            相性（相手の既定は 1992-03-21 12:00 男性）\n"
    "  fortune-item --module ID [--today YYYY-MM-DD] [--age-mode man-nenrei|setsuiri|kazoedoshi]"
    " [--labels 用語.json]\n"
    "                                            総合診断の1項目\n"
    "  batch < 入力.jsonl                        1行に1件: {\"date\":\"1990-06-15\",\"time\":\"12:00\","
    "\"gender\":\"female\",\"name\":\"\",\"school\":\"takao-standard\"}\n";

// The first civil year of the year-fortune rows: the year before today.
int nenunStartYearFromClock();

using Args = std::span<const std::string_view>;

// Each runner gets only the arguments after its subcommand name.
int runChart(Args args, std::ostream& out, std::ostream& err);
int runFortune(Args args, std::ostream& out, std::ostream& err);
int runCalendar(Args args, std::ostream& out, std::ostream& err);
int runFamily(Args args, std::ostream& out, std::ostream& err);
int runRelations(Args args, std::ostream& out, std::ostream& err);
int runCompare(Args args, std::ostream& out, std::ostream& err);
int runFortuneItem(Args args, std::ostream& out, std::ostream& err);
// Writes one JSON line per non-blank input line and has no error stream, because all failures go
// into the output lines.
int runBatch(std::istream& in, std::ostream& out);

}  // namespace vespera::cli
