#pragma once
// 調候守護神 and the harmful stems (忌神) derived from them, with where each sits in the chart.

#include <string>
#include <string_view>
#include <vector>

#include "vespera/guardian_table.hpp"

namespace vespera {

struct Insen;

struct StemPresence {
  std::string target;
  bool tenkan = false;  // among the three heavenly stems
  bool zokan = false;   // in the 二十八元 of the three branches
  friend bool operator==(const StemPresence&, const StemPresence&) = default;
};

struct ShugoshinPresence {
  bool primaryInMeishiki = false;
  bool secondaryInMeishiki = false;
  friend bool operator==(const ShugoshinPresence&, const ShugoshinPresence&) = default;
};

struct ShugoshinDetail {
  StemPresence primary;
  StemPresence secondary;
  std::vector<StemPresence> imigami;
  friend bool operator==(const ShugoshinDetail&, const ShugoshinDetail&) = default;
};

struct Shugoshin {
  std::string primary;
  std::string secondary;
  std::vector<std::string> imigami;  // in derivation order
  ShugoshinPresence presence;
  ShugoshinDetail detail;
  friend bool operator==(const Shugoshin&, const Shugoshin&) = default;
};

Shugoshin computeShugoshin(const Insen& insen, const GuardianTable& table);
Shugoshin computeShugoshin(const Insen& insen);

// "宿命に透干", "蔵干に内蔵" or "命式に無し".
std::string_view presenceLabel(const StemPresence& presence);

}  // namespace vespera
