#pragma once
// Indices of the day, year and month pillars in the sixty-cycle.

#include "vespera/jst.hpp"
#include "vespera/kanshi.hpp"

namespace vespera {

// From the civil date alone: the birth time never moves the day pillar.
constexpr int dayKanshiIndex(int year, int month, int day) {
  return static_cast<int>(((julianDayNumber(year, month, day) + 49) % 60 + 60) % 60);
}

// Of a solar year (節年), which begins at 立春.
constexpr int yearKanshiIndex(int solarYear) { return ((solarYear - 4) % 60 + 60) % 60; }

// The 寅-month stem follows the year stem mod 5; later months count on from it.
constexpr int monthKanshiIndex(int yearStem, int monthBranch) {
  constexpr int kToraStem[5] = {2, 4, 6, 8, 0};
  const int toraStem = kToraStem[((yearStem % 5) + 5) % 5];
  const int stem = (toraStem + (monthBranch - 2 + 12) % 12) % 10;
  return *pairIndex(stem, monthBranch);  // stem and branch share parity by construction
}

// Civil month m read as the month of branch m mod 12 (1 → 丑 … 12 → 子).
constexpr int monthShiOfMonth(int month) { return month % 12; }

}  // namespace vespera
