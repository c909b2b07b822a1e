/*
 * Checks resolveKoyomi, which turns a JST birth moment into year, month and day pillars, the
 * governing solar term, the term year (setsunen) and a day count from the term, using the compiled
 * calendar index and a school's settings. Cases probe the minute of 立春, the edges of the
 * calendar's range, the noon assumed for an unknown time, and the day-precision option. A copy of
 * one school is edited to try that option.
 */
#include <gtest/gtest.h>

#include <string>

#include "vespera/calendar.hpp"
#include "vespera/error.hpp"
#include "vespera/jst.hpp"
#include "vespera/kanshi.hpp"
#include "vespera/koyomi.hpp"
#include "vespera/school.hpp"

namespace vespera {
namespace {

// Dereferences the lookup directly, so both school ids must be registered.
const School& takao() { return *findSchool("takao-standard"); }
const School& shugakuin() { return *findSchool("shugakuin"); }

BirthMoment at(int y, int m, int d, int hour, int minute) {
  return {.year = y, .month = m, .day = d, .hour = hour, .minute = minute};
}
// Leaves hour and minute unset; resolveKoyomi then assumes 12:00, as the warning text below
// states.
BirthMoment dateOnly(int y, int m, int d) {
  return {.year = y, .month = m, .day = d, .hour = std::nullopt, .minute = std::nullopt};
}

struct KoyomiCase {
  const char* what;
  BirthMoment birth;
  const char* year;
  const char* month;
  const char* day;
  const char* sekki;
  int setsunen;
  int daysTakao;
  int daysShugakuin;
  bool nearTerm;  // within half an hour of a term, so one warning line
};

TEST(ResolveKoyomi, PillarsTermsAndDayCounts) {
  // 立春 1984 falls at 0:19 on 2-5: the year and month pillars flip at that minute, the day pillar
  // flips at midnight, and the term day itself counts as day 1 under both schools.
  const KoyomiCase cases[] = {
      {"one minute before 立春", at(1984, 2, 5, 0, 18), "癸亥", "乙丑", "己巳", "小寒", 1983, 30, 31, true},
      {"the minute of 立春", at(1984, 2, 5, 0, 19), "甲子", "丙寅", "己巳", "立春", 1984, 1, 1, true},
      {"the evening before", at(1984, 2, 4, 23, 59), "癸亥", "乙丑", "戊辰", "小寒", 1983, 29, 30, true},
      {"day threshold of 丑", at(1990, 1, 14, 12, 0), "己巳", "丁丑", "己卯", "小寒", 1989, 9, 10, false},
      {"default birth", at(1990, 6, 15, 12, 0), "庚午", "壬午", "辛亥", "芒種", 1990, 9, 10, false},
      {"first accepted instant", at(1896, 2, 4, 15, 44), "丙申", "庚寅", "丁亥", "立春", 1896, 1, 1, true},
      {"last covered days", at(2070, 1, 10, 12, 0), "己丑", "丙子", "乙亥", "大雪", 2069, 35, 36, false},
  };
  const CalendarIndex& index = calendarIndex();
  for (const KoyomiCase& c : cases) {
    const KoyomiResult takaoResult = resolveKoyomi(c.birth, takao(), index);
    const Koyomi& k = takaoResult.koyomi;
    EXPECT_EQ(pillarLabel(k.yearKanshi), c.year) << c.what;
    EXPECT_EQ(pillarLabel(k.monthKanshi), c.month) << c.what;
    EXPECT_EQ(pillarLabel(k.dayKanshi), c.day) << c.what;
    EXPECT_EQ(k.governingSekki.name, c.sekki) << c.what;
    EXPECT_EQ(k.setsunen, c.setsunen) << c.what;
    EXPECT_EQ(k.daysFromSetsuiri, c.daysTakao) << c.what;
    EXPECT_EQ(takaoResult.warnings.size(), c.nearTerm ? 1u : 0u) << c.what;
    EXPECT_EQ(resolveKoyomi(c.birth, shugakuin(), index).koyomi.daysFromSetsuiri, c.daysShugakuin)
        << c.what;
  }
}

TEST(ResolveKoyomi, GoverningTermCarriesItsInstant) {
  const Koyomi k = resolveKoyomi(at(1990, 1, 14, 12, 0), takao(), calendarIndex()).koyomi;
  EXPECT_EQ(k.governingSekki.atMs, jstInstant(1990, 1, 5, 23, 33));
}

TEST(ResolveKoyomi, RangeErrors) {
  struct Case { BirthMoment birth; const char* message; };
  // The first accepted instant is 1896-2-4 15:44, so earlier 1896 moments lack a 立春 and report the
  // year; dates outside the table report the date, and 2070-1-10 is the last date covered.
  const Case cases[] = {
      {at(1896, 1, 1, 12, 0), "暦データの範囲外です: 1896-1-1"},
      {at(1896, 1, 10, 12, 0), "暦データの範囲外です（立春データなし）: 1896年"},
      {at(1896, 2, 4, 15, 43), "暦データの範囲外です（立春データなし）: 1896年"},
      {at(2070, 1, 11, 12, 0), "暦データの範囲外です: 2070-1-11"},
      {at(1895, 12, 31, 23, 59), "暦データの範囲外です: 1895-12-31"},
  };
  for (const Case& c : cases) {
    try {
      resolveKoyomi(c.birth, takao(), calendarIndex());
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const EngineError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ResolveKoyomi, UnknownTimeOnATermDateWarns) {
  // 立春 falls at 0:19 on this date, so the assumed noon already lies past it and gives 甲子 and 丙寅.
  const KoyomiResult morningTerm = resolveKoyomi(dateOnly(1984, 2, 5), takao(), calendarIndex());
  EXPECT_EQ(pillarLabel(morningTerm.koyomi.yearKanshi), "甲子");
  EXPECT_EQ(pillarLabel(morningTerm.koyomi.monthKanshi), "丙寅");
  ASSERT_EQ(morningTerm.warnings.size(), 1u);
  EXPECT_EQ(morningTerm.warnings[0],
            "節入り日（立春）の生まれですが出生時刻が未指定のため、12時0分と仮定しました。"
            "時刻によって月柱・蔵干が変わる可能性があります。");

  // 小暑 1990 falls at 18:00: noon is still in the 午 month, yet the warning names 小暑.
  const KoyomiResult eveningTerm = resolveKoyomi(dateOnly(1990, 7, 7), takao(), calendarIndex());
  EXPECT_EQ(eveningTerm.koyomi.governingSekki.name, "芒種");
  EXPECT_EQ(pillarLabel(eveningTerm.koyomi.monthKanshi), "壬午");
  ASSERT_EQ(eveningTerm.warnings.size(), 1u);
  EXPECT_NE(eveningTerm.warnings[0].find("節入り日（小暑）"), std::string::npos);

  // A known time far from the term, or an unknown time on a non-term date, gives no warning.
  EXPECT_TRUE(resolveKoyomi(at(1984, 2, 5, 12, 0), takao(), calendarIndex()).warnings.empty());
  EXPECT_TRUE(resolveKoyomi(dateOnly(1984, 2, 6), takao(), calendarIndex()).warnings.empty());
}

TEST(ResolveKoyomi, DayPrecisionCountsATermOnTheBirthDateAsEntered) {
  School byDate = takao();
  // byDate is a copy, so the edit does not reach the registered school. At day precision the
  // term's whole date counts as entered: 9:00 before the 18:00 小暑 gives day 1, and 0:00 before the
  // 0:19 立春 is already 1984.
  byDate.setsuiriPrecision = "day";
  const KoyomiResult morning = resolveKoyomi(at(1990, 7, 7, 9, 0), byDate, calendarIndex());
  EXPECT_EQ(morning.koyomi.governingSekki.name, "小暑");
  EXPECT_EQ(pillarLabel(morning.koyomi.monthKanshi), "癸未");
  EXPECT_EQ(morning.koyomi.daysFromSetsuiri, 1);
  EXPECT_TRUE(resolveKoyomi(dateOnly(1990, 7, 7), byDate, calendarIndex()).warnings.empty());

  const KoyomiResult beforeRisshun = resolveKoyomi(at(1984, 2, 5, 0, 0), byDate, calendarIndex());
  EXPECT_EQ(beforeRisshun.koyomi.setsunen, 1984);
  EXPECT_EQ(pillarLabel(beforeRisshun.koyomi.yearKanshi), "甲子");
}

}  // namespace
}  // namespace vespera
