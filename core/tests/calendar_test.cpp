/*
 * Tests the calendar layer: day numbers and JST instants, pillar index formulas, ISO instant
 * parsing, building a CalendarIndex from JSON text, searching it, and the compiled calendar
 * shipped with the engine. document() wraps a few setsuiri entries into one year, so
 * buildCalendarIndex's sorting and error messages can be tested on small inputs. The compiled
 * index is checked for its size, year range, month-branch cycle and a set of instants to the
 * minute.
 */
#include <gtest/gtest.h>

#include <string>

#include "vespera/calendar.hpp"
#include "vespera/error.hpp"
#include "vespera/jst.hpp"
#include "vespera/pillars.hpp"

namespace vespera {
namespace {

// Instants are milliseconds since the Unix epoch, and JST is nine hours ahead of UTC, so 09:00 JST
// on 1970-01-01 is 0. jstDayStart rounds down to JST midnight, including for negative instants
// before 1970.
TEST(JstArithmetic, DayNumbersAndMidnights) {
  EXPECT_EQ(julianDayNumber(2000, 1, 1), 2451545);
  EXPECT_EQ(julianDayNumber(1990, 6, 15), 2448058);
  EXPECT_EQ(jstInstant(1970, 1, 1, 9, 0), 0);
  EXPECT_EQ(jstInstant(2000, 1, 1, 9, 0), 946684800000);
  const std::int64_t lateEvening = jstInstant(1984, 2, 4, 23, 59);
  EXPECT_EQ(jstDayStart(lateEvening), jstInstant(1984, 2, 4, 0, 0));
  EXPECT_EQ(jstDayStart(jstInstant(1984, 2, 5, 0, 0)), jstInstant(1984, 2, 5, 0, 0));
  EXPECT_EQ(jstDayStart(jstInstant(1896, 1, 1, 8, 59)), jstInstant(1896, 1, 1, 0, 0));  // before 1970
}

// Every day the calendar data covers, walked one at a time: the day numbers follow on without a
// gap and each converts back to the date it was made from. The expected dates are stepped by
// daysInMonth, not by either conversion.
TEST(JstArithmetic, DayNumbersRoundTripOverTheCalendarRange) {
  GregorianDate expected{1896, 12, 1};
  const std::int64_t first = julianDayNumber(1896, 12, 1), last = julianDayNumber(2069, 1, 31);
  for (std::int64_t n = first; n <= last; ++n) {
    ASSERT_EQ(gregorianFromDayNumber(n), expected) << n;
    ASSERT_EQ(julianDayNumber(expected.year, expected.month, expected.day), n) << n;
    if (++expected.day > daysInMonth(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) expected = {expected.year + 1, 1, 1};
    }
  }
  EXPECT_EQ(expected, (GregorianDate{2069, 2, 1}));  // the walk reached the end of the range
}

// 1984 is year index 0, so 1990 is 6, and 1983 wraps around to 59.
TEST(PillarIndices, DayYearAndMonth) {
  EXPECT_EQ(dayKanshiIndex(2000, 1, 1), 54);   // 戊午
  EXPECT_EQ(dayKanshiIndex(1990, 6, 15), 47);  // 辛亥
  EXPECT_EQ(yearKanshiIndex(1984), 0);
  EXPECT_EQ(yearKanshiIndex(1990), 6);
  EXPECT_EQ(yearKanshiIndex(1983), 59);
  EXPECT_EQ(monthKanshiIndex(0, 2), 2);  // 甲 year, 寅 month: 丙寅
  EXPECT_EQ(monthKanshiIndex(9, 1), 1);  // 癸 year, 丑 month: 乙丑
  for (int yearStem = 0; yearStem < 10; ++yearStem)
    for (int branch = 0; branch < 12; ++branch) {
      // For every year stem, the month index must keep the branch as its remainder mod 12 and must
      // never be negative.
      const int index = monthKanshiIndex(yearStem, branch);
      ASSERT_GE(index, 0);
      EXPECT_EQ(index % 12, branch);
    }
  // Month 1 maps to branch 1 and month 12 to branch 0. The leading −1 fills slot 0 and is never
  // read.
  const int expected[13] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(monthShiOfMonth(m), expected[m]);
}

// The offset is removed to reach UTC, so −05:30 adds 19,800,000 ms (5.5 hours) to the Z instant. A
// fraction such as .25 adds 250 ms.
TEST(ParseIsoInstant, AcceptsOffsetsSecondsAndFractions) {
  EXPECT_EQ(parseIsoInstant("1984-02-05T00:19+09:00"), jstInstant(1984, 2, 5, 0, 19));
  EXPECT_EQ(parseIsoInstant("2000-01-01T00:00Z"), 946684800000);
  EXPECT_EQ(parseIsoInstant("2000-01-01T00:00:30.25Z"), 946684830250);
  EXPECT_EQ(parseIsoInstant("2000-01-01T00:00-05:30"), 946684800000 + 19'800'000);
}

// Each string breaks one rule: no offset, an impossible date, hour 24, a one-digit month, an
// offset without a colon, trailing text, or second 60.
TEST(ParseIsoInstant, RejectsMalformedText) {
  for (const char* text : {"", "garbage", "1984-02-05T00:19", "1984-02-30T00:00+09:00",
                           "1984-13-01T00:00+09:00", "1984-02-05T24:00+09:00", "1984-2-05T00:19+09:00",
                           "1984-02-05T00:19+0900", "1984-02-05T00:19+09:00x", "1984-02-05T00:19:60Z"})
    EXPECT_FALSE(parseIsoInstant(text).has_value()) << text;
}

// Wraps the given setsuiri entries in a document with empty meta and a single year, 2001.
std::string document(const std::string& setsuiri) {
  return R"({"meta": {}, "years": [{"year": 2001, "setsuiri": [)" + setsuiri + "]}]}";
}

// Points come out in time order whatever order the input lists them in, keep the year they were
// listed under, and each 立春 is also collected into risshunPoints.
TEST(BuildCalendarIndex, SortsAndCollectsRisshun) {
  const CalendarIndex index = buildCalendarIndex(document(
      R"({"sekki": "啓蟄", "at": "2001-03-05T19:32+09:00", "monthShi": 3},)"
      R"({"sekki": "小寒", "at": "2001-01-05T13:49+09:00", "monthShi": 1},)"
      R"({"sekki": "立春", "at": "2001-02-04T08:29+09:00", "monthShi": 2})"));
  ASSERT_EQ(index.points.size(), 3u);
  EXPECT_EQ(index.points[0].sekki, "小寒");
  EXPECT_EQ(index.points[1].sekki, "立春");
  EXPECT_EQ(index.points[2].sekki, "啓蟄");
  EXPECT_EQ(index.points[2].calendarYear, 2001);
  ASSERT_EQ(index.risshunPoints.size(), 1u);
  EXPECT_EQ(index.risshunPoints[0].atMs, jstInstant(2001, 2, 4, 8, 29));
}

TEST(BuildCalendarIndex, ReportsBadData) {
  struct Case { std::string doc; std::string message; };
  // The three cases are a raw instant that is quoted back in the message, two terms at the same
  // minute (rejected as out of order), and text that is not JSON.
  const Case cases[] = {
      {document(R"({"sekki": "小寒", "at": "2001-01-05 13:49", "monthShi": 1})"),
       "暦データの日時が不正です: 2001-01-05 13:49"},
      {document(R"({"sekki": "小寒", "at": "2001-01-05T13:49+09:00", "monthShi": 1},)"
                R"({"sekki": "立春", "at": "2001-01-05T13:49+09:00", "monthShi": 2})"),
       "暦データの整合性エラー: 節入りが時系列順でない"},
      {"{not json", "暦データの形式が不正です"},
  };
  for (const Case& c : cases) {
    try {
      buildCalendarIndex(c.doc);
      // Reached only if the call returns normally; any exception other than EngineError escapes
      // and fails the test on its own.
      ADD_FAILURE() << "no error for " << c.doc;
    } catch (const EngineError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The search is inclusive: at the exact term minute that term is current, and one millisecond
// earlier the previous one is. Before the first point, or on an empty list, there is no result,
// and any later instant keeps the last point.
TEST(LastPointAtOrBefore, TermMinuteCountsAsPassed) {
  const CalendarIndex index = buildCalendarIndex(document(
      R"({"sekki": "小寒", "at": "2001-01-05T13:49+09:00", "monthShi": 1},)"
      R"({"sekki": "立春", "at": "2001-02-04T08:29+09:00", "monthShi": 2})"));
  const std::int64_t risshun = jstInstant(2001, 2, 4, 8, 29);
  EXPECT_EQ(lastPointAtOrBefore(index.points, risshun), 1u);
  EXPECT_EQ(lastPointAtOrBefore(index.points, risshun - 1), 0u);
  EXPECT_EQ(lastPointAtOrBefore(index.points, jstInstant(2001, 1, 5, 13, 48)), std::nullopt);
  EXPECT_EQ(lastPointAtOrBefore(index.points, jstInstant(2030, 1, 1, 0, 0)), 1u);
  EXPECT_EQ(lastPointAtOrBefore({}, risshun), std::nullopt);
}

TEST(CompiledCalendar, CoversEveryYearInOrder) {
  const CalendarIndex& index = calendarIndex();
  // Both calls must return the same object, so the index is built only once.
  EXPECT_EQ(&index, &calendarIndex());  // built once
  // 2088 points are 12 terms a year for 174 years, 1896 through 2069, with one 立春 in each year.
  ASSERT_EQ(index.points.size(), 2088u);
  ASSERT_EQ(index.risshunPoints.size(), 174u);
  EXPECT_EQ(index.points.front().calendarYear, 1896);
  EXPECT_EQ(index.points.back().calendarYear, 2069);
  // Terms open the months in the fixed cycle 丑 寅 … 子.
  for (std::size_t i = 0; i < index.points.size(); ++i)
    EXPECT_EQ(index.points[i].monthShi, static_cast<int>((i + 1) % 12)) << i;
}

TEST(CompiledCalendar, QuotedInstantsToTheMinute) {
  struct Case { int year; const char* sekki; int month, day, hour, minute; };
  // 立春 1896 falls at 15:43:40 JST by the ephemeris (libnova agrees within seconds), so the
  // nearest minute is 15:44.
  const Case cases[] = {
      {1896, "小寒", 1, 6, 3, 56},   {1896, "立春", 2, 4, 15, 44}, {1984, "立春", 2, 5, 0, 19},
      {1990, "小寒", 1, 5, 23, 33},  {1990, "芒種", 6, 6, 7, 46},  {1990, "小暑", 7, 7, 18, 0},
      {2069, "大雪", 12, 6, 22, 22},
  };
  const CalendarIndex& index = calendarIndex();
  for (const Case& c : cases) {
    bool found = false;
    // Every point with the matching year and name is checked; found only makes sure at least one
    // exists.
    for (const SolarTermPoint& p : index.points)
      if (p.calendarYear == c.year && p.sekki == c.sekki) {
        found = true;
        EXPECT_EQ(p.atMs, jstInstant(c.year, c.month, c.day, c.hour, c.minute)) << c.year << c.sekki;
      }
    EXPECT_TRUE(found) << c.year << c.sekki;
  }
}

}  // namespace
}  // namespace vespera
