/*
 * Tests the prose builders lifeBiorhythm, keyPersons and majorTurningPoints. Each turns a
 * FortuneContext and a Tone into a FortuneText with a label and paragraphs. A context is a set of
 * pointers into a ChartBundle computed for the default birth, so tests edit the bundle before
 * building the context. Expected text is assembled from builder_prose wordings and lookup tables,
 * so only the fixed framing is spelled out. A builder that cannot read its chart returns
 * moduleFallback for its id, and resolveFortuneModule answers with the same fallback.
 */
#include <gtest/gtest.h>

#include "vespera/builtin_prose.hpp"
#include "vespera/bundle.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/relation_strength.hpp"

namespace vespera {
namespace {

using namespace std::string_literals;

ChartBundle defaultBundle(int nenunStartYear) {
  // The optional bundle is dereferenced without a check; the default birth under takao-standard
  // must yield one.
  return *computeBundle(defaultChartInput(), "takao-standard", {}, Tone::standard, nenunStartYear).bundle;
}

// The context stores raw pointers into bundle, so bundle must outlive every use of the result.
FortuneContext contextOf(const ChartBundle& bundle, CivilDate today,
                         std::optional<AgeDisplayMode> mode = std::nullopt) {
  return {.meishiki = &bundle.meishiki, .daiun = &bundle.daiun, .nenun = &bundle.nenun,
          .ageDisplayMode = mode, .today = today};
}

// Turns string_view prose constants into std::string so they can be joined with +.
std::string str(std::string_view s) { return std::string(s); }

TEST(LifeBiorhythm, StrengthSwingAndTone) {
  struct Case {
    const char* early; const char* middle; const char* late; int total;
    std::string opening; bool largeSwing; bool strong;
  };
  // The second and third cases share stars and differ only in total: 140 reads as 身弱 and 150 as
  // 身強. A swing of 6 (9 to 3) counts as large and one of 5 (11 to 6) as small. The first case,
  // with 天将星, gets its own opening sentence.
  const Case cases[] = {
      {"天南星", "天将星", "天将星", 113,
       "三大従星に最大の星「天将星」を擁するあなたは、十二大従星中で最も強烈なエネルギーの波を宿す身強（エネルギーの強い）タイプです。",
       false, true},
      {"天庫星", "天貴星", "天報星", 140,
       "あなたの三大従星のエネルギー総量は140点、波の振れ幅（最大9点〜最小3点）は6点で、身弱（エネルギーの繊細な）タイプの運気曲線を描きます。",
       true, false},
      {"天庫星", "天貴星", "天報星", 150,
       "あなたの三大従星のエネルギー総量は150点、波の振れ幅（最大9点〜最小3点）は6点で、身強（エネルギーの強い）タイプの運気曲線を描きます。",
       true, true},
      {"天禄星", "天堂星", "天印星", 100,
       "あなたの三大従星のエネルギー総量は100点、波の振れ幅（最大11点〜最小6点）は5点で、身強（エネルギーの強い）タイプの運気曲線を描きます。",
       false, true},
  };
  for (const Case& c : cases) {
    ChartBundle bundle = defaultBundle(2025);
    // Overriding the stars and total on a copied bundle isolates the builder from the rest of the
    // chart.
    bundle.meishiki.yosen.jusei = {c.early, c.middle, c.late};
    bundle.meishiki.suuriho.total = c.total;
    for (Tone tone : {Tone::standard, Tone::assertive, Tone::gentle}) {
      const FortuneText text = lifeBiorhythm(contextOf(bundle, {2025, 5, 10}), tone);
      const ToneWording& swing = c.largeSwing ? builder_prose::kLargeSwing : builder_prose::kSmallSwing;
      const ToneWording& advice = c.strong ? builder_prose::kStrongAdvice : builder_prose::kDelicateAdvice;
      // Chooses the wording for the tone, with standard when the tone is neither assertive nor
      // gentle.
      const auto pick = [&](const ToneWording& w) {
        return str(tone == Tone::assertive ? w.assertive : tone == Tone::gentle ? w.gentle : w.standard);
      };
      const std::string type = c.strong ? "身強（エネルギーの強い）" : "身弱（エネルギーの繊細な）";
      EXPECT_EQ(text.label, "一生のバイオリズム（総エネルギー " + std::to_string(c.total) + "点・" + type + "）");
      ASSERT_EQ(text.paragraphs.size(), 2u);
      EXPECT_EQ(text.paragraphs[0], c.opening + pick(swing)) << c.total;
      EXPECT_EQ(text.paragraphs[1], "大運は約10年ごとに季節を変え、この" + std::to_string(c.total) +
                                        "点のエネルギーが時期によって高く満ちたり、静かに引いたりを繰り返します。" + pick(advice));
    }
  }
}

TEST(KeyPersons, GuardiansAsPeople) {
  ChartBundle bundle = defaultBundle(2025);
  // The rows are dereferenced directly and supply the relation and advice text the builder is
  // expected to quote.
  const StarRelationRow& primaryRow = *starRelationRow("調舒星");  // 壬 seen from 辛
  const StarRelationRow& secondRow = *starRelationRow("龍高星");   // 己 seen from 辛
  const FortuneText text = keyPersons(contextOf(bundle, {2025, 5, 10}), Tone::standard);
  EXPECT_EQ(text.label, "人生を導く重要人物（第一：壬＝調舒星 / 第二：己）");
  ASSERT_EQ(text.paragraphs.size(), 2u);
  EXPECT_EQ(text.paragraphs[0], "あなたの第一守護神は【壬】であり、これは宿命において【調舒星（" + str(primaryRow.relation) +
                                    "）】を象徴します。" + str(primaryRow.advice) +
                                    str(builder_prose::kGuardianPresent.standard));
  EXPECT_EQ(text.paragraphs[1],
            "第二守護神である【己】は、あなたにとって【龍高星（母親・師・独自の知恵を授けてくれる目上の人）】を象徴します。"
            "第一守護神（壬＝調舒星）の力を、第二守護神（己＝龍高星）の働きで補い活かすことで、二本の柱が完全に機能し、"
            "運勢が安定して大きく開いていきます。" + str(secondRow.advice) + str(builder_prose::kKeyPersonsClosing.standard));

  // With the primary guardian absent from the chart and no second guardian, the first paragraph
  // names the stem in place of its placeholder, and the second paragraph shrinks to the closing
  // alone.
  bundle.meishiki.shugoshin.presence.primaryInMeishiki = false;
  bundle.meishiki.shugoshin.secondary = "";
  const FortuneText absent = keyPersons(contextOf(bundle, {2025, 5, 10}), Tone::gentle);
  EXPECT_NE(absent.paragraphs[0].find("この干（壬）"), std::string::npos);
  EXPECT_EQ(absent.paragraphs[0].find("{kan}"), std::string::npos);
  EXPECT_EQ(absent.paragraphs[1], str(builder_prose::kKeyPersonsClosing.gentle));

  // "X" is not a stem, so keyPersons cannot read it and the resolver returns the fallback label.
  bundle.meishiki.shugoshin.primary = "X";
  EXPECT_EQ(resolveFortuneModule("keyPersons", contextOf(bundle, {2025, 5, 10})).label, "重要人物の既定");
}

TEST(MajorTurningPoints, MonthScanAndTheYearOfTenkoku) {
  const ChartBundle bundle = defaultBundle(2026);
  const FortuneText text = majorTurningPoints(contextOf(bundle, {2026, 6, 15}), Tone::standard);
  // 2026 weighs 5 in May and December and 4 in June and November: the earlier 4 joins the two 5s.
  EXPECT_EQ(text.label, "重大転機：直近 2026年（5月・6月・12月）／天剋地冲が2037年に巡る");
  const Paragraphs expected{
      "まず直近の年間バイオリズムです。今年【2026年（36歳）】は、以下の月が運気の節目となります。",
      "● 5月頃：「対冲」による『" + str(relationPhenomenon("対冲", "日支")) +
          "』の波をすでに通過し、その影響が土台として残っています。",
      "● 6月頃（今まさにこの時期）：「刑」による『" + str(relationPhenomenon("刑", "年支")) + "』の渦中にあります。",
      "● 12月頃：ここからの未来として、「対冲」による『" + str(relationPhenomenon("対冲", "月支")) + "』のサインが控えています。",
      "そして人生最大級のターニングポイントとして、天地ともに激しく揺さぶられる「天剋地冲」の時期が【2037年（47歳時）、特に5月頃】"
      "に巡ってきます。住む場所・仕事・人間関係といった環境が根本から組み替わる、終わりと始まりが凝縮した劇的な季節です。",
      str(builder_prose::kTenkokuYear.standard),
  };
  EXPECT_EQ(text.paragraphs, expected);

  // kazoedoshi counts one year more, so the same year reads as age 37 instead of 36.
  const FortuneText counted = majorTurningPoints(contextOf(bundle, {2026, 6, 15}, AgeDisplayMode::kazoedoshi), Tone::gentle);
  EXPECT_EQ(counted.paragraphs.front(), "まず直近の年間バイオリズムです。今年【2026年（37歳）】は、以下の月が運気の節目となります。");
  EXPECT_EQ(counted.paragraphs.back(), str(builder_prose::kTenkokuYear.gentle));
}

TEST(MajorTurningPoints, LaterRulesWhenNoYearCarriesTenkoku) {
  // Clearing the year rows and cycle relations, then restoring one source at a time, shows the
  // order used for the label. A cycle with 天剋地冲 comes first, then void cycles, then a year with 対冲
  // against the day branch, and finally the calm default. The recent-months part stays the same
  // throughout.
  ChartBundle bundle = defaultBundle(2026);
  bundle.nenun.clear();
  for (DaiunPeriod& period : bundle.daiun.periods) period.isohou.clear();
  // Cycle 4 starts at 3 + 40 = 43, which the text dates to 2033 for a 1990 birth.
  bundle.daiun.periods[4].isohou = {{"天剋地冲", {"guest", "day"}, std::nullopt}};
  const auto label = [&](Tone tone) {
    return majorTurningPoints(contextOf(bundle, {2026, 6, 15}), tone);
  };
  const std::string recent = "重大転機：直近 2026年（5月・6月・12月）／";

  FortuneText text = label(Tone::standard);
  EXPECT_EQ(text.label, recent + "天剋地冲の大運が43歳から");
  EXPECT_NE(text.paragraphs[4].find("【2033年（43歳）頃】から約10年"), std::string::npos);

  bundle.daiun.periods[4].isohou.clear();  // the void cycles (23 and 33) come next
  text = label(Tone::assertive);
  EXPECT_EQ(text.label, recent + "大運天中殺が23歳から");
  EXPECT_NE(text.paragraphs[4].find("【2013年（23歳）頃】"), std::string::npos);
  EXPECT_EQ(text.paragraphs[5], str(builder_prose::kDaiunTenchusatsu.assertive));

  bundle.daiun.tenchusatsuPeriodIndices.clear();
  // The 2030 row clashes with the year branch and is passed over; only the 2031 clash with the day
  // branch is named, as the spouse palace.
  bundle.nenun = {FortuneRow{.kanshi = kanshiFromIndex(0), .at = {2030, std::nullopt, std::nullopt}, .startAge = 40,
                             .shusei = "", .jusei = "", .isohou = {{"対冲", {"guest", "year"}, std::nullopt}},
                             .isTenchusatsu = false},
                  FortuneRow{.kanshi = kanshiFromIndex(1), .at = {2031, std::nullopt, std::nullopt}, .startAge = 41,
                             .shusei = "", .jusei = "", .isohou = {{"対冲", {"guest", "day"}, std::nullopt}},
                             .isTenchusatsu = false}};
  text = label(Tone::standard);
  EXPECT_EQ(text.label, recent + "配偶者宮の対冲が2031年");
  EXPECT_NE(text.paragraphs[4].find("【2031年（41歳時）】"), std::string::npos);

  bundle.nenun.clear();
  EXPECT_EQ(label(Tone::standard).label, recent + "穏やかな変遷");
  // The gentle paragraph equals the standard one here, while the assertive one differs.
  EXPECT_EQ(label(Tone::standard).paragraphs.back(), "穏やかな変遷の標準段落。");
  EXPECT_EQ(label(Tone::assertive).paragraphs.back(), "断定・穏やかな変遷。");
  EXPECT_EQ(label(Tone::gentle).paragraphs.back(), "穏やかな変遷の標準段落。");
}

// A chart that lacks what a builder reads gives that module's fallback text, through the module
// resolver and from the builder itself alike.
TEST(Builders, IncompleteChartsGiveTheFallback) {
  ChartBundle bundle = defaultBundle(2026);
  // Three unreadable charts: a null chart pointer, a main star where a 従星 belongs, and a branch
  // where a guardian stem belongs.
  FortuneContext withoutChart = contextOf(bundle, {2026, 6, 15});
  withoutChart.meishiki = nullptr;
  ChartBundle strangeStar = defaultBundle(2026);
  strangeStar.meishiki.yosen.jusei.middle = "貫索星";  // a main star where a 従星 belongs
  ChartBundle strangeGuardian = defaultBundle(2026);
  strangeGuardian.meishiki.shugoshin.secondary = "";
  strangeGuardian.meishiki.shugoshin.primary = "子";  // a branch, not a stem

  using Builder = FortuneText (*)(const FortuneContext&, Tone);
  struct Case { const char* id; Builder build; FortuneContext context; std::string label; };
  const Case cases[] = {
      {"lifeBiorhythm", lifeBiorhythm, withoutChart, ""},  // no fallback installed: the empty text
      {"keyPersons", keyPersons, withoutChart, "重要人物の既定"},
      {"majorTurningPoints", majorTurningPoints, withoutChart, "重大転機（既定）"},
      {"lifeBiorhythm", lifeBiorhythm, contextOf(strangeStar, {2026, 6, 15}), ""},
      {"keyPersons", keyPersons, contextOf(strangeGuardian, {2026, 6, 15}), "重要人物の既定"},
  };
  // The builder called directly and the resolver called by id must both produce the module's
  // fallback.
  for (const Case& c : cases) {
    EXPECT_EQ(c.build(c.context, Tone::gentle), moduleFallback(c.id)) << c.id;
    EXPECT_EQ(resolveFortuneModule(c.id, c.context).label, c.label) << c.id;
  }
  // The same chart with its star restored is read, not replaced by the fallback.
  EXPECT_NE(lifeBiorhythm(contextOf(bundle, {2026, 6, 15}), Tone::gentle), moduleFallback("lifeBiorhythm"));
}

}  // namespace
}  // namespace vespera
