/*
 * Provides the option handling the subcommands share. parseOptions turns the argument list into a
 * map from option name to its values, checked against the chart options plus the command's extra
 * specs. chartRequest turns that map into a ChartRequest and loads any text or dictionary file.
 * computeChart runs the engine and either returns the bundle or prints the error. printResult and
 * usageError fix the output form and the exit status, and the small parsers convert single values.
 */
#include "options.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

#include "birth_fields.hpp"
#include "commands.hpp"
#include "vespera/serialize.hpp"
#include "vespera/symbols.hpp"
#include "vespera/texts.hpp"

namespace vespera::cli {

std::variant<ParsedOptions, UsageError> parseOptions(std::span<const std::string_view> args,
                                                     std::span<const OptionSpec> extra) {
  ParsedOptions parsed;
  // There are no positional arguments: every argument at position i must be a known option name,
  // so a stray value is reported as an unknown option.
  for (std::size_t i = 0; i < args.size();) {
    const std::string_view name = args[i];
    const OptionSpec* spec = nullptr;
    // The extra specs are scanned after the chart options, and a later match overwrites spec, so
    // an extra spec with the same name wins.
    for (const std::span<const OptionSpec> list : {std::span<const OptionSpec>(kChartOptions), extra})
      for (const OptionSpec& candidate : list)
        if (candidate.name == name) spec = &candidate;
    if (!spec) return UsageError{"不明なオプションです: " + std::string(name)};
    // Requires arity values after the name. For "--pair 戊辰" (arity 2), i = 0 and 0 + 2 >= 2, so
    // the option is reported as missing a value.
    if (i + spec->arity >= args.size())
      return UsageError{std::string(name) + " に値がありません"};
    // Repeating an option is an error, not an override.
    if (parsed.contains(name)) return UsageError{std::string(name) + " が二度指定されています"};
    auto& values = parsed[std::string(name)];
    for (int k = 1; k <= spec->arity; ++k) values.emplace_back(args[i + k]);
    i += 1 + spec->arity;
  }
  return parsed;
}

// Returns nothing when the option is absent or has no value at index i.
std::optional<std::string_view> value(const ParsedOptions& options, std::string_view name, std::size_t i) {
  const auto found = options.find(name);
  if (found == options.end() || i >= found->second.size()) return std::nullopt;
  return found->second[i];
}

std::variant<ChartRequest, UsageError> chartRequest(const ParsedOptions& options) {
  // Defaults are an unknown time, female, an empty name, the default school, no overrides and the
  // standard tone.
  ChartRequest request{.input = {.date = {}, .time = std::nullopt, .gender = Gender::female, .name = ""},
                       .schoolId = std::string(kDefaultSchoolId),
                       .overrides = {},
                       .tone = Tone::standard};
  const auto date = value(options, "--date");
  if (!date) return UsageError{"--date は必須です"};
  const auto parsedDate = parseDate(*date);
  if (!parsedDate) return UsageError{"--date は YYYY-MM-DD の形式で指定してください: " + std::string(*date)};
  request.input.date = *parsedDate;
  if (const auto time = value(options, "--time")) {
    const auto parsedTime = parseTime(*time);
    if (!parsedTime) return UsageError{std::string(kTimeFormatMessage) + ": " + std::string(*time)};
    request.input.time = *parsedTime;
  }
  if (const auto gender = value(options, "--gender")) {
    const auto parsedGender = parseGender(*gender);
    if (!parsedGender) return UsageError{std::string(kGenderMessage) + ": " + std::string(*gender)};
    request.input.gender = *parsedGender;
  }
  // The school id is not checked here; an unknown id such as "x" fails later in computeBundle as a
  // computation error with exit status 1.
  if (const auto school = value(options, "--school")) request.schoolId = *school;
  if (const auto name = value(options, "--name")) request.input.name = *name;
  if (const auto tone = value(options, "--tone")) {
    const auto parsedTone = parseTone(*tone);
    if (!parsedTone) return UsageError{"--tone は standard・assertive・gentle のいずれかで指定してください"};
    request.tone = *parsedTone;
  }
  if (const auto path = value(options, "--texts")) {
    const auto text = readFile(*path);
    if (!text) return UsageError{"鑑定文ファイルを読み込めません: " + std::string(*path)};
    // A message returned by installTexts becomes the usage error unchanged.
    if (const auto error = installTexts(*text)) return UsageError{*error};
  }
  if (const auto path = value(options, "--dictionary")) {
    const auto text = readFile(*path);
    if (!text) return UsageError{"辞書ファイルを読み込めません: " + std::string(*path)};
    const auto dictionary = nlohmann::json::parse(*text, nullptr, false);
    if (dictionary.is_discarded() || !dictionary.is_object())
      return UsageError{"辞書ファイルは「id → 段落の配列」の JSON オブジェクトで指定してください"};
    // Each key must map to an array of strings, and one non-string element rejects the whole file.
    for (const auto& [id, paragraphs] : dictionary.items()) {
      if (!paragraphs.is_array()) return UsageError{"辞書の " + id + " は段落（文字列）の配列で指定してください"};
      Paragraphs list;
      for (const auto& paragraph : paragraphs) {
        if (!paragraph.is_string()) return UsageError{"辞書の " + id + " は段落（文字列）の配列で指定してください"};
        list.push_back(paragraph.get<std::string>());
      }
      request.overrides[id] = std::move(list);
    }
  }
  return request;
}

std::optional<std::string> readFile(std::string_view path) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened fails at once, and a
  // read failure is caught by bad() after copying.
  std::ifstream in{std::string(path), std::ios::binary};
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

std::optional<int> parseInteger(std::string_view text) {
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Empty text, a leading '+', trailing characters or an out-of-range value all give nothing. A
  // leading '-' is accepted, so negative numbers parse.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<Pillar> parsePillar(std::string_view text) {
  // Expects exactly two characters of three UTF-8 bytes each, stem first and then branch, so "子甲"
  // and a single "甲" are both rejected.
  constexpr std::size_t kCharBytes = 3;  // one CJK character in UTF-8
  if (text.size() != 2 * kCharBytes) return std::nullopt;
  const auto stem = stemIndexOf(text.substr(0, kCharBytes));
  const auto branch = branchIndexOf(text.substr(kCharBytes));
  if (!stem || !branch) return std::nullopt;
  // pairIndex gives nothing for a stem and branch that do not form a pair, such as 甲丑.
  const auto index = pairIndex(*stem, *branch);
  if (!index) return std::nullopt;
  return kanshiFromIndex(*index);
}

int usageError(std::ostream& err, std::string_view message) {
  err << "vespera-cli: " << message << "\n" << kUsage;
  return kExitUsage;
}

int printResult(std::ostream& out, const nlohmann::ordered_json& result) {
  // Indented by two spaces; invalid UTF-8 is replaced rather than making dump throw.
  out << result.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  // The exit status follows the top-level key: "ok" gives 0, and anything else gives 1.
  return result.contains("ok") ? kExitOk : kExitComputationError;
}

ChartOrStatus computeChart(const ChartRequest& request, std::ostream& out) {
  BundleResult result =
      computeBundle(request.input, request.schoolId, request.overrides, request.tone, nenunStartYearFromClock());
  // Nothing is printed on success; the caller prints its own result.
  if (result.bundle) return {.bundle = std::move(result.bundle), .status = kExitOk};
  // On failure the error JSON is printed here and its status returned, so callers only need to
  // return chart.status.
  return {.bundle = std::nullopt, .status = printResult(out, toJson(result))};
}

}  // namespace vespera::cli
