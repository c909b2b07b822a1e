/*
 * Implements the chart and family subcommands, plus the clock-based start year for year-fortune
 * rows. Both commands parse only the shared chart options, build a ChartRequest and print JSON
 * through printResult. chart prints computeBundle's result whether it succeeded or failed. family
 * goes through computeChart and derives family stems from the chart's pillars and gender.
 */
#include <ctime>
#include <ostream>

#include "commands.hpp"
#include "options.hpp"
#include "vespera/family.hpp"
#include "vespera/serialize.hpp"

namespace vespera::cli {

int nenunStartYearFromClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, and the extra -1 gives last year: a local clock in 2025 yields 2024.
  return local.tm_year + 1900 - 1;
}

int runChart(Args args, std::ostream& out, std::ostream& err) {
  const auto options = parseOptions(args, {});
  if (const auto* e = std::get_if<UsageError>(&options)) return usageError(err, e->message);
  const auto request = chartRequest(std::get<ParsedOptions>(options));
  if (const auto* e = std::get_if<UsageError>(&request)) return usageError(err, e->message);

  const ChartRequest& chart = std::get<ChartRequest>(request);
  // The bundle result is printed as it is, so an engine error appears as {"error": …} with exit
  // status 1.
  return printResult(out, toJson(computeBundle(chart.input, chart.schoolId, chart.overrides, chart.tone,
                                               nenunStartYearFromClock())));
}

int runFamily(Args args, std::ostream& out, std::ostream& err) {
  const auto options = parseOptions(args, {});
  if (const auto* e = std::get_if<UsageError>(&options)) return usageError(err, e->message);
  const auto request = chartRequest(std::get<ParsedOptions>(options));
  if (const auto* e = std::get_if<UsageError>(&request)) return usageError(err, e->message);

  const ChartOrStatus chart = computeChart(std::get<ChartRequest>(request), out);
  // computeChart has already printed the error JSON, so only its status is passed on.
  if (!chart.bundle) return chart.status;
  const Meishiki& m = chart.bundle->meishiki;
  return printResult(out, Json{{"ok", toJson(familyStems(m.insen, m.input.gender))}});
}

}  // namespace vespera::cli
