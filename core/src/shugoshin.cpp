/*
 * Finds the guardian stems for a chart by looking up its day stem and month branch. The avoided
 * stems (imigami) come either from an explicit override in that table entry or from the stem
 * controlling each guardian. For each guardian and avoided stem it records whether that stem
 * appears among the three heavenly stems or the combined hidden stems. The one-argument overload
 * uses the standard table, and presenceLabel turns a presence record into a display label.
 */
#include "vespera/shugoshin.hpp"

#include <algorithm>

#include "vespera/meishiki.hpp"
#include "vespera/symbols.hpp"

namespace vespera {
namespace {

// The stem of the phase that controls the given stem, with the same polarity.
int controllingStem(int stem) { return phaseControlling(kStemPhase[stem]) * 2 + stem % 2; }

}  // namespace

Shugoshin computeShugoshin(const Insen& insen, const GuardianTable& table) {
  const auto& p = insen.pillars;
  // Nothing is bounds-checked here, so day.kan must be a valid row and month.shi a valid column;
  // guardianTableError checks the standard table's 10 by 12 shape.
  const GuardianEntry& entry = table[p.day.kan][p.month.shi];

  std::vector<int> imigami;
  if (entry.imigamiOverride) {
    imigami = *entry.imigamiOverride;
  } else {
    // Primary is handled before secondary, and the find keeps duplicates out: when both guardians
    // yield the same controlling stem, imigami ends up with one entry, not two.
    for (int guardian : {entry.primary, entry.secondary}) {
      const int stem = controllingStem(guardian);
      if (std::find(imigami.begin(), imigami.end(), stem) == imigami.end()) imigami.push_back(stem);
    }
  }

  const std::array<int, 3> heavenly{p.year.kan, p.month.kan, p.day.kan};
  std::vector<int> hidden;
  // The three hidden-stem lists are concatenated only for membership tests, so their order and any
  // repeats do not matter.
  for (const auto* list : {&insen.nijuhachigen.year, &insen.nijuhachigen.month, &insen.nijuhachigen.day})
    hidden.insert(hidden.end(), list->begin(), list->end());
  const auto presenceOf = [&](int stem) {
    return StemPresence{
        .target = std::string(kStemNames[stem]),
        .tenkan = std::find(heavenly.begin(), heavenly.end(), stem) != heavenly.end(),
        .zokan = std::find(hidden.begin(), hidden.end(), stem) != hidden.end(),
    };
  };

  Shugoshin result{
      .primary = std::string(kStemNames[entry.primary]),
      .secondary = std::string(kStemNames[entry.secondary]),
      .imigami = {},
      .presence = {},
      .detail = {.primary = presenceOf(entry.primary), .secondary = presenceOf(entry.secondary), .imigami = {}},
  };
  for (int stem : imigami) {
    result.imigami.emplace_back(kStemNames[stem]);
    result.detail.imigami.push_back(presenceOf(stem));
  }
  // A guardian counts as present when it appears either as a heavenly stem or among the hidden
  // stems.
  result.presence.primaryInMeishiki = result.detail.primary.tenkan || result.detail.primary.zokan;
  result.presence.secondaryInMeishiki = result.detail.secondary.tenkan || result.detail.secondary.zokan;
  return result;
}

Shugoshin computeShugoshin(const Insen& insen) { return computeShugoshin(insen, standardGuardianTable()); }

std::string_view presenceLabel(const StemPresence& presence) {
  if (presence.tenkan) return "宿命に透干";
  if (presence.zokan) return "蔵干に内蔵";
  return "命式に無し";
}

}  // namespace vespera
