/*
 * Derives a stem for each family member from the chart's day stem by stepping around the
 * five-phase cycle, with the polarity kept or flipped at every step. Parents and grandparents
 * follow one chain of rules. Gender chooses which rules give the spouse, the children and the
 * grandchildren. Each member is then matched against the three pillar stems and three zokan of the
 * chart. The result lists where each member appears and counts how many members, other than the
 * person, appear at all.
 */
#include "vespera/family.hpp"

#include "vespera/meishiki.hpp"
#include "vespera/stars.hpp"
#include "vespera/symbols.hpp"

namespace vespera {
namespace {

enum class Polarity { same, opposite };

// The phase is first brought into 0..4, even when negative, and the stem is then phase*2 +
// polarity. For example, phase 7 with polarity 1 gives 2*2+1 = 5.
int stemOf(int phase, int polarity) { return ((phase % 5 + 5) % 5) * 2 + polarity; }
// Polarity is the parity of the reference stem: same keeps reference%2, opposite flips it. For
// example, reference 5 gives 1 for same and 0 for opposite.
int polarityFrom(int reference, Polarity p) { return p == Polarity::same ? reference % 2 : 1 - reference % 2; }

// The phase offsets follow the derivation strings below: +4 (that is, -1) gives the generating
// phase, +1 the generated phase, +3 the controlling phase and +2 the controlled phase. For
// example, generatorOf(0, opposite) is stemOf(4, 1) = 9.
int generatorOf(int k, Polarity p) { return stemOf(kStemPhase[k] + 4, polarityFrom(k, p)); }
int childOf(int k, Polarity p) { return stemOf(kStemPhase[k] + 1, polarityFrom(k, p)); }
int controllerOf(int k, Polarity p) { return stemOf(kStemPhase[k] + 3, polarityFrom(k, p)); }
int controlledBy(int k, Polarity p) { return stemOf(kStemPhase[k] + 2, polarityFrom(k, p)); }

// A row of the family table before presence is checked. Generation runs from 0 for grandparents to
// 4 for grandchildren, with the person at 2.
struct Member {
  std::string_view id;
  std::string_view label;
  int kan;
  std::string_view derivation;
  int generation;
};

}  // namespace

FamilyStems familyStems(const Insen& insen, Gender gender) {
  const int d = insen.pillars.day.kan;
  // Each step of the parent chain flips polarity against the stem before it: mother generates the
  // day stem, father controls mother, grandmother generates father, and grandfather controls
  // grandmother.
  const int haha = generatorOf(d, Polarity::opposite);
  const int chichi = controllerOf(haha, Polarity::opposite);
  const int sobo = generatorOf(chichi, Polarity::opposite);
  const int sofu = controllerOf(sobo, Polarity::opposite);
  const int shimai = stemOf(kStemPhase[d], polarityFrom(d, Polarity::opposite));
  const bool male = gender == Gender::male;

  Member haigusha, musuko, musume, magoMusuko, magoMusume;
  // For a man the spouse is the stem the day stem controls, and the children are the stems
  // controlling it. For a woman the spouse controls the day stem, and the children are the stems
  // it generates. Grandchildren apply the child rule again to the son or to the daughter.
  if (male) {
    const int son = controllerOf(d, Polarity::same);
    haigusha = {"haigusha", "妻", controlledBy(d, Polarity::opposite), "日干が剋す干・陰陽違い", 2};
    musuko = {"musuko", "息子", son, "日干を剋す干・陰陽同じ", 3};
    musume = {"musume", "娘", controllerOf(d, Polarity::opposite), "日干を剋す干・陰陽違い", 3};
    magoMusuko = {"magoMusuko", "孫（男）", controllerOf(son, Polarity::same), "息子の子（規則の再帰適用）", 4};
    magoMusume = {"magoMusume", "孫（女）", controllerOf(son, Polarity::opposite), "息子の子（規則の再帰適用）", 4};
  } else {
    const int daughter = childOf(d, Polarity::same);
    haigusha = {"haigusha", "夫", controllerOf(d, Polarity::opposite), "日干を剋す干・陰陽違い", 2};
    musuko = {"musuko", "息子", childOf(d, Polarity::opposite), "日干が生じる干・陰陽違い", 3};
    musume = {"musume", "娘", daughter, "日干が生じる干・陰陽同じ", 3};
    magoMusuko = {"magoMusuko", "孫（男）", childOf(daughter, Polarity::opposite), "娘の子（規則の再帰適用）", 4};
    magoMusume = {"magoMusume", "孫（女）", childOf(daughter, Polarity::same), "娘の子（規則の再帰適用）", 4};
  }

  const Member members[] = {
      {"sofu", "祖父", sofu, "祖母を剋す干・陰陽違い（祖母の夫）", 0},
      {"sobo", "祖母", sobo, "父を生じる干・陰陽違い（父の母）", 0},
      {"chichi", "父", chichi, "母を剋す干・陰陽違い（母の夫）", 1},
      {"haha", "母", haha, "日干を生じる干・陰陽違い", 1},
      {"kyodai", "兄弟", d, "日干と同五行・同陰陽", 2},
      {"shimai", "姉妹", shimai, "日干と同五行・陰陽違い", 2},
      {"honnin", "本人", d, "日干", 2},
      haigusha, musuko, musume, magoMusuko, magoMusume,
  };

  const auto& p = insen.pillars;
  // A member lists every one of these six positions whose stem equals its own. One member can
  // therefore appear several times, and kyodai and honnin always share the same list.
  const std::pair<std::string_view, int> positions[] = {
      {"year-kan", p.year.kan},           {"month-kan", p.month.kan},           {"day-kan", p.day.kan},
      {"year-zokan", insen.zokan.year}, {"month-zokan", insen.zokan.month}, {"day-zokan", insen.zokan.day},
  };

  FamilyStems result{.gender = gender, .dayKan = d, .entries = {}, .presentCount = 0};
  for (const Member& m : members) {
    FamilyEntry entry{.id = std::string(m.id), .label = std::string(m.label), .kan = m.kan,
                      .gogyo = std::string(kStemPhaseNames[m.kan]),
                      .inyo = std::string(kStemPolarityNames[m.kan]),
                      .shusei = std::string(shuseiOf(d, m.kan)),
                      .derivation = std::string(m.derivation), .presence = {},
                      .generation = m.generation};
    for (const auto& [position, stem] : positions)
      if (stem == m.kan) entry.presence.emplace_back(position);
    // honnin is left out of the count, but kyodai is counted even though it has the same stem and
    // presence.
    if (m.id != "honnin" && !entry.presence.empty()) ++result.presentCount;
    result.entries.push_back(std::move(entry));
  }
  return result;
}

}  // namespace vespera
