#pragma once
// Year, month and day pillars read against the natal chart, and the ages shown beside years.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vespera/isohou.hpp"
#include "vespera/kanshi.hpp"

namespace vespera {

struct Meishiki;
template <typename T>
struct ByPillar;

// The civil period a row stands for: {year}, {year, month} or {year, month, day}.
struct FortuneAt {
  int year = 0;
  std::optional<int> month;
  std::optional<int> day;
  friend bool operator==(const FortuneAt&, const FortuneAt&) = default;
};

struct FortuneRow {
  Pillar kanshi;
  FortuneAt at;
  std::optional<int> startAge;  // year rows only
  std::string shusei;
  std::string jusei;
  std::vector<GuestRelation> isohou;
  bool isTenchusatsu = false;
};

FortuneRow makeFortuneRow(const Meishiki& meishiki, long long index, const FortuneAt& at,
                          std::optional<int> startAge);

std::vector<FortuneRow> yearFortuneRows(const Meishiki& meishiki, int firstYear, int count);
// The same from the natal pillars and the solar birth year, which are all these rows read of a chart.
std::vector<FortuneRow> yearFortuneRows(const ByPillar<Pillar>& natal, int setsunen, int firstYear, int count);
// Runs on into the following years; January belongs to the previous solar year's stem.
std::vector<FortuneRow> monthFortuneRows(const Meishiki& meishiki, int year, int firstMonth, int count);
std::vector<FortuneRow> dayFortuneRows(const Meishiki& meishiki, int year, int month, int day, int count);

enum class AgeDisplayMode { manNenrei, setsuiri, kazoedoshi };
std::string_view ageDisplayModeId(AgeDisplayMode mode);
std::optional<AgeDisplayMode> parseAgeDisplayMode(std::string_view id);

// Not clamped: callers that need a non-negative age clamp themselves.
int displayAge(int year, int civilBirthYear, int setsunen, AgeDisplayMode mode);

}  // namespace vespera
