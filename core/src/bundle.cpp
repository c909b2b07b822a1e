/*
 * Builds the full chart bundle for one birth under one school. Table soundness, the school id and
 * the birth date are checked first, and each failure comes back as error text rather than an
 * exception. The meishiki, daiun, twelve year rows and uchuban geometry are then computed in that
 * order, each from the meishiki. Any exception raised during the calculation is caught and
 * returned as the error message.
 */
#include "vespera/bundle.hpp"

#include <exception>

#include "vespera/calendar.hpp"
#include "vespera/jst.hpp"
#include "vespera/table_checks.hpp"

namespace vespera {
namespace {

// Passed as the row count to yearFortuneRows, counting from nenunStartYear.
constexpr int kNenunYears = 12;

}  // namespace

// The month is checked first so daysInMonth is only asked about months 1–12; the year is not
// range-checked here. If daysInMonth gives 28 for 2023-02, day 29 returns "2023年2月は28日までです".
std::optional<std::string> birthDateError(const CivilDate& date) {
  if (date.month < 1 || date.month > 12) return std::string("月は1〜12で入力してください");
  const int lastDay = daysInMonth(date.year, date.month);
  if (date.day < 1 || date.day > lastDay)
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月は" +
           std::to_string(lastDay) + "日までです";
  return std::nullopt;
}

BundleResult computeBundle(const ChartInput& input, std::string_view schoolId,
                           const TextOverrides& textOverrides, Tone tone,
                           int nenunStartYear) {
  // A table failure blocks every bundle, before the school or date is looked at.
  if (const auto& tablesError = engineTablesError()) return {.bundle = {}, .error = *tablesError};

  const School* school = findSchool(schoolId);
  if (!school) return {.bundle = {}, .error = "未知の流派です: " + std::string(schoolId)};
  if (auto dateError = birthDateError(input.date)) return {.bundle = {}, .error = std::move(dateError)};

  try {
    // The first call builds the index from the solar-term document and may throw EngineError;
    // being inside the try, that becomes the returned message.
    const CalendarIndex& index = calendarIndex();
    Meishiki meishiki = computeMeishiki(input, *school, index,
                                        ComputeOptions{.textOverrides = textOverrides, .tone = tone});
    Daiun daiun = computeDaiun(meishiki, *school, index);
    std::vector<FortuneRow> nenun = yearFortuneRows(meishiki, nenunStartYear, kNenunYears);
    // Taken from meishiki before it is moved into the bundle below, so the pillars are still valid
    // here.
    UchubanGeometry uchuban = uchubanGeometry(meishiki.insen.pillars);
    return {.bundle = ChartBundle{.meishiki = std::move(meishiki),
                                  .daiun = std::move(daiun),
                                  .nenun = std::move(nenun),
                                  .uchuban = uchuban},
            .error = {}};
  } catch (const std::exception& failure) {
    // An exception with an empty what() would leave a blank error, so the generic text is used
    // instead.
    const std::string message = failure.what();
    return {.bundle = {}, .error = message.empty() ? "計算中に不明なエラーが発生しました" : message};
  } catch (...) {
    // Exceptions not derived from std::exception still yield an error result instead of escaping.
    return {.bundle = {}, .error = "計算中に不明なエラーが発生しました"};
  }
}

}  // namespace vespera
