/*
 * Builds the daiun periods of a chart. The direction comes from the year stem's parity and the
 * gender. The start age comes from the time between the birth instant and the nearest calendar
 * point in that direction, at three days per year. Each ten-year period then steps the month
 * kanshi one place forward or back and carries its stars and its relations to the chart's pillars.
 * The first period and the day pillar set the kake flags, and the first void period decides the
 * kake type.
 */
#include "vespera/daiun.hpp"

#include <algorithm>
#include <cmath>

#include "vespera/error.hpp"
#include "vespera/jst.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/stars.hpp"

namespace vespera {
namespace {

constexpr int kLastStartAge = 100;
constexpr double kMsPerYearOfAge = 3.0 * kMsPerDay;  // three days of distance make one year

// "round" rounds half up, "ceil" rounds up and any other value floors; the result is never below
// 1. Example: 0.2 years gives 1 under every mode.
int roundRitsuun(double years, std::string_view rounding) {
  const double rounded = rounding == "round"  ? std::floor(years + 0.5)
                         : rounding == "ceil" ? std::ceil(years)
                                              : std::floor(years);
  return std::max(1, static_cast<int>(rounded));
}

bool contains(const std::vector<Relation>& relations, std::string_view kind) {
  return std::any_of(relations.begin(), relations.end(), [&](const Relation& r) { return r.kind == kind; });
}

}  // namespace

Daiun computeDaiun(const Meishiki& meishiki, const School& school, const CalendarIndex& index) {
  const Insen& insen = meishiki.insen;
  // An even stem index counts as yang. The direction is forward for a yang year with a male or a
  // yin year with a female, and backward otherwise.
  const bool yangYear = insen.pillars.year.kan % 2 == 0;
  const bool male = meishiki.input.gender == Gender::male;
  const bool forward = yangYear == male;

  // Always to the minute, whatever the school's term precision.
  const TimeOfDay time = meishiki.input.time.value_or(school.unknownTimeFallback);
  const std::int64_t birthMs = jstInstant(meishiki.input.date.year, meishiki.input.date.month,
                                          meishiki.input.date.day, time.hour, time.minute);

  // Forward takes the point after the one at or before birth, or point 0 if none precede birth;
  // backward takes the one at or before birth. A birth exactly on a point therefore gives distance
  // 0 backward, which becomes age 1.
  const auto atOrBefore = lastPointAtOrBefore(index.points, birthMs);
  std::optional<std::size_t> reference;
  if (forward) {
    const std::size_t next = atOrBefore ? *atOrBefore + 1 : 0;
    if (next < index.points.size()) reference = next;
  } else {
    reference = atOrBefore;
  }
  if (!reference) throw EngineError("立運計算: 暦データの範囲外です");

  const auto distanceMs = std::llabs(birthMs - index.points[*reference].atMs);
  Daiun daiun;
  daiun.direction = forward ? "forward" : "backward";
  // Example: a distance of 10 days is 3.33 years, which gives 3 under round and floor and 4 under
  // ceil.
  daiun.ritsuun = roundRitsuun(static_cast<double>(distanceMs) / kMsPerYearOfAge, school.ritsuunRounding);
  daiun.preRitsuun = meishiki.koyomi.monthKanshi;

  const int step = forward ? 1 : -1;
  const int dayStem = insen.pillars.day.kan;
  // Starts run ritsuun, ritsuun+10 and so on while they stay at or below 100. Example: ritsuun 3
  // gives starts 3 through 93, ten periods. Period n is n steps from the month kanshi, so the
  // first is already one step away.
  for (int n = 1;; ++n) {
    const int startAge = daiun.ritsuun + 10 * (n - 1);
    if (startAge > kLastStartAge) break;
    const Pillar kanshi = kanshiFromIndex(meishiki.koyomi.monthKanshi.index + step * n);
    DaiunPeriod period{
        .kanshi = kanshi,
        .startAge = startAge,
        .shusei = std::string(shuseiOf(dayStem, kanshi.kan)),
        .jusei = std::string(juseiOf(dayStem, kanshi.shi)),
        .isohou = guestRelations(insen, kanshi),
        .isTenchusatsu = isVoidBranch(meishiki.tenchusatsu, kanshi.shi),
    };
    // Stores zero-based positions in periods, the index space that the kake type test below uses.
    if (period.isTenchusatsu) daiun.tenchusatsuPeriodIndices.push_back(n - 1);
    daiun.periods.push_back(std::move(period));
  }

  KakeFlags& flags = daiun.kake.flags;
  // This depends only on the day pillar, so it is set even when there are no periods.
  flags.nichizaTenchusatsu = isNichizaTenchusatsu(insen.pillars.day.index);
  if (!daiun.periods.empty()) {
    const DaiunPeriod& first = daiun.periods.front();
    flags.firstPeriodTenchusatsu = first.isTenchusatsu;
    const auto withDay = pairRelations(first.kanshi, insen.pillars.day);
    flags.taihankaiWithDay = contains(withDay, "大半会");
    flags.ritchinWithDay = contains(withDay, "律音");
    flags.natchinWithDay = contains(withDay, "納音");
  }
  const bool anyFlag = flags.firstPeriodTenchusatsu || flags.nichizaTenchusatsu || flags.taihankaiWithDay ||
                       flags.ritchinWithDay || flags.natchinWithDay;
  // The type is set only when a flag is raised and some period is void. A first void period among
  // the first five (index 0–4) gives kakeagari, a later one gives kakesagari, and otherwise the
  // type keeps its default.
  if (anyFlag && !daiun.tenchusatsuPeriodIndices.empty())
    daiun.kake.type = daiun.tenchusatsuPeriodIndices.front() <= 4 ? "kakeagari" : "kakesagari";
  return daiun;
}

}  // namespace vespera
