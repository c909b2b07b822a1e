/*
 * Implements the relations subcommand, which reports pillar relations either between two given
 * pillars (--pair) or between one guest pillar and the pillars of a computed chart (--guest).
 * Pillars are parsed with parsePillar, and a bad pillar is a usage error that quotes the first
 * value that failed. Only the guest form needs the chart options.
 */
#include <ostream>

#include "commands.hpp"
#include "options.hpp"
#include "vespera/isohou.hpp"
#include "vespera/serialize.hpp"

namespace vespera::cli {
namespace {

// --pair takes two values, which parseOptions stores under one key at indices 0 and 1.
constexpr OptionSpec kRelationOptions[] = {{"--guest", 1}, {"--pair", 2}};
constexpr std::string_view kPillarFormat = "干支は 甲子 のように十干と十二支の二文字で指定してください: ";

}  // namespace

int runRelations(Args args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseOptions(args, kRelationOptions);
  if (const auto* e = std::get_if<UsageError>(&parsed)) return usageError(err, e->message);
  const auto& options = std::get<ParsedOptions>(parsed);
  // Equal presence means both options or neither were given, and either case is a usage error.
  if (options.contains("--guest") == options.contains("--pair"))
    return usageError(err, "--guest か --pair のどちらか一方を指定してください");

  // The pair branch returns before chartRequest, so --date is not required here.
  if (options.contains("--pair")) {
    const auto a = parsePillar(*value(options, "--pair", 0)), b = parsePillar(*value(options, "--pair", 1));
    if (!a || !b)
      return usageError(err, std::string(kPillarFormat) + std::string(*value(options, "--pair", a ? 1 : 0)));
    return printResult(out, Json{{"ok", toJsonList(pairRelations(*a, *b))}});
  }

  // The guest is parsed before the chart options, so a bad guest is reported even when --date is
  // missing.
  const auto guest = parsePillar(*value(options, "--guest"));
  if (!guest) return usageError(err, std::string(kPillarFormat) + std::string(*value(options, "--guest")));
  const auto request = chartRequest(options);
  if (const auto* e = std::get_if<UsageError>(&request)) return usageError(err, e->message);
  const ChartOrStatus chart = computeChart(std::get<ChartRequest>(request), out);
  if (!chart.bundle) return chart.status;
  return printResult(out, Json{{"ok", toJsonList(guestRelations(chart.bundle->meishiki.insen, *guest))}});
}

}  // namespace vespera::cli
