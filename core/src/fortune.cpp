/*
 * Builds fortune rows by taking the pillar for a year, month or day index and reading it against
 * the natal chart. Each row holds the main star from the day stem against the row's stem, the
 * subordinate star from the day stem against its branch, the guest relations, and whether its
 * branch is a void branch. Year rows step one year at a time and carry an age of year minus
 * setsunen. Month rows step through months and carry into the next year. Day rows step through
 * days and roll over month and year ends. Age display modes are mapped to and from their ids here,
 * and displayAge turns a year into the age shown for each mode.
 */
#include "vespera/fortune.hpp"

#include "vespera/jst.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/pillars.hpp"
#include "vespera/stars.hpp"
#include "vespera/tenchusatsu.hpp"

namespace vespera {

namespace {

// Every row reads its stars against the natal day stem, and is marked void when its branch is one
// of the chart's void branches.
FortuneRow rowAgainst(const Insen& natal, const Tenchusatsu& voids, long long index, const FortuneAt& at,
                      std::optional<int> startAge) {
  const Pillar kanshi = kanshiFromIndex(index);
  const int dayStem = natal.pillars.day.kan;
  return FortuneRow{
      .kanshi = kanshi,
      .at = at,
      .startAge = startAge,
      .shusei = std::string(shuseiOf(dayStem, kanshi.kan)),
      .jusei = std::string(juseiOf(dayStem, kanshi.shi)),
      .isohou = guestRelations(natal, kanshi),
      .isTenchusatsu = isVoidBranch(voids, kanshi.shi),
  };
}

std::vector<FortuneRow> yearRows(const Insen& natal, const Tenchusatsu& voids, int setsunen, int firstYear, int count) {
  std::vector<FortuneRow> rows;
  for (int i = 0; i < count; ++i) {
    const int year = firstYear + i;
    // The start age is year - setsunen, so 2030 with setsunen 1990 gives 40. Years before setsunen
    // give zero or negative ages.
    rows.push_back(rowAgainst(natal, voids, yearKanshiIndex(year),
                              FortuneAt{.year = year, .month = std::nullopt, .day = std::nullopt}, year - setsunen));
  }
  return rows;
}

}  // namespace

FortuneRow makeFortuneRow(const Meishiki& meishiki, long long index, const FortuneAt& at,
                          std::optional<int> startAge) {
  return rowAgainst(meishiki.insen, meishiki.tenchusatsu, index, at, startAge);
}

std::vector<FortuneRow> yearFortuneRows(const Meishiki& meishiki, int firstYear, int count) {
  return yearRows(meishiki.insen, meishiki.tenchusatsu, meishiki.koyomi.setsunen, firstYear, count);
}

std::vector<FortuneRow> yearFortuneRows(const ByPillar<Pillar>& natal, int setsunen, int firstYear, int count) {
  Insen insen;
  insen.pillars = natal;
  // This overload receives pillars only, so the void branches are computed from them rather than
  // read from a stored chart.
  return yearRows(insen, computeTenchusatsu(insen), setsunen, firstYear, count);
}

std::vector<FortuneRow> monthFortuneRows(const Meishiki& meishiki, int year, int firstMonth, int count) {
  std::vector<FortuneRow> rows;
  for (int offset = 0; offset < count; ++offset) {
    // a is the zero-based month count from January of year, and floorDiv carries whole years. For
    // example, year 2024, firstMonth 11 and offset 3 give a = 13, then y = 2025 and m = 2.
    const int a = firstMonth - 1 + offset;
    const int y = year + static_cast<int>(floorDiv(a, 12));
    const int m = static_cast<int>(((a % 12) + 12) % 12) + 1;
    // January takes its stem from the previous year's pillar, and months 2 to 12 take it from y
    // itself.
    const int yearStem = yearKanshiIndex(m >= 2 ? y : y - 1) % 10;
    rows.push_back(makeFortuneRow(meishiki, monthKanshiIndex(yearStem, monthShiOfMonth(m)),
                                  FortuneAt{.year = y, .month = m, .day = std::nullopt}, std::nullopt));
  }
  return rows;
}

std::vector<FortuneRow> dayFortuneRows(const Meishiki& meishiki, int year, int month, int day, int count) {
  std::vector<FortuneRow> rows;
  for (int i = 0; i < count; ++i) {
    rows.push_back(makeFortuneRow(meishiki, dayKanshiIndex(year, month, day),
                                  FortuneAt{.year = year, .month = month, .day = day}, std::nullopt));
    // The date advances only after its row is pushed, so the first row is the given date. For
    // example, 2024-12-31 rolls over to 2025-01-01.
    if (++day > daysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  return rows;
}

// manNenrei falls out of the switch to the final return, so it maps to "man-nenrei".
std::string_view ageDisplayModeId(AgeDisplayMode mode) {
  switch (mode) {
    case AgeDisplayMode::setsuiri: return "setsuiri";
    case AgeDisplayMode::kazoedoshi: return "kazoedoshi";
    case AgeDisplayMode::manNenrei: break;
  }
  return "man-nenrei";
}

// The inverse of ageDisplayModeId; any other id gives nullopt.
std::optional<AgeDisplayMode> parseAgeDisplayMode(std::string_view id) {
  if (id == "man-nenrei") return AgeDisplayMode::manNenrei;
  if (id == "setsuiri") return AgeDisplayMode::setsuiri;
  if (id == "kazoedoshi") return AgeDisplayMode::kazoedoshi;
  return std::nullopt;
}

// For example, with year 2030, civil birth year 1990 and setsunen 1989, setsuiri gives 41,
// kazoedoshi gives 41 and man-nenrei gives 40.
int displayAge(int year, int civilBirthYear, int setsunen, AgeDisplayMode mode) {
  switch (mode) {
    case AgeDisplayMode::setsuiri: return year - setsunen;
    case AgeDisplayMode::kazoedoshi: return year - civilBirthYear + 1;
    case AgeDisplayMode::manNenrei: break;
  }
  return year - civilBirthYear;
}

}  // namespace vespera
