/*
 * Tests the fortune-module catalogue of eight modules. Each module picks a selection key from a
 * chart context, and that key resolves to text through variants, tone overlays and fallbacks.
 * Resolved items are then shaped by custom texts and term replacement, and a map of flags controls
 * which modules are enabled. The two helpers build the default chart bundle and wrap its meishiki,
 * daiun and nenun records in a FortuneContext by pointer, so each bundle must outlive its
 * contexts. Expected labels and paragraphs come from the text document installed before any test
 * runs.
 */
#include <gtest/gtest.h>

#include "vespera/bundle.hpp"
#include "vespera/fortune_modules.hpp"

namespace vespera {
namespace {

// Dereferences the computeBundle result without a check, so the default input must always compute.
// nenunStartYear moves where the yearly-cycle record starts.
ChartBundle defaultBundle(int nenunStartYear = 2025) {
  return *computeBundle(defaultChartInput(), "takao-standard", {}, Tone::standard, nenunStartYear).bundle;
}

// The context stores raw pointers into bundle, so a temporary bundle would leave them dangling.
// today has a fixed default so keys that depend on the date stay stable.
FortuneContext contextOf(const ChartBundle& bundle, CivilDate today = {2025, 5, 10}) {
  return {.meishiki = &bundle.meishiki, .daiun = &bundle.daiun, .nenun = &bundle.nenun,
          .ageDisplayMode = std::nullopt, .today = today};
}

TEST(FortuneModules, CatalogueAndDisplayTitles) {
  ASSERT_EQ(kFortuneModules.size(), 8u);
  EXPECT_EQ(kFortuneModules[0].id, "basicPersonality");
  EXPECT_EQ(kFortuneModules[7].id, "majorTurningPoints");
  // A leading number marker and the spaces after it are removed. The ⑳12 case shows that extra
  // digits and a full-width space are stripped too, while a marker after the text is kept.
  EXPECT_EQ(displayModuleTitle("① 基本性格"), "基本性格");
  EXPECT_EQ(displayModuleTitle("⑧ 今後の重大転機と日付"), "今後の重大転機と日付");
  EXPECT_EQ(displayModuleTitle("⑳12 　二十"), "二十");
  EXPECT_EQ(displayModuleTitle("基本①"), "基本①");
}

TEST(FortuneModules, SelectionKeysOfTheDefaultChart) {
  const ChartBundle bundle = defaultBundle();
  const FortuneContext context = contextOf(bundle);
  struct Case { const char* id; const char* key; };
  // Each module reduces the chart to one key: a star name, a stem, a phase, a direction, a stem
  // with a side, or a literal such as default or has. That key then picks the text variant.
  for (const Case& c : {Case{"basicPersonality", "龍高星"}, Case{"innerEssence", "辛"}, Case{"insenGogyo", "土"},
                        Case{"daiunStart", "backward"}, Case{"lifeBiorhythm", "default"},
                        Case{"wealthFortune", "shiroku"}, Case{"keyPersons", "壬:in"},
                        Case{"majorTurningPoints", "has"}})
    EXPECT_EQ(moduleSelectionKey(c.id, context), c.key) << c.id;
}

// Only north and west vary, and the other three positions never hold 禄存星 or 司禄星. The key is
// therefore both, rokuson or none, according to which of those two stars appear.
TEST(FortuneModules, WealthCountsOnlyTheFiveMainStars) {
  ChartBundle bundle = defaultBundle();
  YosenStars& stars = bundle.meishiki.yosen.stars;
  struct Case { const char* north; const char* west; const char* key; };
  for (const Case& c : {Case{"禄存星", "司禄星", "both"}, Case{"禄存星", "龍高星", "rokuson"},
                        Case{"石門星", "龍高星", "none"}}) {
    stars = {.north = c.north, .center = "龍高星", .south = "調舒星", .east = "石門星", .west = c.west};
    EXPECT_EQ(moduleSelectionKey("wealthFortune", contextOf(bundle)), c.key) << c.north << c.west;
  }
}

TEST(ResolveFortuneModule, VariantOverlayAndFallbacks) {
  const ChartBundle bundle = defaultBundle();
  const FortuneContext context = contextOf(bundle);
  // The default chart's key is 龍高星, so both the label and the two paragraphs come from that
  // variant.
  const FortuneText variant = resolveFortuneModule("basicPersonality", context);
  EXPECT_EQ(variant.label, "基本性格（龍高星）");
  EXPECT_EQ(variant.paragraphs.size(), 2u);

  // The assertive overlay replaces the paragraphs with its single paragraph and keeps the variant
  // label.
  const FortuneText assertive = resolveFortuneModule("basicPersonality", context, Tone::assertive);
  EXPECT_EQ(assertive, (FortuneText{"基本性格（龍高星）", {"断定・龍高星の基本性格。"}}));
  EXPECT_EQ(resolveFortuneModule("basicPersonality", context, Tone::gentle), variant);  // empty overlay

  // The fallback from `modules` wins over the one from `fallbacks`.
  ChartBundle other = defaultBundle();
  // 玉堂星 has no installed variant, so the label becomes the module's own default.
  other.meishiki.yosen.stars.center = "玉堂星";
  EXPECT_EQ(resolveFortuneModule("basicPersonality", contextOf(other)).label, "基本性格（既定）");
  EXPECT_EQ(moduleFallback("keyPersons").label, "重要人物の既定");
  EXPECT_EQ(resolveFortuneModule("innerEssence", context), FortuneText{});  // nothing installed for it

  // A context without a luck-cycle record degrades to the fallback.
  FortuneContext partial = context;
  // Without the daiun record, daiunStart has no key, and the result equals moduleFallback exactly.
  partial.daiun = nullptr;
  EXPECT_EQ(resolveFortuneModule("daiunStart", partial), moduleFallback("daiunStart"));
}

TEST(ResolveFortuneItem, CustomTextsThenModuleWithTermReplacement) {
  const ChartBundle bundle = defaultBundle();
  const FortuneContext context = contextOf(bundle);
  // Each pair maps a tagged term, here a star key or the nikkan term, to the word substituted into
  // module text.
  const ReplacementPairs pairs = buildReplacementPairs({{"star:龍高星", "知恵星"}, {"nikkan", "日主"}});

  // An unknown id yields an empty item rather than an error.
  EXPECT_EQ(resolveFortuneItem("nonsense", &context, {}), ResolvedFortuneItem{});

  // The wealthFortune entry holds only a space and an empty string, which counts as no custom
  // text.
  const CustomTexts custom{{"basicPersonality", {"自分で書いた龍高星の文。"}}, {"wealthFortune", {" ", ""}}};
  const ResolvedFortuneItem own = resolveFortuneItem("basicPersonality", &context, custom, Tone::standard, pairs);
  EXPECT_TRUE(own.isCustom);
  // A custom item keeps the catalogue heading with its number marker, not the variant label.
  EXPECT_EQ(own.heading, "① 基本性格");
  EXPECT_EQ(own.paragraphs, (Paragraphs{"自分で書いた龍高星の文。"}));  // the reader's own words stay as written

  // The blank custom text falls through to the module text for the shiroku key, so isCustom stays
  // false.
  const ResolvedFortuneItem blankCustom = resolveFortuneItem("wealthFortune", &context, custom, Tone::standard, pairs);
  EXPECT_FALSE(blankCustom.isCustom);
  EXPECT_EQ(blankCustom.heading, "金運（司禄）");

  // With no custom text, the pairs rewrite the heading and the paragraphs. 龍高星 becomes 知恵星 and the
  // nikkan entry supplies 日主.
  const ResolvedFortuneItem replaced = resolveFortuneItem("basicPersonality", &context, {}, Tone::standard, pairs);
  EXPECT_EQ(replaced.heading, "基本性格（知恵星）");
  EXPECT_EQ(replaced.paragraphs[0], "知恵星の中心星は日主と生じ合う。");

  // A null context skips key selection and gives the fallback heading.
  const ResolvedFortuneItem withoutChart = resolveFortuneItem("basicPersonality", nullptr, {});
  EXPECT_EQ(withoutChart.heading, "基本性格（既定）");
}

TEST(EnabledModuleIds, ModuleOrderOnByDefault) {
  EXPECT_EQ(enabledModuleIds({}).size(), 8u);
  // An empty map enables all eight modules. A false entry removes its module, and the result
  // follows catalogue order whatever order the map lists.
  EXPECT_EQ(enabledModuleIds({{"innerEssence", false}, {"majorTurningPoints", false}, {"basicPersonality", true}}),
            (std::vector<std::string>{"basicPersonality", "insenGogyo", "daiunStart", "lifeBiorhythm", "wealthFortune",
                                      "keyPersons"}));
}

}  // namespace
}  // namespace vespera
