/*
 * Tests the yearly, monthly and daily fortune tables built from a chart. Each row carries the
 * cycle pillar, the period it covers, an optional age, the main and subordinate star the pillar
 * gives against the chart, a void flag, and the relations the guest pillar forms with the chart's
 * pillars. The file also covers the single-row builder makeFortuneRow, the three ways of counting
 * age, and their string ids. Unless a test builds its own chart, expected values are for the
 * shared default chart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart_fixtures.hpp"
#include "vespera/fortune.hpp"

namespace vespera {
namespace {

using testing::birth;
using testing::chartOf;
using testing::pillar;

// Builds the expected relation of the guest pillar with the chart pillar named by where. detail is
// set only where the expected relation names its phase group, as the 半会 cases do.
GuestRelation guest(const char* kind, const char* where, std::optional<std::string> detail = {}) {
  return {kind, {"guest", where}, detail};
}

// Year rows carry no month or day, and month rows carry no day. These helpers build the matching
// expected at value.
FortuneAt yearAt(int year) { return {.year = year, .month = std::nullopt, .day = std::nullopt}; }
FortuneAt monthAt(int year, int month) { return {.year = year, .month = month, .day = std::nullopt}; }

TEST(YearFortune, DefaultChartYears) {
  struct Case {
    int year;
    const char* kanshi;
    int startAge;
    const char* shusei;
    const char* jusei;
    bool isVoid;
    std::vector<GuestRelation> isohou;
  };
  // Each case is checked against the row at offset year - 2025. 2034 and 2035 fall on the 寅 and 卯
  // branches, which matches the default chart's void group, so only they are flagged.
  const Case cases[] = {
      {2025, "乙巳", 35, "禄存星", "天極星", false, {guest("干合", "year"), guest("天剋地冲", "day")}},
      {2030, "庚戌", 40, "石門星", "天南星", false,
       {guest("大半会", "year", "寅午戌の火局"), guest("半会", "month", "寅午戌の火局")}},
      {2031, "辛亥", 41, "貫索星", "天恍星", false, {guest("律音", "day"), guest("刑", "day")}},
      {2034, "甲寅", 44, "司禄星", "天報星", true,
       {guest("半会", "year", "寅午戌の火局"), guest("半会", "month", "寅午戌の火局"), guest("支合", "day"),
        guest("破", "day")}},
      {2035, "乙卯", 45, "禄存星", "天馳星", true,
       {guest("干合", "year"), guest("破", "year"), guest("破", "month"), guest("半会", "day", "亥卯未の木局")}},
      {2036, "丙辰", 46, "牽牛星", "天庫星", false, {guest("干合", "day")}},
  };
  const Meishiki& m = testing::defaultChart();
  // Twelve rows from 2025, so offsets 0 to 11 cover 2025 to 2036.
  const std::vector<FortuneRow> rows = yearFortuneRows(m, 2025, 12);
  ASSERT_EQ(rows.size(), 12u);
  for (const Case& c : cases) {
    const FortuneRow& row = rows.at(c.year - 2025);
    EXPECT_EQ(row.kanshi, pillar(c.kanshi)) << c.year;
    EXPECT_EQ(row.at, yearAt(c.year)) << c.year;
    // startAge is the row year minus the solar birth year 1990, so 2025 gives 35.
    EXPECT_EQ(row.startAge, c.startAge) << c.year;
    EXPECT_EQ(row.shusei, c.shusei) << c.year;
    EXPECT_EQ(row.jusei, c.jusei) << c.year;
    EXPECT_EQ(row.isTenchusatsu, c.isVoid) << c.year;
    EXPECT_EQ(row.isohou, c.isohou) << c.year;
  }
  // 乙巳 sits at index 41 of the sixty-pillar cycle, the same index that the makeFortuneRow test
  // wraps to.
  EXPECT_EQ(rows[0].kanshi.index, 41);
}

TEST(YearFortune, StartAgeCountsFromTheSolarBirthYear) {
  const Meishiki& m = testing::defaultChart();
  // Starting at the solar birth year gives age 0 in the first row and age 100 in 2090, the last of
  // 101 rows. The pillar repeats after 60 rows.
  const std::vector<FortuneRow> hundred = yearFortuneRows(m, m.koyomi.setsunen, 101);
  ASSERT_EQ(hundred.size(), 101u);
  EXPECT_EQ(hundred.front().startAge, 0);
  EXPECT_EQ(hundred.front().kanshi, pillar("庚午"));
  EXPECT_EQ(hundred.back().startAge, 100);
  EXPECT_EQ(hundred.back().at.year, 2090);
  EXPECT_EQ(hundred[60].kanshi, hundred[0].kanshi);

  // Born before 立春 1990: the solar birth year is 1989.
  const Meishiki january = chartOf(birth(1990, 1, 20));
  ASSERT_EQ(january.koyomi.setsunen, 1989);
  // 2025 - 1989 = 36, one more than a count from the civil birth year would give.
  EXPECT_EQ(yearFortuneRows(january, 2025, 1).at(0).startAge, 36);
  // A year's pillar does not depend on the chart, so 1984 is 甲子 here as well.
  EXPECT_EQ(yearFortuneRows(january, 1984, 1).at(0).kanshi, pillar("甲子"));
  EXPECT_EQ(yearFortuneRows(january, 1900, 1).at(0).startAge, -89);  // rows are not clamped
}

TEST(MonthFortune, JanuaryBelongsToThePreviousSolarYear) {
  const Meishiki& m = testing::defaultChart();
  // Each case asks for count months from firstMonth. at lists the calendar year and month each row
  // reports.
  struct Case { int year, firstMonth, count; std::vector<const char*> kanshi; std::vector<FortuneAt> at; };
  // Four months from November 2025 cross the year end. The reported year rolls over to 2026 while
  // the pillars keep advancing one per month.
  const Case cases[] = {
      {2025, 1, 2, {"丁丑", "戊寅"}, {{2025, 1, {}}, {2025, 2, {}}}},
      {2025, 12, 1, {"戊子"}, {{2025, 12, {}}}},
      {2025, 11, 4, {"丁亥", "戊子", "己丑", "庚寅"}, {{2025, 11, {}}, {2025, 12, {}}, {2026, 1, {}}, {2026, 2, {}}}},
      {1984, 1, 2, {"乙丑", "丙寅"}, {{1984, 1, {}}, {1984, 2, {}}}},  // 癸亥 then 甲子 stems
  };
  for (const Case& c : cases) {
    const std::vector<FortuneRow> rows = monthFortuneRows(m, c.year, c.firstMonth, c.count);
    ASSERT_EQ(rows.size(), c.kanshi.size()) << c.year << "-" << c.firstMonth;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].kanshi, pillar(c.kanshi[i])) << c.year << "-" << c.firstMonth << " +" << i;
      EXPECT_EQ(rows[i].at, c.at[i]) << c.year << "-" << c.firstMonth << " +" << i;
      // Month rows never get an age.
      EXPECT_FALSE(rows[i].startAge.has_value());
    }
  }
  const std::vector<FortuneRow> year2025 = monthFortuneRows(m, 2025, 1, 12);
  ASSERT_EQ(year2025.size(), 12u);
  const FortuneRow& june = year2025[5];
  EXPECT_EQ(june.kanshi, pillar("壬午"));
  // Equality compares the whole vector, so the order of the relations matters as well as their
  // content.
  EXPECT_EQ(june.isohou,
            (std::vector<GuestRelation>{guest("刑", "year"), guest("律音", "month"), guest("刑", "month")}));
  // February and March carry the 寅 and 卯 of the 寅卯 void.
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(year2025[month - 1].isTenchusatsu, month == 2 || month == 3) << month;
}

TEST(DayFortune, ConsecutiveDaysAcrossMonthAndYearEnds) {
  const Meishiki& m = testing::defaultChart();
  struct Case { CivilDate first; std::vector<CivilDate> dates; const char* firstKanshi; };
  // The cases cross a leap day, a year end, a non-leap February, 1900 (a century year that is not
  // leap), 2000 (one that is), and the end of a 30-day month.
  const Case cases[] = {
      {{2024, 2, 27}, {{2024, 2, 27}, {2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}}, "辛酉"},
      {{2023, 12, 30}, {{2023, 12, 30}, {2023, 12, 31}, {2024, 1, 1}}, "壬戌"},
      {{2023, 2, 28}, {{2023, 2, 28}, {2023, 3, 1}}, "丁巳"},
      {{1900, 2, 28}, {{1900, 2, 28}, {1900, 3, 1}}, "壬申"},   // not a leap year
      {{2000, 2, 28}, {{2000, 2, 28}, {2000, 2, 29}}, "丙辰"},   // a leap year
      {{2025, 4, 30}, {{2025, 4, 30}, {2025, 5, 1}}, "己巳"},
  };
  for (const Case& c : cases) {
    const std::vector<FortuneRow> rows =
        dayFortuneRows(m, c.first.year, c.first.month, c.first.day, static_cast<int>(c.dates.size()));
    ASSERT_EQ(rows.size(), c.dates.size());
    EXPECT_EQ(rows[0].kanshi, pillar(c.firstKanshi)) << c.first.year << "-" << c.first.month;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const CivilDate& d = c.dates[i];
      EXPECT_EQ(rows[i].at, (FortuneAt{.year = d.year, .month = d.month, .day = d.day}))
          << d.year << "-" << d.month << "-" << d.day;
      // Each day steps the sixty-cycle index by one, whatever month or year boundary it crosses.
      EXPECT_EQ(rows[i].kanshi, kanshiFromIndex(rows[0].kanshi.index + static_cast<long long>(i)));
      EXPECT_FALSE(rows[i].startAge.has_value());
    }
  }
}

TEST(DayFortune, VoidDayOfTheDefaultChart) {
  // 乙卯 carries the 卯 of the default chart's void, so this single day is flagged.
  const std::vector<FortuneRow> rows = dayFortuneRows(testing::defaultChart(), 2025, 6, 15, 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kanshi, pillar("乙卯"));
  EXPECT_TRUE(rows[0].isTenchusatsu);
  EXPECT_EQ(rows[0].shusei, "禄存星");
  EXPECT_EQ(rows[0].jusei, "天馳星");
}

TEST(MakeFortuneRow, NormalisesAnyIndex) {
  const Meishiki& m = testing::defaultChart();
  // Any integer index is reduced modulo 60: -19 + 60 = 41.
  const FortuneRow row = makeFortuneRow(m, -19, yearAt(2025), 35);  // -19 wraps to 41, 乙巳
  EXPECT_EQ(row.kanshi, pillar("乙巳"));
  EXPECT_EQ(row.startAge, 35);
  EXPECT_EQ(row.shusei, "禄存星");
  // 641 = 41 + 10 × 60 gives the same pillar and relations. at and startAge are passed through as
  // given.
  const FortuneRow far = makeFortuneRow(m, 41 + 600, monthAt(2025, 6), std::nullopt);
  EXPECT_EQ(far.kanshi, row.kanshi);
  EXPECT_EQ(far.isohou, row.isohou);
  EXPECT_FALSE(far.startAge.has_value());
  EXPECT_EQ(far.at, monthAt(2025, 6));
}

TEST(DisplayAge, ThreeWaysOfCounting) {
  using M = AgeDisplayMode;
  struct Case { int year, civilBirthYear, setsunen; M mode; int age; };
  // manNenrei subtracts the civil birth year (2025 - 1990 = 35). setsuiri subtracts the solar year
  // (2025 - 1989 = 36). kazoedoshi adds one to the civil difference (36, and 0 for 1989). Negative
  // ages are kept.
  const Case cases[] = {
      {2025, 1990, 1990, M::manNenrei, 35}, {2025, 1990, 1990, M::setsuiri, 35},
      {2025, 1990, 1990, M::kazoedoshi, 36},
      // 1990-01-20 lies before 立春: its solar year is 1989.
      {2025, 1990, 1989, M::manNenrei, 35}, {2025, 1990, 1989, M::setsuiri, 36},
      {2025, 1990, 1989, M::kazoedoshi, 36},
      {1985, 1990, 1990, M::manNenrei, -5}, {1989, 1990, 1989, M::kazoedoshi, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(displayAge(c.year, c.civilBirthYear, c.setsunen, c.mode), c.age)
        << c.year << " " << ageDisplayModeId(c.mode);
}

TEST(DisplayAge, ModeIds) {
  using M = AgeDisplayMode;
  for (M mode : {M::manNenrei, M::setsuiri, M::kazoedoshi})
    EXPECT_EQ(parseAgeDisplayMode(ageDisplayModeId(mode)), mode);
  // Ids are hyphenated lowercase strings, and each one parses back to its own mode.
  EXPECT_EQ(ageDisplayModeId(AgeDisplayMode::manNenrei), "man-nenrei");
  EXPECT_EQ(ageDisplayModeId(AgeDisplayMode::kazoedoshi), "kazoedoshi");
  // Only the exact ids parse, so the camel-case spelling and an empty string give nullopt.
  EXPECT_FALSE(parseAgeDisplayMode("manNenrei").has_value());
  EXPECT_FALSE(parseAgeDisplayMode("").has_value());
}

}  // namespace
}  // namespace vespera
