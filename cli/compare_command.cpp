/*
 * Implements the compare subcommand, which scores compatibility between the chart built from the
 * shared options and a partner chart. The partner starts from defaultPartnerInput, and each
 * --partner option replaces one field. The main chart is computed first through computeChart. The
 * partner is then computed with the same school, and compareCharts reads both sets of pillars
 * together with the request's dictionary overrides.
 */
#include <ostream>

#include "birth_fields.hpp"
#include "commands.hpp"
#include "options.hpp"
#include "vespera/calendar.hpp"
#include "vespera/compatibility.hpp"
#include "vespera/serialize.hpp"

namespace vespera::cli {
namespace {

constexpr OptionSpec kCompareOptions[] = {{"--partner-date", 1}, {"--partner-time", 1}, {"--partner-gender", 1}};

}  // namespace

int runCompare(Args args, std::ostream& out, std::ostream& err) {
  // Accepts the shared chart options plus the three partner options; each may appear at most once.
  const auto parsed = parseOptions(args, kCompareOptions);
  if (const auto* e = std::get_if<UsageError>(&parsed)) return usageError(err, e->message);
  const auto& options = std::get<ParsedOptions>(parsed);
  const auto request = chartRequest(options);
  if (const auto* e = std::get_if<UsageError>(&request)) return usageError(err, e->message);

  ChartInput partner = defaultPartnerInput();
  // Partner options are validated before the main chart is computed, so a malformed partner value
  // is a usage error even when the main date is also bad.
  if (const auto date = value(options, "--partner-date")) {
    const auto parsedDate = parseDate(*date);
    if (!parsedDate) return usageError(err, "--partner-date は YYYY-MM-DD の形式で指定してください");
    partner.date = *parsedDate;
    partner.time.reset();  // a partner given by date alone has an unknown birth time
  }
  // --partner-time is read after --partner-date whatever the command-line order, so giving both
  // keeps the given time rather than the reset one.
  if (const auto time = value(options, "--partner-time")) {
    const auto parsedTime = parseTime(*time);
    if (!parsedTime) return usageError(err, std::string(kTimeFormatMessage) + ": " + std::string(*time));
    partner.time = *parsedTime;
  }
  if (const auto gender = value(options, "--partner-gender")) {
    const auto parsedGender = parseGender(*gender);
    if (!parsedGender) return usageError(err, std::string(kGenderMessage) + ": " + std::string(*gender));
    partner.gender = *parsedGender;
  }

  const ChartOrStatus chart = computeChart(std::get<ChartRequest>(request), out);
  if (!chart.bundle) return chart.status;
  // The partner chart uses the school the main chart was computed with.
  const School* school = findSchool(chart.bundle->meishiki.schoolId);
  const PartnerChartResult partnerChart = computePartnerChart(partner, *school, calendarIndex());
  // The partner date is only form-checked above, so a date such as 1992-04-31 fails here and
  // prints {"error": …} with exit status 1.
  if (!partnerChart.meishiki) return printResult(out, Json{{"error", *partnerChart.error}});

  const CompatibilityResult result =
      compareCharts(chart.bundle->meishiki.insen.pillars, partnerChart.meishiki->insen.pillars,
                    std::get<ChartRequest>(request).overrides);
  return printResult(out, Json{{"ok", toJson(result)}});
}

}  // namespace vespera::cli
