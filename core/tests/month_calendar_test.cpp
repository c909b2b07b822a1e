/*
 * Checks monthCalendar, which lays a Gregorian month out as whole Monday-to-Sunday weeks and
 * annotates each cell for a chart: its day pillar, void-day and void-month flags, two star names,
 * and the branch matches against the chart. It also checks the range and input errors, and that
 * gregorianFromDayNumber inverts julianDayNumber. Cells from the neighbouring months are included
 * and keep their own date strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixtures.hpp"
#include "vespera/error.hpp"
#include "vespera/jst.hpp"
#include "vespera/month_calendar.hpp"

namespace vespera {
namespace {

TEST(MonthCalendar, WholeWeeksFromMondayToSunday) {
  struct Case {
    int year, month;
    const char* first;
    const char* last;
    std::size_t cells;
    int leading, trailing;  // days of the neighbouring months
  };
  // 2025-06-01 is a Sunday, so six May cells lead, and 30 June is a Monday, so six July cells
  // trail: 6+30+6=42. The edge months spill into 1896 and 2069 but stay within the span
  // resolveKoyomi accepts in koyomi_test.
  const Case cases[] = {
      {2025, 6, "2025-05-26", "2025-07-06", 42, 6, 6},  // starts on a Sunday
      {2027, 2, "2027-02-01", "2027-02-28", 28, 0, 0},  // Monday start, 28 days
      {2025, 8, "2025-07-28", "2025-08-31", 35, 4, 0},  // ends on a Sunday
      {2024, 2, "2024-01-29", "2024-03-03", 35, 3, 3},  // leap February
      {1897, 1, "1896-12-28", "1897-01-31", 35, 4, 0},  // first navigable month
      {2068, 12, "2068-11-26", "2069-01-06", 42, 5, 6}, // last navigable month
  };
  for (const Case& c : cases) {
    const MonthCalendar cal = monthCalendar(c.year, c.month, testing::defaultChart());
    const std::string what = std::to_string(c.year) + "-" + std::to_string(c.month);
    EXPECT_EQ(cal.year, c.year);
    EXPECT_EQ(cal.month, c.month);
    ASSERT_EQ(cal.days.size(), c.cells) << what;
    EXPECT_EQ(cal.days.front().dateString, c.first) << what;
    EXPECT_EQ(cal.days.back().dateString, c.last) << what;
    // Cells before the first in-month cell count as leading and the other outside cells as
    // trailing, while in-month cells must run 1, 2, 3… without gaps.
    int leading = 0, trailing = 0, dayNum = 0;
    for (std::size_t i = 0; i < cal.days.size(); ++i) {
      const CalendarDay& d = cal.days[i];
      if (d.isCurrentMonth) {
        EXPECT_EQ(d.dayNum, ++dayNum) << what;
      } else {
        ++(dayNum == 0 ? leading : trailing);
      }
    }
    EXPECT_EQ(dayNum, daysInMonth(c.year, c.month)) << what;
    EXPECT_EQ(leading, c.leading) << what;
    EXPECT_EQ(trailing, c.trailing) << what;
  }
}

TEST(MonthCalendar, VoidMonthsMarkEachDayByItsOwnMonth) {
  // Default chart, void 寅卯: February and March.
  const MonthCalendar march = monthCalendar(2025, 3, testing::defaultChart());
  EXPECT_TRUE(march.isMonthTenchusatsu);
  ASSERT_EQ(march.days.size(), 42u);
  for (const CalendarDay& d : march.days) {
    // The flag follows each cell's Gregorian month rather than the grid's: April cells in the
    // March grid are clear.
    const bool april = d.dateString.starts_with("2025-04");
    EXPECT_EQ(d.isMonthTenchusatsu, !april) << d.dateString;
  }
  EXPECT_EQ(march.days.front().dateString, "2025-02-24");
  EXPECT_EQ(march.days.front().dayNum, 24);
  EXPECT_FALSE(march.days.front().isCurrentMonth);

  const MonthCalendar june = monthCalendar(2025, 6, testing::defaultChart());
  EXPECT_FALSE(june.isMonthTenchusatsu);
  const MonthCalendar january = monthCalendar(2025, 1, testing::defaultChart());
  EXPECT_FALSE(january.isMonthTenchusatsu);
  EXPECT_TRUE(january.days.back().isMonthTenchusatsu);  // 2025-02-02 belongs to February
  EXPECT_EQ(january.days.back().dateString, "2025-02-02");
}

// Searches linearly by date string; on a miss it records a failure and returns the first cell, so
// the caller's checks still run.
const CalendarDay& dayOf(const MonthCalendar& cal, const std::string& date) {
  for (const CalendarDay& d : cal.days)
    if (d.dateString == date) return d;
  ADD_FAILURE() << date << " not in the grid";
  return cal.days.front();
}

TEST(MonthCalendar, DaysOfTheDefaultChart) {
  const MonthCalendar june = monthCalendar(2025, 6, testing::defaultChart());
  struct Match { MatchType type; const char* name; const char* against; bool houshoukyu; };
  struct Case {
    const char* date;
    const char* kanjiKake;
    bool isVoid;
    const char* juudai;
    const char* juunidai;
    std::vector<Match> matches;
  };
  const MatchType go = MatchType::gohou, san = MatchType::sanpou;
  // Among matches of the same kind, 年支 comes before 月支.
  const Case cases[] = {
      // The 配偶者宮 match comes first, then joining before clashing.
      {"2025-06-15", "乙卯", true, "禄存星", "天馳星",
       {{go, "半会", "日支", true}, {san, "破", "年支", false}, {san, "破", "月支", false}}},
      {"2025-06-16", "丙辰", false, "牽牛星", "天庫星", {}},
      {"2025-06-20", "庚申", false, "石門星", "天将星", {{san, "害", "日支", true}}},
      {"2025-05-26", "乙未", false, "禄存星", "天堂星", {{go, "支合", "年支", false}, {go, "支合", "月支", false}}},
      {"2025-07-06", "丙子", false, "牽牛星", "天貴星",
       {{san, "天剋地冲", "年支", false}, {san, "天剋地冲", "月支", false}}},
  };
  for (const Case& c : cases) {
    const CalendarDay& d = dayOf(june, c.date);
    EXPECT_EQ(d.kanjiKake, c.kanjiKake) << c.date;
    EXPECT_EQ(d.isTenchusatsu, c.isVoid) << c.date;
    EXPECT_EQ(d.juudaiStar, c.juudai) << c.date;
    EXPECT_EQ(d.juunidaiStar, c.juunidai) << c.date;
    ASSERT_EQ(d.ihouhoMatches.size(), c.matches.size()) << c.date;
    for (std::size_t i = 0; i < c.matches.size(); ++i) {
      const DayMatch& m = d.ihouhoMatches[i];
      EXPECT_EQ(m.type, c.matches[i].type) << c.date << " " << i;
      EXPECT_EQ(m.name, c.matches[i].name) << c.date << " " << i;
      EXPECT_EQ(m.against, c.matches[i].against) << c.date << " " << i;
      EXPECT_EQ(m.isHoushoukyu, c.matches[i].houshoukyu) << c.date << " " << i;
    }
  }
  const CalendarDay& first = dayOf(june, "2025-06-01");
  EXPECT_EQ(first.dayNum, 1);
  EXPECT_TRUE(first.isCurrentMonth);
  EXPECT_FALSE(dayOf(june, "2025-05-31").isCurrentMonth);
}

TEST(MonthCalendar, RejectsMonthsOutsideTheNavigableRange) {
  struct Case { int year, month; const char* message; };
  // Valid months outside 1897–2068 get the range message; month 0 or 13 gets the malformed-month
  // message.
  const Case cases[] = {
      {1896, 12, "暦データの範囲外です: 1896年（対応: 1897–2068）"},
      {2069, 1, "暦データの範囲外です: 2069年（対応: 1897–2068）"},
      {2025, 13, "不正な年月です: 2025-13"},
      {2025, 0, "不正な年月です: 2025-0"},
  };
  for (const Case& c : cases) {
    try {
      monthCalendar(c.year, c.month, testing::defaultChart());
      ADD_FAILURE() << "accepted " << c.year << "-" << c.month;
    } catch (const EngineError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(GregorianFromDayNumber, InvertsTheDayNumber) {
  // Covers 1900, which is not a leap year, 2000, which is, the grid edges 1896-12-28 and
  // 2069-01-06, and 1582-10-15, the first Gregorian day.
  const GregorianDate dates[] = {{2000, 1, 1}, {1900, 2, 28}, {1900, 3, 1},  {2000, 2, 29},
                                 {2024, 12, 31}, {1896, 12, 28}, {2069, 1, 6}, {1582, 10, 15}};
  for (const GregorianDate& d : dates)
    EXPECT_EQ(gregorianFromDayNumber(julianDayNumber(d.year, d.month, d.day)), d) << d.year << "-" << d.month;
  // 2451545 is the Julian day number of 2000-01-01.
  EXPECT_EQ(gregorianFromDayNumber(2451545), (GregorianDate{2000, 1, 1}));
}

}  // namespace
}  // namespace vespera
