/*
 * Implements the fortune-item subcommand, which resolves one diagnostic module against a chart. It
 * checks the module id, the optional reference date, the age display mode and the label file, in
 * that order, before the chart is built. The chart, major-fortune and year-fortune parts of the
 * bundle are then passed by pointer in a FortuneContext, together with those settings, to
 * resolveFortuneItem.
 */
#include <ctime>
#include <ostream>

#include "birth_fields.hpp"
#include "commands.hpp"
#include "options.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/jst.hpp"
#include "vespera/serialize.hpp"

namespace vespera::cli {
namespace {

constexpr OptionSpec kItemOptions[] = {{"--module", 1}, {"--today", 1}, {"--age-mode", 1}, {"--labels", 1}};

// Gives the local calendar date; tm_mon is zero-based and tm_year counts from 1900, hence the +1
// and +1900.
CivilDate todayFromClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday};
}

}  // namespace

int runFortuneItem(Args args, std::ostream& out, std::ostream& err) {
  const auto parsed = parseOptions(args, kItemOptions);
  if (const auto* e = std::get_if<UsageError>(&parsed)) return usageError(err, e->message);
  const auto& options = std::get<ParsedOptions>(parsed);

  const auto moduleId = value(options, "--module");
  // When the module is missing or unknown, the message lists every id in kFortuneModules joined
  // with "・", so it stays in step with the table.
  if (!moduleId || !findFortuneModule(*moduleId)) {
    std::string ids;
    for (const FortuneModuleInfo& module : kFortuneModules) ids += (ids.empty() ? "" : "・") + std::string(module.id);
    return usageError(err, "--module は次のいずれかで指定してください: " + ids);
  }
  // The clock date is used unless --today replaces it.
  CivilDate today = todayFromClock();
  if (const auto text = value(options, "--today")) {
    const auto date = parseDate(*text);
    // Uses the same real-date check as fortune --days, because parseDate checks only the form.
    if (!date || date->month < 1 || date->month > 12 || date->day < 1 || date->day > daysInMonth(date->year, date->month))
      return usageError(err, "--today は実在する日付を YYYY-MM-DD の形式で指定してください");
    today = *date;
  }
  // Stays unset when --age-mode is absent and is passed to the context unset.
  std::optional<AgeDisplayMode> ageMode;
  if (const auto text = value(options, "--age-mode")) {
    ageMode = parseAgeDisplayMode(*text);
    if (!ageMode) return usageError(err, "--age-mode は man-nenrei・setsuiri・kazoedoshi のいずれかで指定してください");
  }
  LabelOverrides labels;
  if (const auto path = value(options, "--labels")) {
    const auto text = readFile(*path);
    if (!text) return usageError(err, "用語ファイルを読み込めません: " + std::string(*path));
    // ordered_json keeps the keys in file order, so labels are added in that order; every value
    // must be a string.
    const auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
      return usageError(err, "用語ファイルは「用語キー → 表示名」の JSON オブジェクトで指定してください");
    for (const auto& [key, label] : json.items()) {
      if (!label.is_string()) return usageError(err, "用語 " + key + " の表示名は文字列で指定してください");
      labels.emplace_back(key, label.get<std::string>());
    }
  }

  const auto request = chartRequest(options);
  if (const auto* e = std::get_if<UsageError>(&request)) return usageError(err, e->message);
  const ChartOrStatus chart = computeChart(std::get<ChartRequest>(request), out);
  if (!chart.bundle) return chart.status;

  // The pointers refer into chart.bundle, which lives until the function returns and so outlasts
  // the resolveFortuneItem call.
  const FortuneContext context{.meishiki = &chart.bundle->meishiki,
                               .daiun = &chart.bundle->daiun,
                               .nenun = &chart.bundle->nenun,
                               .ageDisplayMode = ageMode,
                               .today = today};
  // Custom texts are always empty here; from the command line, only the tone and the label
  // replacements reach the module.
  const ResolvedFortuneItem item = resolveFortuneItem(*moduleId, &context, CustomTexts{},
                                                      std::get<ChartRequest>(request).tone,
                                                      buildReplacementPairs(labels));
  return printResult(out, Json{{"ok", toJson(item)}});
}

}  // namespace vespera::cli
