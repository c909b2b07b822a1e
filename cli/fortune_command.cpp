/*
 * Implements the fortune subcommand, which lists year, month or day fortune rows for a chart, and
 * the calendar subcommand, which builds one month's calendar. runFortune checks every option
 * before the chart is computed. It then picks a row generator, a captureless lambda that re-reads
 * its already-checked option, and resolves the row count last. runCalendar computes the chart
 * first and validates the year and month afterwards, so those failures print JSON errors with exit
 * status 1 instead of usage errors.
 */
#include <ostream>

#include "birth_fields.hpp"
#include "commands.hpp"
#include "options.hpp"
#include "vespera/error.hpp"
#include "vespera/jst.hpp"
#include "vespera/fortune.hpp"
#include "vespera/month_calendar.hpp"
#include "vespera/serialize.hpp"

namespace vespera::cli {
namespace {

// Upper limit for --count: 1200 is accepted and 1201 is a usage error.
constexpr int kMaxRows = 1200;

constexpr OptionSpec kFortuneOptions[] = {
    {"--years", 1}, {"--months", 1}, {"--from", 1}, {"--days", 1}, {"--count", 1}};
constexpr OptionSpec kCalendarOptions[] = {{"--year", 1}, {"--month", 1}};

// Returns fallback when --count is absent; otherwise the value must be an integer from 1 to
// kMaxRows.
std::variant<int, UsageError> countOf(const ParsedOptions& options, int fallback) {
  const auto text = value(options, "--count");
  if (!text) return fallback;
  const auto count = parseInteger(*text);
  if (!count || *count < 1 || *count > kMaxRows)
    return UsageError{"--count は 1〜" + std::to_string(kMaxRows) + " の整数で指定してください"};
  return *count;
}

}  // namespace

int runFortune(Args args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseOptions(args, kFortuneOptions);
  if (const auto* e = std::get_if<UsageError>(&parsed)) return usageError(err, e->message);
  const auto& options = std::get<ParsedOptions>(parsed);
  // The bools add up as 0 or 1 each, so giving no kind or two kinds makes kinds differ from 1.
  const int kinds = options.contains("--years") + options.contains("--months") + options.contains("--days");
  if (kinds != 1) return usageError(err, "--years・--months・--days のどれか一つを指定してください");
  if (options.contains("--from") && !options.contains("--months"))
    return usageError(err, "--from は --months と一緒に指定します");

  const auto request = chartRequest(options);
  if (const auto* e = std::get_if<UsageError>(&request)) return usageError(err, e->message);

  // A captureless lambda converts to this plain function pointer. Each generator parses its option
  // again from o and dereferences the result without a check, which relies on the validation done
  // just before it is assigned.
  std::vector<FortuneRow> (*rowsOf)(const Meishiki&, const ParsedOptions&, int) = nullptr;
  int defaultCount = 12;
  if (const auto years = value(options, "--years")) {
    if (!parseInteger(*years)) return usageError(err, "--years は年を整数で指定してください");
    rowsOf = [](const Meishiki& m, const ParsedOptions& o, int count) {
      return yearFortuneRows(m, *parseInteger(*value(o, "--years")), count);
    };
  } else if (const auto months = value(options, "--months")) {
    // --from defaults to "1" (January). Using it with another kind was already rejected above.
    const auto from = parseInteger(value(options, "--from").value_or("1"));
    if (!parseInteger(*months)) return usageError(err, "--months は年を整数で指定してください");
    if (!from || *from < 1 || *from > 12) return usageError(err, "--from は 1〜12 の月で指定してください");
    rowsOf = [](const Meishiki& m, const ParsedOptions& o, int count) {
      return monthFortuneRows(m, *parseInteger(*value(o, "--months")),
                              *parseInteger(value(o, "--from").value_or("1")), count);
    };
  } else {
    const auto date = parseDate(*value(options, "--days"));
    // parseDate checks only the form, so the month and day range is checked here against
    // daysInMonth: 2023-02-29 fails because February 2023 has 28 days.
    if (!date || date->month < 1 || date->month > 12 || date->day < 1 ||
        date->day > daysInMonth(date->year, date->month))
      return usageError(err, "--days は実在する日付を YYYY-MM-DD の形式で指定してください");
    // Day rows default to seven; year and month rows keep twelve.
    defaultCount = 7;
    rowsOf = [](const Meishiki& m, const ParsedOptions& o, int count) {
      const CivilDate d = *parseDate(*value(o, "--days"));
      return dayFortuneRows(m, d.year, d.month, d.day, count);
    };
  }
  // The count is checked after the kind, so when both are bad, the kind's message is the one
  // reported.
  const auto count = countOf(options, defaultCount);
  if (const auto* e = std::get_if<UsageError>(&count)) return usageError(err, e->message);

  // The chart is computed only after all option checks pass, so a bad birth date is reported only
  // when the fortune options are valid.
  const ChartOrStatus chart = computeChart(std::get<ChartRequest>(request), out);
  if (!chart.bundle) return chart.status;
  return printResult(out, Json{{"ok", toJsonList(rowsOf(chart.bundle->meishiki, options, std::get<int>(count)))}});
}

int runCalendar(Args args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseOptions(args, kCalendarOptions);
  if (const auto* e = std::get_if<UsageError>(&parsed)) return usageError(err, e->message);
  const auto& options = std::get<ParsedOptions>(parsed);
  const auto yearText = value(options, "--year"), monthText = value(options, "--month");
  // A missing year or month is a usage error and is found before any chart work.
  if (!yearText || !monthText) return usageError(err, "--year と --month を指定してください");

  const auto request = chartRequest(options);
  if (const auto* e = std::get_if<UsageError>(&request)) return usageError(err, e->message);
  const ChartOrStatus chart = computeChart(std::get<ChartRequest>(request), out);
  if (!chart.bundle) return chart.status;

  // Only the integer form is checked here. A value such as month 13 goes on to monthCalendar, and
  // the EngineError it throws is printed below as the error.
  const auto year = parseInteger(*yearText), month = parseInteger(*monthText);
  if (!year || !month)
    return printResult(out, Json{{"error", "不正な年月です: " + std::string(*yearText) + "-" + std::string(*monthText)}});
  try {
    return printResult(out, Json{{"ok", toJson(monthCalendar(*year, *month, chart.bundle->meishiki))}});
  } catch (const EngineError& failure) {
    return printResult(out, Json{{"error", failure.what()}});
  }
}

}  // namespace vespera::cli
