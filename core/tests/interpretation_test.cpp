/*
 * Tests assembleInterpretation. It turns a chart's insen, yosen, suuriho, shugoshin, kakukyoku and
 * tenchusatsu parts into titled sections of paragraphs, using the given tone and text overrides.
 * Full charts come from computeMeishiki with the takao-standard school. assemble rebuilds the
 * interpretation from an edited chart's parts, so a single field can be changed in isolation.
 * Expected strings join generated framing sentences with texts from the installed document, which
 * shows where each paragraph comes from.
 */
#include <gtest/gtest.h>

#include "vespera/bundle.hpp"
#include "vespera/interpretation.hpp"

namespace vespera {
namespace {

// Dereferences findSchool without a check, so the school id must exist.
Meishiki chart(const ChartInput& input, const ComputeOptions& options = {}) {
  return computeMeishiki(input, *findSchool("takao-standard"), calendarIndex(), options);
}

// Changes only the date and keeps every other field of the default input.
ChartInput birth(int y, int m, int d) {
  ChartInput input = defaultChartInput();
  input.date = {y, m, d};
  return input;
}

// Linear search by id. It returns nullptr when a section was left out, which one test relies on.
const InterpretationSection* sectionOf(const Interpretation& i, std::string_view id) {
  for (const auto& s : i.sections)
    if (s.id == id) return &s;
  return nullptr;
}

// A null overrides pointer means no dictionary is applied.
Interpretation assemble(const Meishiki& m, const TextOverrides* overrides = nullptr, Tone tone = Tone::standard) {
  return assembleInterpretation({m.insen, m.yosen, m.suuriho, m.shugoshin, m.kakukyoku, m.tenchusatsu}, overrides, tone);
}

TEST(AssembleInterpretation, DefaultChartFramesInOrder) {
  const Interpretation i = chart(defaultChartInput()).interpretation;
  std::vector<std::string> ids;
  for (const auto& s : i.sections) ids.push_back(s.id);
  // The section order is fixed and is part of what is checked.
  EXPECT_EQ(ids, (std::vector<std::string>{"honshitsu", "yosen", "jusei-period", "tekishoku", "shugoshin", "tenchusatsu"}));

  // Framing sentences add the position, star and points before the catalogue text. 7 and 4 are the
  // energies of the named subordinate stars, and 50 of 113 is the 土 share from suuriho.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"本質・性格",
       {"中心星「龍高星」—— 試験用・龍高星の第一段落。",
        "三つの十二大従星のうち最も強い「天恍星」（中年期・7点）が精神的傾向の核です。試験用・天恍星の精神。"}},
      {"人体星図が示す対人と社会の顔",
       {"頭（北）の「石門星」〔目上・両親との関わり方〕—— 試験用・頭の石門星。",
        "腹（南）の「調舒星」〔目下・子供・部下との関わり方〕—— 試験用・腹の調舒星。",
        "右手（西）の「龍高星」〔家庭・パートナーへの顔〕—— 試験用・右手の龍高星。"}},
      {"人生三期の運勢エネルギー（十二大従星）",
       {"初年期「天胡星」（エネルギー4点）—— 試験用・初年期の天胡星。",
        "晩年期「天胡星」（エネルギー4点）—— 試験用・晩年期の天胡星。"}},
      {"才能・適職",
       {"エネルギーの主成分は土性（50点／総量113点）です。試験用・土性の才能。",
        "試験用・「推逆局」の才能。「二つ目」は名前にならない。"}},
      {"守護神がもたらす宿命の活かし方", {"試験用・第一守護神壬は天干に透出。", "試験用・第二守護神己も命式にあり。"}},
      {"宿命の天中殺", {"天中殺グループ「寅卯」—— 試験用・寅卯の本質。", "試験用・寅卯の場面。", "試験用・寅卯の処方箋。"}},
  };
  ASSERT_EQ(i.sections.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(i.sections[k].title, expected[k].first);
    EXPECT_EQ(i.sections[k].paragraphs, expected[k].second) << i.sections[k].id;
  }
}

TEST(AssembleInterpretation, ToneAndDictionaryReachTheCatalogueTexts) {
  const TextOverrides dictionary{{"gogyo:土", {"辞書・土性。", "辞書・二段落目。"}}};
  // The gogyo:土 override replaces the catalogue text, and the assertive tone switches the star
  // texts.
  const Meishiki m = chart(defaultChartInput(), {.textOverrides = dictionary, .tone = Tone::assertive});
  const auto* honshitsu = sectionOf(m.interpretation, "honshitsu");
  ASSERT_NE(honshitsu, nullptr);
  EXPECT_EQ(honshitsu->paragraphs[0], "中心星「龍高星」—— 断定・龍高星の第一段落。");
  EXPECT_EQ(honshitsu->paragraphs[1], "断定・龍高星の第二段落。");
  const auto* tekishoku = sectionOf(m.interpretation, "tekishoku");
  // The override's first paragraph is joined to the frame sentence, and its second paragraph
  // stands alone.
  EXPECT_EQ(tekishoku->paragraphs[0], "エネルギーの主成分は土性（50点／総量113点）です。辞書・土性。");
  EXPECT_EQ(tekishoku->paragraphs[1], "辞書・二段落目。");
  // Guardian texts follow neither the dictionary nor the tone.
  EXPECT_EQ(sectionOf(m.interpretation, "shugoshin")->paragraphs[0], "試験用・第一守護神壬は天干に透出。");
}

