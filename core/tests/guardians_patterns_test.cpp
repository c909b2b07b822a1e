/*
 * Tests guardian stems and chart patterns. The standard guardian table is checked cell by cell.
 * computeShugoshin is checked on worked charts and on edited tables: its primary and secondary
 * guardians, its harmful stems, and where each of those stems sits, as a heavenly stem or as a
 * selected hidden stem. evaluateKakukyoku is checked on worked charts and on synthetic inputs that
 * test its energy-share rules and its star-line rules separately. The helpers turn pattern lists
 * into id lists and build energy totals and quiet star charts for those synthetic inputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixtures.hpp"
#include "vespera/guardian_table.hpp"
#include "vespera/kakukyoku.hpp"
#include "vespera/shugoshin.hpp"
#include "vespera/symbols.hpp"

namespace vespera {
namespace {

using testing::birth;
using testing::chartOf;
using testing::insenOf;

// Each row string packs 12 cells, each made of two 3-byte UTF-8 stem characters. Cell month
// therefore starts at byte month * 6, and its secondary stem at month * 6 + 3. No standard cell
// carries a harmful-stem override.
TEST(GuardianTable, EveryCellAsPublished) {
  // Rows 甲…癸, columns 子…亥, each cell primary then secondary.
  const char* rows[10] = {
      "丁庚丁庚丙癸庚丙庚壬癸庚癸庚癸庚庚丁庚丁庚丁庚丁", "丙戊丙戊丙癸丙癸癸丙癸丙癸丙癸丙丙癸癸丙癸辛丙戊",
      "壬戊壬甲壬庚壬己壬甲壬庚壬庚壬庚壬戊壬癸甲壬甲戊", "甲庚甲庚甲庚庚甲甲庚甲庚壬庚甲壬甲庚甲庚甲庚甲庚",
      "丙甲丙甲丙甲丙甲甲丙甲丙壬甲癸甲丙癸丙癸甲丙甲丙", "丙甲丙甲丙庚甲癸丙癸癸丙癸丙癸丙丙癸丙癸甲丙丙甲",
      "丁甲丙丁戊甲丁甲甲丁壬戊壬癸丁甲丁甲丁甲甲壬丁丙", "丙戊丙壬己壬壬甲壬甲壬甲壬己壬庚壬甲壬甲壬甲壬丙",
      "戊丙丙丁庚丙戊辛甲庚壬辛癸庚辛甲戊丁甲庚甲丙戊丙", "丙辛丙丁辛丙庚辛丙辛辛庚庚辛庚辛丁甲辛丙辛甲庚辛",
  };
  const GuardianTable& table = standardGuardianTable();
  ASSERT_EQ(table.size(), 10u);
  for (int day = 0; day < 10; ++day) {
    ASSERT_EQ(table[day].size(), 12u) << day;
    const std::string_view row = rows[day];
    for (int month = 0; month < 12; ++month) {
      const GuardianEntry& cell = table[day][month];
      // where labels the cell in failure messages as day stem and month branch.
      const std::string where = std::string(kStemNames[day]) + "/" + std::string(kBranchNames[month]);
      EXPECT_EQ(kStemNames[cell.primary], row.substr(month * 6, 3)) << where;
      EXPECT_EQ(kStemNames[cell.secondary], row.substr(month * 6 + 3, 3)) << where;
      EXPECT_FALSE(cell.imigamiOverride.has_value()) << where;
    }
  }
}

// One expected outcome. Each StemPresence holds a stem, whether it appears among the chart's
// heavenly stems, and whether it appears among the selected hidden stems.
struct GuardianCase {
  const char* what;
  ChartInput input;
  StemPresence primary;
  StemPresence secondary;
  std::vector<StemPresence> imigami;
};

TEST(Shugoshin, GuardiansHarmfulStemsAndWhereTheySit) {
  const GuardianCase cases[] = {
      // 辛 in the 午 month; 壬 is the month stem, 己 only hidden in 午.
      {"default chart", birth(1990, 6, 15),
       {"壬", true, true}, {"己", false, true}, {{"戊", false, false}, {"乙", false, false}}},
      // 己亥・丁丑・丙申 with hidden 甲・癸・戊: 壬 sits in the 二十八元 of 亥 and 申 but is selected nowhere.
      {"present only in an unselected hidden stem", birth(1960, 1, 9),
       {"壬", false, true}, {"甲", false, true}, {{"戊", false, true}, {"庚", false, true}}},
      // 己亥・丙子・庚寅: 丁 is nowhere, the harmful 庚 is the day stem.
      {"absent guardian, harmful heavenly stem", birth(1960, 1, 3),
       {"丁", false, false}, {"甲", false, true}, {{"癸", false, true}, {"庚", true, false}}},
      // 庚子・戊寅・壬午: the secondary guardian 丙 is also the harmful stem of the primary 庚.
      {"a guardian that is also harmful", birth(1960, 2, 24),
       {"庚", true, false}, {"丙", false, true}, {{"丙", false, true}, {"壬", true, false}}},
  };
  // The plain string fields must agree with the detail targets. Each presence flag is the OR of
  // tenkan and zokan.
  for (const GuardianCase& c : cases) {
    const Shugoshin s = chartOf(c.input).shugoshin;
    EXPECT_EQ(s.primary, c.primary.target) << c.what;
    EXPECT_EQ(s.secondary, c.secondary.target) << c.what;
    EXPECT_EQ(s.detail.primary, c.primary) << c.what;
    EXPECT_EQ(s.detail.secondary, c.secondary) << c.what;
    EXPECT_EQ(s.detail.imigami, c.imigami) << c.what;
    ASSERT_EQ(s.imigami.size(), c.imigami.size()) << c.what;
    for (std::size_t i = 0; i < c.imigami.size(); ++i) EXPECT_EQ(s.imigami[i], c.imigami[i].target) << c.what;
    EXPECT_EQ(s.presence.primaryInMeishiki, c.primary.tenkan || c.primary.zokan) << c.what;
    EXPECT_EQ(s.presence.secondaryInMeishiki, c.secondary.tenkan || c.secondary.zokan) << c.what;
  }
}

// Any heavenly appearance gives the first label, even when zokan is false. zokan alone gives the
// hidden label, and neither gives the absence label.
TEST(Shugoshin, PresenceLabels) {
  EXPECT_EQ(presenceLabel({"壬", true, true}), "宿命に透干");
  EXPECT_EQ(presenceLabel({"壬", true, false}), "宿命に透干");
  EXPECT_EQ(presenceLabel({"己", false, true}), "蔵干に内蔵");
  EXPECT_EQ(presenceLabel({"戊", false, false}), "命式に無し");
}

TEST(Shugoshin, HarmfulStemsFromAnOverrideOrWithoutDuplicates) {
  const Insen insen = testing::defaultChart().insen;  // day stem 辛, month branch 午
  GuardianTable table = standardGuardianTable();

  // Row 7 and column 6 are the 辛 day stem and the 午 month branch, in kStemNames and kBranchNames
  // order. With both guardians set to 壬, their harmful stem appears once instead of twice.
  table[7][6] = GuardianEntry{.primary = 8, .secondary = 8, .imigamiOverride = std::nullopt};  // 壬 twice
  const Shugoshin same = computeShugoshin(insen, table);
  EXPECT_EQ(same.imigami, (std::vector<std::string>{"戊"}));
  ASSERT_EQ(same.detail.imigami.size(), 1u);

  // An override replaces the derivation. Indexes 6, 0 and 3 give 庚, 甲 and 丁 in the order given,
  // and each one's presence is still looked up in the chart.
  table[7][6] = GuardianEntry{.primary = 8, .secondary = 5, .imigamiOverride = std::vector<int>{6, 0, 3}};
  const Shugoshin overridden = computeShugoshin(insen, table);
  EXPECT_EQ(overridden.imigami, (std::vector<std::string>{"庚", "甲", "丁"}));
  EXPECT_EQ(overridden.detail.imigami,
            (std::vector<StemPresence>{{"庚", true, false}, {"甲", false, true}, {"丁", false, true}}));
}

// Keeps only the ids, in order, so a whole pattern list can be compared in one assertion.
std::vector<std::string> patternIds(const std::vector<Kakukyoku>& patterns) {
  std::vector<std::string> ids;
  for (const Kakukyoku& p : patterns) ids.push_back(p.id);
  return ids;
}

TEST(Kakukyoku, WorkedCharts) {
  struct Case { const char* what; ChartInput input; std::vector<std::string> ids; };
  const Case cases[] = {
      {"default chart: chest 龍高星 next to belly 調舒星", birth(1990, 6, 15), {"suigyaku-kyoku"}},
      {"土 63 of 122 generates 庚", birth(1950, 2, 4), {"jusei-kaku"}},
      {"土 60 of 99 is controlled by 乙", birth(1950, 1, 30), {"juzai-kaku"}},
      {"金→水→木 from the right hand, 水 and 火 on the vertical line", birth(1950, 5, 23),
       {"houjun-kyoku", "suigyaku-kyoku"}},
      {"牽牛星 next to 石門星 at chest and belly", birth(1950, 1, 11), {"suitaku-kyoku"}},
      {"金→水 then 土 on the vertical line: nothing holds", birth(1960, 1, 16), {}},
  };
  // Each chart is checked both as computed into the meishiki and through a direct call on its
  // parts, so the two paths must agree.
  for (const Case& c : cases) {
    const Meishiki m = chartOf(c.input);
    EXPECT_EQ(patternIds(m.kakukyoku), c.ids) << c.what;
    EXPECT_EQ(patternIds(evaluateKakukyoku(m.insen, m.yosen, m.suuriho)), c.ids) << c.what;
  }
}

// type separates the 局 patterns (kyoku) from the 格 patterns (kaku). The two-pattern chart lists
// 芳順局 before 推逆局.
TEST(Kakukyoku, EntriesCarryNameTypeAndDescription) {
  const std::vector<Kakukyoku> patterns = chartOf(birth(1950, 5, 23)).kakukyoku;
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(patterns[0].name, "芳順局");
  EXPECT_EQ(patterns[0].type, "kyoku");
  EXPECT_EQ(patterns[1].name, "推逆局");
  EXPECT_EQ(patterns[1].description,
            "陽占の縦線（頭・胸・腹）で、隣り合う2星が水性の星（龍高・玉堂）と火性の星（鳳閣・調舒）の組み合わせとなり、"
            "水剋火の激突が起きている局。");
  const std::vector<Kakukyoku> kaku = chartOf(birth(1950, 1, 30)).kakukyoku;
  ASSERT_EQ(kaku.size(), 1u);
  EXPECT_EQ(kaku[0].name, "従財格");
  EXPECT_EQ(kaku[0].type, "kaku");
}

// total is the sum of the five phases. The threshold cases below imply the order 木, 火, 土, 金, 水.
Suuriho energy(std::array<int, 5> byGogyo) {
  Suuriho s;
  s.byGogyo = byGogyo;
  for (int v : byGogyo) s.total += v;
  return s;
}

// Stars of one phase only: no line can flow or clash.
Yosen quietYosen() {
  return Yosen{.stars = {"禄存星", "禄存星", "禄存星", "禄存星", "禄存星"}, .jusei = {"天将星", "天将星", "天将星"}};
}

// A share counts when it is at least half the total: 50 of 100 qualifies and 49 does not. Both
// patterns can hold at once, and a zero total yields none.
TEST(Kakukyoku, EnergyShareThresholds) {
  // Day stem 庚 (金): 土 generates it, it controls 木.
  const Insen insen = insenOf("庚午", "壬午", "庚午");
  struct Case { const char* what; std::array<int, 5> byGogyo; std::vector<std::string> ids; };
  const Case cases[] = {
      {"exactly half generates", {0, 0, 50, 50, 0}, {"jusei-kaku"}},
      {"just under half", {0, 0, 49, 51, 0}, {}},
      {"exactly half is controlled", {50, 0, 0, 50, 0}, {"juzai-kaku"}},
      {"both halves", {50, 0, 50, 0, 0}, {"jusei-kaku", "juzai-kaku"}},
      {"the day stem's own phase counts for neither", {0, 0, 0, 100, 0}, {}},
      {"no energy at all", {0, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(patternIds(evaluateKakukyoku(insen, quietYosen(), energy(c.byGogyo))), c.ids) << c.what;
}

TEST(Kakukyoku, StarLines) {
  const Insen insen = insenOf("庚午", "壬午", "庚午");
  // An equal 20 for every phase keeps both energy patterns off, so only the star lines decide.
  const Suuriho none = energy({20, 20, 20, 20, 20});
  struct Case {
    const char* what;
    YosenStars stars;  // north, center, south, east, west
    std::vector<std::string> ids;
  };
  // houjun needs a three-star flow 金→水→木, read either way along a line and ending in 木. suigyaku
  // needs 水 and 火 stars that are adjacent on the vertical line, and suitaku needs adjacent 木 and 金
  // on it. The horizontal line counts only for houjun.
  const Case cases[] = {
      {"vertical 金→水→木", {"車騎星", "龍高星", "貫索星", "禄存星", "禄存星"}, {"houjun-kyoku"}},
      {"vertical 木←水←金 read from the belly", {"石門星", "玉堂星", "牽牛星", "禄存星", "禄存星"}, {"houjun-kyoku"}},
      {"horizontal 木←水←金", {"禄存星", "龍高星", "禄存星", "石門星", "車騎星"}, {"houjun-kyoku"}},
      {"flows but ends in 金", {"鳳閣星", "禄存星", "車騎星", "禄存星", "禄存星"}, {}},
      {"flows from the belly but ends in 金", {"車騎星", "禄存星", "鳳閣星", "禄存星", "禄存星"}, {}},
      {"水 then 木 then 火 does not end in 木", {"龍高星", "貫索星", "鳳閣星", "禄存星", "禄存星"}, {}},
      {"水 over 火 at head and chest", {"龍高星", "鳳閣星", "禄存星", "禄存星", "禄存星"}, {"suigyaku-kyoku"}},
      {"火 over 水 at chest and belly", {"禄存星", "調舒星", "玉堂星", "禄存星", "禄存星"}, {"suigyaku-kyoku"}},
      {"水 and 火 at head and belly are not adjacent", {"龍高星", "禄存星", "調舒星", "禄存星", "禄存星"}, {}},
      {"水 and 火 on the horizontal line only", {"禄存星", "鳳閣星", "禄存星", "龍高星", "禄存星"}, {}},
      {"木 over 金 at head and chest", {"貫索星", "車騎星", "禄存星", "禄存星", "禄存星"}, {"suitaku-kyoku"}},
      {"金 over 木 at chest and belly", {"禄存星", "牽牛星", "石門星", "禄存星", "禄存星"}, {"suitaku-kyoku"}},
      {"木 and 金 on the horizontal line only", {"禄存星", "車騎星", "禄存星", "貫索星", "禄存星"}, {}},
  };
  for (const Case& c : cases) {
    // The subordinate stars are held fixed so that only the main stars vary between cases.
    const Yosen yosen{.stars = c.stars, .jusei = {"天将星", "天将星", "天将星"}};
    EXPECT_EQ(patternIds(evaluateKakukyoku(insen, yosen, none)), c.ids) << c.what;
  }
}

}  // namespace
}  // namespace vespera
