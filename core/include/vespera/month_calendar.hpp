#pragma once
// A month calendar personalised to a chart: every day's pillar, stars, branch relations and void.

#include <string>
#include <vector>

#include "vespera/isohou.hpp"
#include "vespera/jst.hpp"  // GregorianDate, gregorianFromDayNumber

namespace vespera {

struct Meishiki;
struct Pillar;
template <typename T>
struct ByPillar;

struct DayMatch {
  MatchType type = MatchType::gohou;
  std::string name;
  std::string against;        // "年支", "月支" or "日支"
  bool isHoushoukyu = false;  // concerns the natal day branch (配偶者宮)
};

struct CalendarDay {
  std::string dateString;  // YYYY-MM-DD
  int dayNum = 0;
  bool isCurrentMonth = false;
  std::string kanjiKake;
  bool isTenchusatsu = false;
  bool isMonthTenchusatsu = false;  // of this day's own civil month
  std::string juudaiStar;
  std::string juunidaiStar;
  std::vector<DayMatch> ihouhoMatches;
};

struct MonthCalendar {
  int year = 0;
  int month = 0;
  bool isMonthTenchusatsu = false;
  std::vector<CalendarDay> days;  // whole weeks, Monday to Sunday
};

inline constexpr int kFirstNavigableYear = 1897;
inline constexpr int kLastNavigableYear = 2068;

// Throws EngineError for a month outside 1–12 or a year outside the navigable range.
MonthCalendar monthCalendar(int year, int month, const Meishiki& meishiki);
// The same from the natal pillars alone, which are all a calendar reads of a chart.
MonthCalendar monthCalendar(int year, int month, const ByPillar<Pillar>& natal);

}  // namespace vespera