TEST(AssembleInterpretation, StrongestSubordinateStarKeepsTheEarlierOnTies) {
  Meishiki m = chart(defaultChartInput());
  // The two 天将星 tie at 12 points, above 天南星, and the earlier middle period wins. No catalogue text
  // follows that frame sentence.
  m.yosen.jusei = {"天南星", "天将星", "天将星"};
  const Interpretation tied = assemble(m);
  EXPECT_EQ(sectionOf(tied, "honshitsu")->paragraphs.back(),
            "三つの十二大従星のうち最も強い「天将星」（中年期・12点）が精神的傾向の核です。");
}

TEST(AssembleInterpretation, PatternsWithAndWithoutTexts) {
  // 1950-05-23: 芳順局 (no text in the fixture) and 推逆局 (with a text).
  const Meishiki patterned = chart(birth(1950, 5, 23));
  const auto* both = sectionOf(patterned.interpretation, "tekishoku");
  ASSERT_NE(both, nullptr);
  ASSERT_EQ(both->paragraphs.size(), 3u);
  // rfind with position 0 returning 0 is a prefix check, because this paragraph is generated text.
  EXPECT_EQ(both->paragraphs[1].rfind("「芳順局」が成立しています。陽占の縦線", 0), 0u);
  EXPECT_EQ(both->paragraphs[2], "試験用・「推逆局」の才能。「二つ目」は名前にならない。");

  Meishiki plain = chart(defaultChartInput());
  // With no patterns, the last paragraph becomes the no-pattern text.
  plain.kakukyoku.clear();
  const Interpretation none = assemble(plain);
  EXPECT_EQ(sectionOf(none, "tekishoku")->paragraphs.back(), "試験用・特別な格局なし。");
}

TEST(AssembleInterpretation, GuardianParagraphsFollowPresence) {
  Meishiki m = chart(defaultChartInput());
  Shugoshin& g = m.shugoshin;
  // The secondary guardian is marked absent, so its paragraph is dropped. The harmful-stem
  // paragraph names only stems found in the chart: 戊 is there and 乙 is not.
  g.detail.primary = {"壬", false, true};
  g.presence.secondaryInMeishiki = false;
  g.detail.imigami = {{"戊", true, false}, {"乙", false, false}};
  const Interpretation hidden = assemble(m);
  EXPECT_EQ(sectionOf(hidden, "shugoshin")->paragraphs,
            (std::vector<std::string>{"試験用・第一守護神壬は蔵干に内蔵。", "試験用・忌神戊が命式にあり。"}));

  // This time 乙 as a heavenly stem and 戊 as a hidden stem both count, and they are joined with ・
  // in list order.
  g.detail.primary = {"壬", false, false};
  g.detail.imigami = {{"戊", false, true}, {"乙", true, false}};
  const Interpretation absent = assemble(m);
  EXPECT_EQ(sectionOf(absent, "shugoshin")->paragraphs,
            (std::vector<std::string>{"試験用・第一守護神壬は命式に無し。", "試験用・忌神戊・乙が命式にあり。"}));
}

TEST(AssembleInterpretation, VoidSectionNeedsItsGroupText) {
  Meishiki m = chart(defaultChartInput());
  // Both flags add one paragraph each after the three group texts.
  m.tenchusatsu.hasBirthYear = true;
  m.tenchusatsu.hasBirthMonth = true;
  const Interpretation withVoid = assemble(m);
  const auto* section = sectionOf(withVoid, "tenchusatsu");
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->paragraphs.size(), 5u);
  EXPECT_EQ(section->paragraphs[3].rfind("また、生まれ年の支が天中殺に当たる〈生年中殺〉", 0), 0u);
  EXPECT_EQ(section->paragraphs[4].rfind("生まれ月の支が天中殺に当たる〈生月中殺〉", 0), 0u);

  // A group with no installed text drops the whole section, not just its paragraphs.
  m.tenchusatsu.group = "戌亥";
  const Interpretation withoutText = assemble(m);
  EXPECT_EQ(sectionOf(withoutText, "tenchusatsu"), nullptr);
}

}  // namespace
}  // namespace vespera
