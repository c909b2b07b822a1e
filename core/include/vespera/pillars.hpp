#pragma once
// Indices of the day, year and month pillars in the sixty-cycle.

#include "vespera/jst.hpp"
#include "vespera/kanshi.hpp"

namespace vespera {

// Day pillar [0, 59] of a civil date (as for julianDayNumber): the birth time never moves it.
constexpr int dayKanshiIndex(int year, int month, int day) {
  return static_cast<int>(((julianDayNumber(year, month, day) + 49) % 60 + 60) % 60);
}

static_assert(dayKanshiIndex(2000, 1, 1) == 54);  // 戊午

// Year pillar [0, 59] of a solar year (節年), which begins at 立春; any year.
constexpr int yearKanshiIndex(int solarYear) { return ((solarYear - 4) % 60 + 60) % 60; }

// Month pillar [0, 59] of a year stem [0, 9] and month branch [0, 11]. The 寅-month stem follows
// the year stem mod 5; later months count on from it.
constexpr int monthKanshiIndex(int yearStem, int monthBranch) {
  constexpr int kToraStem[5] = {2, 4, 6, 8, 0};
  const int toraStem = kToraStem[((yearStem % 5) + 5) % 5];
  const int stem = (toraStem + (monthBranch - 2 + 12) % 12) % 10;
  return *pairIndex(stem, monthBranch);  // stem and branch share parity by construction
}

// Civil month m in [1, 12] read as the month of branch m mod 12 (1 → 丑 … 12 → 子).
constexpr int monthShiOfMonth(int month) { return month % 12; }

}  // namespace vespera
