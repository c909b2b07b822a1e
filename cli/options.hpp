#pragma once
// Command-line options shared by the subcommands: the birth of the chart plus each command's own.

#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "vespera/bundle.hpp"
#include "vespera/chart_input.hpp"
#include "vespera/kanshi.hpp"

namespace vespera::cli {

struct OptionSpec {
  std::string_view name;
  int arity = 1;
};

using ParsedOptions = std::map<std::string, std::vector<std::string>, std::less<>>;

// Every subcommand accepts these; they describe the chart the command reads against.
inline constexpr OptionSpec kChartOptions[] = {
    {"--date", 1}, {"--time", 1},  {"--gender", 1},     {"--school", 1},
    {"--name", 1}, {"--tone", 1},  {"--dictionary", 1}, {"--texts", 1}};

struct UsageError {
  std::string message;
};

std::variant<ParsedOptions, UsageError> parseOptions(std::span<const std::string_view> args,
                                                     std::span<const OptionSpec> extra);

struct ChartRequest {
  ChartInput input;
  std::string schoolId;
  TextOverrides overrides;
  Tone tone = Tone::standard;
};

// Reads the chart options; the date is required. A --texts document is installed here, and a
// document that cannot be installed is reported as a usage error with the reader's message.
std::variant<ChartRequest, UsageError> chartRequest(const ParsedOptions& options);

// Whole file as text, or nothing when it cannot be read.
std::optional<std::string> readFile(std::string_view path);

// The first value of an option, if given.
std::optional<std::string_view> value(const ParsedOptions& options, std::string_view name, std::size_t i = 0);

std::optional<int> parseInteger(std::string_view text);
// "甲子" → its pillar.
std::optional<Pillar> parsePillar(std::string_view text);

int usageError(std::ostream& err, std::string_view message);
// Prints {"ok": …} or {"error": …} and returns the matching exit status.
int printResult(std::ostream& out, const nlohmann::ordered_json& result);

// The chart a command reads against, or the error JSON already printed (with its status).
struct ChartOrStatus {
  std::optional<ChartBundle> bundle;
  int status = 0;
};
ChartOrStatus computeChart(const ChartRequest& request, std::ostream& out);

}  // namespace vespera::cli
