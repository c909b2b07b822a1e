#include <gtest/gtest.h>

#include <string>

#include "vespera/calendar.hpp"
#include "vespera/chart_input.hpp"
#include "vespera/jst.hpp"
#include "vespera/koyomi.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/month_calendar.hpp"
#include "vespera/near_term_warning.hpp"
#include "vespera/school.hpp"

namespace vespera {
namespace {

const School& takao() { return *findSchool("takao-standard"); }

constexpr std::int64_t kMinute = 60'000;

// 立春 2024 at 17:27 and 芒種 1990 at 07:46, as the compiled calendar has them.
const std::int64_t kRisshun2024 = jstInstant(2024, 2, 4, 17, 27);
const std::int64_t kBoshu1990 = jstInstant(1990, 6, 6, 7, 46);

// The JST wall-clock fields of an instant, as the reader would enter them.
BirthMoment momentOf(std::int64_t ms) {
  const std::int64_t local = ms + kJstOffsetMs;
  const GregorianDate date = gregorianFromDayNumber(floorDiv(local, kMsPerDay) + 2440588);
  const int minuteOfDay = static_cast<int>((local - floorDiv(local, kMsPerDay) * kMsPerDay) / kMinute);
  return {.year = date.year, .month = date.month, .day = date.day, .hour = minuteOfDay / 60,
          .minute = minuteOfDay % 60};
}

TEST(NearTermWarning, HalfAnHourEitherSideOfATerm) {
  struct Case {
    const char* what;
    std::int64_t term;
    std::int64_t offsetMinutes;  // birth minus term
    const char* warning;         // empty: none
  };
  const Case cases[] = {
      {"立春 −31", kRisshun2024, -31, ""},
      {"立春 −29", kRisshun2024, -29,
       "節入り（立春 2024-02-04 17:27）の29分前の出生です。出生時刻が29分以上遅い場合は月柱・年柱・蔵干が変わります。"},
      {"立春 −1", kRisshun2024, -1,
       "節入り（立春 2024-02-04 17:27）の1分前の出生です。出生時刻が1分以上遅い場合は月柱・年柱・蔵干が変わります。"},
      {"立春 ±0", kRisshun2024, 0,
       "節入り（立春 2024-02-04 17:27）ちょうどの出生です。出生時刻が1分以上早い場合は月柱・年柱・蔵干が変わります。"},
      // The term's own minute already counts as 立春, so twelve minutes after it the birth has to be
      // thirteen minutes earlier to fall before it.
      {"立春 +12", kRisshun2024, 12,
       "節入り（立春 2024-02-04 17:27）の12分後の出生です。出生時刻が13分以上早い場合は月柱・年柱・蔵干が変わります。"},
      {"立春 +1", kRisshun2024, 1,
       "節入り（立春 2024-02-04 17:27）の1分後の出生です。出生時刻が2分以上早い場合は月柱・年柱・蔵干が変わります。"},
      {"立春 +29", kRisshun2024, 29,
       "節入り（立春 2024-02-04 17:27）の29分後の出生です。出生時刻が30分以上早い場合は月柱・年柱・蔵干が変わります。"},
      {"立春 +30", kRisshun2024, 30,
       "節入り（立春 2024-02-04 17:27）の30分後の出生です。出生時刻が31分以上早い場合は月柱・年柱・蔵干が変わります。"},
      {"立春 +31", kRisshun2024, 31, ""},
      {"芒種 −31", kBoshu1990, -31, ""},
      {"芒種 −29", kBoshu1990, -29,
       "節入り（芒種 1990-06-06 07:46）の29分前の出生です。出生時刻が29分以上遅い場合は月柱・蔵干が変わります。"},
      {"芒種 −1", kBoshu1990, -1,
       "節入り（芒種 1990-06-06 07:46）の1分前の出生です。出生時刻が1分以上遅い場合は月柱・蔵干が変わります。"},
      {"芒種 +1", kBoshu1990, 1,
       "節入り（芒種 1990-06-06 07:46）の1分後の出生です。出生時刻が2分以上早い場合は月柱・蔵干が変わります。"},
      {"芒種 +29", kBoshu1990, 29,
       "節入り（芒種 1990-06-06 07:46）の29分後の出生です。出生時刻が30分以上早い場合は月柱・蔵干が変わります。"},
      {"芒種 +31", kBoshu1990, 31, ""},
  };
  for (const Case& c : cases) {
    const BirthMoment birth = momentOf(c.term + c.offsetMinutes * kMinute);
    const KoyomiResult result = resolveKoyomi(birth, takao(), calendarIndex());
    if (*c.warning == '\0') {
      EXPECT_TRUE(result.warnings.empty()) << c.what << ": " << result.warnings.front();
    } else {
      ASSERT_EQ(result.warnings.size(), 1u) << c.what;
      EXPECT_EQ(result.warnings[0], c.warning) << c.what;
    }
  }
}

TEST(NearTermWarning, TheWarningNamesTheSideTheChartIsOn) {
  // One minute apart, the two births straddle 立春: the warning before it describes a chart still
  // in the old year, the one after it a chart already in the new.
  const KoyomiResult before = resolveKoyomi(momentOf(kRisshun2024 - kMinute), takao(), calendarIndex());
  const KoyomiResult after = resolveKoyomi(momentOf(kRisshun2024), takao(), calendarIndex());
  EXPECT_EQ(before.koyomi.setsunen, 2023);
  EXPECT_EQ(after.koyomi.setsunen, 2024);
  EXPECT_NE(before.warnings.at(0).find("分前"), std::string::npos);
  EXPECT_NE(after.warnings.at(0).find("ちょうど"), std::string::npos);
}

TEST(NearTermWarning, LooksAtTheNearestTermOnly) {
  const CalendarIndex& index = calendarIndex();
  // Before the first term of the table there is no governing term, but the next one still counts.
  const std::int64_t first = index.points.front().atMs;
  EXPECT_TRUE(nearTermWarning(first - 10 * kMinute, index).has_value());
  EXPECT_FALSE(nearTermWarning(first - 31 * kMinute, index).has_value());
  // After the last term there is no next one.
  const std::int64_t last = index.points.back().atMs;
  EXPECT_TRUE(nearTermWarning(last + 10 * kMinute, index).has_value());
  EXPECT_FALSE(nearTermWarning(last + 31 * kMinute, index).has_value());
  // Midway between two terms nothing is close.
  EXPECT_FALSE(nearTermWarning(jstInstant(1990, 6, 20, 12, 0), index).has_value());
}

TEST(NearTermWarning, ReachesTheChartAndLeavesUnknownTimesToTheirOwnWarning) {
  ChartInput input = defaultChartInput();
  input.date = {.year = 2024, .month = 2, .day = 4};
  input.time = TimeOfDay{.hour = 17, .minute = 39};
  const Meishiki chart = computeMeishiki(input, takao(), calendarIndex());
  ASSERT_EQ(chart.warnings.size(), 1u);
  EXPECT_EQ(chart.warnings[0],
            "節入り（立春 2024-02-04 17:27）の12分後の出生です。出生時刻が13分以上早い場合は月柱・年柱・蔵干が変わります。");

  // 立冬 1897 falls at 12:02, two minutes after the noon assumed for an unknown time: only the
  // term-date warning applies, as the time itself is not known.
  input.date = {.year = 1897, .month = 11, .day = 7};
  input.time.reset();
  const Meishiki unknown = computeMeishiki(input, takao(), calendarIndex());
  ASSERT_EQ(unknown.warnings.size(), 1u);
  EXPECT_EQ(unknown.warnings[0].rfind("節入り日（立冬）の生まれですが出生時刻が未指定のため", 0), 0u);
}

}  // namespace
}  // namespace vespera
