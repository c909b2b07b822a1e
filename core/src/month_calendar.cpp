/*
 * Builds a month view for a natal chart as a grid of whole Monday-to-Sunday weeks, including the
 * neighbouring months' days that fill the first and last weeks. Each cell carries its day pillar
 * and label, and flags for whether its branch or its month's branch is in the void group of the
 * natal day pillar. It also holds the two stars from the natal day stem against the day's stem and
 * branch, and the branch matches between the day's pillar and each natal pillar. The Meishiki
 * overload reads only the chart's pillars.
 */
#include "vespera/month_calendar.hpp"

#include <algorithm>
#include <cstdio>

#include "vespera/error.hpp"
#include "vespera/jst.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/pillars.hpp"
#include "vespera/stars.hpp"
#include "vespera/tenchusatsu.hpp"

namespace vespera {
namespace {

// Zero-padded, e.g. 2024-03-05; 16 bytes holds any four-digit year.
std::string dateString(const GregorianDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

}  // namespace

MonthCalendar monthCalendar(int year, int month, const Meishiki& meishiki) {
  return monthCalendar(year, month, meishiki.insen.pillars);
}

MonthCalendar monthCalendar(int year, int month, const ByPillar<Pillar>& natal) {
  if (month < 1 || month > 12)
    throw EngineError("不正な年月です: " + std::to_string(year) + "-" + std::to_string(month));
  // The year range is checked before any day numbers are computed.
  if (year < kFirstNavigableYear || year > kLastNavigableYear)
    throw EngineError("暦データの範囲外です: " + std::to_string(year) + "年（対応: 1897–2068）");

  const Tenchusatsu voidGroup = tenchusatsuOfDay(natal.day);
  const int dayStem = natal.day.kan;

  const long long first = julianDayNumber(year, month, 1);
  // The day before the next month's first; December rolls into January of the following year.
  const long long last = (month == 12 ? julianDayNumber(year + 1, 1, 1) : julianDayNumber(year, month + 1, 1)) - 1;
  // Steps back to the Monday on or before the 1st: a 1st with first % 7 equal to 2 starts the grid
  // two days earlier.
  const long long gridStart = first - first % 7;  // day numbers are 0 mod 7 on Mondays
  // Steps forward to the Sunday on or after the last day; when last % 7 is 6, nothing is added.
  const long long gridEnd = last + (6 - last % 7);

  MonthCalendar calendar{.year = year, .month = month,
                         .isMonthTenchusatsu = isVoidBranch(voidGroup, monthShiOfMonth(month)), .days = {}};
  // Only matches against the natal day pillar are marked houshoukyu.
  const struct { const Pillar& pillar; const char* label; bool houshoukyu; } natalBranches[] = {
      {natal.year, "年支", false}, {natal.month, "月支", false}, {natal.day, "日支", true}};

  for (long long n = gridStart; n <= gridEnd; ++n) {
    const GregorianDate date = gregorianFromDayNumber(n);
    const Pillar pillar = kanshiFromIndex(dayKanshiIndex(date.year, date.month, date.day));
    CalendarDay day{
        .dateString = dateString(date),
        .dayNum = date.day,
        .isCurrentMonth = date.year == year && date.month == month,
        .kanjiKake = pillarLabel(pillar),
        .isTenchusatsu = isVoidBranch(voidGroup, pillar.shi),
        .isMonthTenchusatsu = isVoidBranch(voidGroup, monthShiOfMonth(date.month)),
        .juudaiStar = std::string(shuseiOf(dayStem, pillar.kan)),
        .juunidaiStar = std::string(juseiOf(dayStem, pillar.shi)),
        .ihouhoMatches = {},
    };
    // Each name is moved out of a match that is not read again.
    for (const auto& natalBranch : natalBranches)
      for (BranchMatch& match : branchMatches(natalBranch.pillar, pillar))
        day.ihouhoMatches.push_back({.type = match.type, .name = std::move(match.name),
                                     .against = natalBranch.label, .isHoushoukyu = natalBranch.houshoukyu});
    // stable_sort keeps the year, month, day order among matches that matchPrecedes ranks equal.
    std::stable_sort(day.ihouhoMatches.begin(), day.ihouhoMatches.end(), matchPrecedes<DayMatch>);
    calendar.days.push_back(std::move(day));
  }
  return calendar;
}

}  // namespace vespera
