/*
 * Tests familyStems, which derives twelve relatives from a chart's 陰占 and a gender. Each relative
 * has a stem, a label, a generation, a star, a derivation, and the places in the chart where that
 * stem stands. Cases compare the entries in order with tables for a yin and a yang day stem under
 * both genders. Further checks cover generations, gender-dependent derivations, and a stem
 * repeated at several positions.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chart_fixtures.hpp"
#include "vespera/family.hpp"
#include "vespera/symbols.hpp"

namespace vespera {
namespace {

using testing::birth;
using testing::chartOf;

// One expected relative. presence lists where its stem stands, as the visible stem (kan) or hidden
// stem (zokan) of the year, month or day pillar; it is empty when the stem stands nowhere.
struct Member {
  const char* id;
  const char* label;
  const char* kan;
  std::vector<std::string> presence;
};

struct FamilyCase {
  const char* what;
  Insen insen;
  Gender gender;
  std::vector<Member> members;  // in entry order
  // In every case below, this equals the number of entries other than 本人 whose presence is not
  // empty, for example 6 for the default female chart.
  int presentCount;
};

TEST(FamilyStems, MembersStemsAndWhereTheyStand) {
  // 庚午・壬午・辛亥 with hidden 己・己・甲.
  const Insen def = testing::defaultChart().insen;
  // 庚子・戊寅・甲戌 with hidden 癸・丙・丁: a yang day stem, so "opposite polarity" means yin here.
  const Insen yang = chartOf(birth(1960, 2, 16)).insen;
  const FamilyCase cases[] = {
      {"default chart, female", def, Gender::female,
       {{"sofu", "祖父", "己", {"year-zokan", "month-zokan"}}, {"sobo", "祖母", "壬", {"month-kan"}},
        {"chichi", "父", "乙", {}}, {"haha", "母", "戊", {}}, {"kyodai", "兄弟", "辛", {"day-kan"}},
        {"shimai", "姉妹", "庚", {"year-kan"}}, {"honnin", "本人", "辛", {"day-kan"}}, {"haigusha", "夫", "丙", {}},
        {"musuko", "息子", "壬", {"month-kan"}}, {"musume", "娘", "癸", {}},
        {"magoMusuko", "孫（男）", "甲", {"day-zokan"}}, {"magoMusume", "孫（女）", "乙", {}}},
       6},
      {"default chart, male", def, Gender::male,
       {{"sofu", "祖父", "己", {"year-zokan", "month-zokan"}}, {"sobo", "祖母", "壬", {"month-kan"}},
        {"chichi", "父", "乙", {}}, {"haha", "母", "戊", {}}, {"kyodai", "兄弟", "辛", {"day-kan"}},
        {"shimai", "姉妹", "庚", {"year-kan"}}, {"honnin", "本人", "辛", {"day-kan"}},
        {"haigusha", "妻", "甲", {"day-zokan"}}, {"musuko", "息子", "丁", {}}, {"musume", "娘", "丙", {}},
        {"magoMusuko", "孫（男）", "癸", {}}, {"magoMusume", "孫（女）", "壬", {"month-kan"}}},
       6},
      {"yang day stem, female", yang, Gender::female,
       {{"sofu", "祖父", "壬", {}}, {"sobo", "祖母", "丁", {"day-zokan"}}, {"chichi", "父", "戊", {"month-kan"}},
        {"haha", "母", "癸", {"year-zokan"}}, {"kyodai", "兄弟", "甲", {"day-kan"}}, {"shimai", "姉妹", "乙", {}},
        {"honnin", "本人", "甲", {"day-kan"}}, {"haigusha", "夫", "辛", {}}, {"musuko", "息子", "丁", {"day-zokan"}},
        {"musume", "娘", "丙", {"month-zokan"}}, {"magoMusuko", "孫（男）", "己", {}},
        {"magoMusume", "孫（女）", "戊", {"month-kan"}}},
       7},
      {"yang day stem, male", yang, Gender::male,
       {{"sofu", "祖父", "壬", {}}, {"sobo", "祖母", "丁", {"day-zokan"}}, {"chichi", "父", "戊", {"month-kan"}},
        {"haha", "母", "癸", {"year-zokan"}}, {"kyodai", "兄弟", "甲", {"day-kan"}}, {"shimai", "姉妹", "乙", {}},
        {"honnin", "本人", "甲", {"day-kan"}}, {"haigusha", "妻", "己", {}}, {"musuko", "息子", "庚", {"year-kan"}},
        {"musume", "娘", "辛", {}}, {"magoMusuko", "孫（男）", "丙", {"month-zokan"}},
        {"magoMusume", "孫（女）", "丁", {"day-zokan"}}},
       7},
  };
  // Entries are compared by position, so the order of the twelve relatives is part of what is
  // tested.
  for (const FamilyCase& c : cases) {
    const FamilyStems f = familyStems(c.insen, c.gender);
    EXPECT_EQ(f.gender, c.gender) << c.what;
    EXPECT_EQ(f.dayKan, c.insen.pillars.day.kan) << c.what;
    EXPECT_EQ(f.presentCount, c.presentCount) << c.what;
    ASSERT_EQ(f.entries.size(), c.members.size()) << c.what;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      const FamilyEntry& e = f.entries[i];
      const Member& m = c.members[i];
      EXPECT_EQ(e.id, m.id) << c.what;
      EXPECT_EQ(e.label, m.label) << c.what << " " << m.id;
      // The stem is compared by name, and gogyo and inyo must agree with the symbol tables for
      // that stem.
      EXPECT_EQ(kStemNames.at(e.kan), m.kan) << c.what << " " << m.id;
      EXPECT_EQ(e.presence, m.presence) << c.what << " " << m.id;
      EXPECT_EQ(e.gogyo, kStemPhaseNames.at(e.kan)) << c.what << " " << m.id;
      EXPECT_EQ(e.inyo, kStemPolarityNames.at(e.kan)) << c.what << " " << m.id;
    }
  }
}

TEST(FamilyStems, GenerationsStarsAndDerivations) {
  const Insen& insen = testing::defaultChart().insen;
  // Generations run from 0 for grandparents to 4 for grandchildren, with 本人, siblings and spouse
  // sharing 2; they are the same for both genders.
  const std::map<std::string, int> generation = {
      {"sofu", 0},   {"sobo", 0},     {"chichi", 1}, {"haha", 1},       {"kyodai", 2},     {"shimai", 2},
      {"honnin", 2}, {"haigusha", 2}, {"musuko", 3}, {"musume", 3},     {"magoMusuko", 4}, {"magoMusume", 4},
  };
  for (Gender gender : {Gender::female, Gender::male}) {
    std::map<std::string, FamilyEntry> byId;
    // byId[id] inserts a default entry for an id that is missing, so a missing relative shows up
    // as a wrong generation rather than a crash.
    for (const FamilyEntry& e : familyStems(insen, gender).entries) byId[e.id] = e;
    for (const auto& [id, g] : generation) EXPECT_EQ(byId[id].generation, g) << id;
    EXPECT_EQ(byId["kyodai"].shusei, "貫索星");
    EXPECT_EQ(byId["honnin"].shusei, "貫索星");
    EXPECT_EQ(byId["shimai"].shusei, "石門星");
    EXPECT_EQ(byId["haha"].shusei, "玉堂星");  // the opposite-polarity generator
    EXPECT_EQ(byId["haha"].derivation, "日干を生じる干・陰陽違い");
  }

  // Only the spouse and children depend on gender. A female spouse is the stem that controls the
  // day stem, a male spouse the stem the day stem controls, and children follow a different rule
  // for each gender.
  std::map<std::string, FamilyEntry> female, male;
  for (const FamilyEntry& e : familyStems(insen, Gender::female).entries) female[e.id] = e;
  for (const FamilyEntry& e : familyStems(insen, Gender::male).entries) male[e.id] = e;
  EXPECT_EQ(female["haigusha"].derivation, "日干を剋す干・陰陽違い");
  EXPECT_EQ(male["haigusha"].derivation, "日干が剋す干・陰陽違い");
  EXPECT_EQ(female["musuko"].derivation, "日干が生じる干・陰陽違い");
  EXPECT_EQ(male["musuko"].derivation, "日干を剋す干・陰陽同じ");
  EXPECT_EQ(female["musume"].derivation, "日干が生じる干・陰陽同じ");
  EXPECT_EQ(male["musume"].derivation, "日干を剋す干・陰陽違い");
  // The grandchildren hang from the daughter of a female chart and from the son of a male one.
  EXPECT_EQ(female["magoMusuko"].derivation, "娘の子（規則の再帰適用）");
  EXPECT_EQ(male["magoMusume"].derivation, "息子の子（規則の再帰適用）");
}

TEST(FamilyStems, RepeatedStemsAreListedAtEveryPosition) {
  // 1960-01-02: 己亥・丙子・己丑, hidden 壬・癸・己: the day stem 己 stands in three places.
  const FamilyStems f = familyStems(chartOf(birth(1960, 1, 2)).insen, Gender::female);
  ASSERT_EQ(f.entries.size(), 12u);
  const FamilyEntry& kyodai = f.entries[4];
  ASSERT_EQ(kyodai.id, "kyodai");
  // Every position of the repeated stem is listed, in the order year, month, day and visible
  // before hidden.
  EXPECT_EQ(kyodai.presence, (std::vector<std::string>{"year-kan", "day-kan", "day-zokan"}));
  EXPECT_EQ(f.entries[6].presence, kyodai.presence);  // 本人
}

}  // namespace
}  // namespace vespera
