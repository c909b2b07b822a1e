#pragma once
// 十二親干法: a stem for each of twelve family members, walked from the day stem, and where each
// of those stems stands among the six characters of the chart.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vespera/chart_input.hpp"

namespace vespera {

struct Insen;

struct FamilyEntry {
  std::string id;
  std::string label;
  int kan = 0;
  std::string gogyo;
  std::string inyo;
  std::string shusei;
  std::string derivation;
  std::vector<std::string> presence;  // "year-kan" … "day-zokan"
  int generation = 0;                 // 0 grandparents … 4 grandchildren
};

struct FamilyStems {
  Gender gender = Gender::female;
  int dayKan = 0;
  std::vector<FamilyEntry> entries;
  int presentCount = 0;  // members other than 本人 whose stem is in the chart
};

FamilyStems familyStems(const Insen& insen, Gender gender);

}  // namespace vespera
