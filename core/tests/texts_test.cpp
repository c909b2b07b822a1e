/*
 * Checks text handling once a test document is already installed, since textsInstalled() is
 * expected true here. Catalogue ids follow category order, then document key order. resolveText
 * takes a non-blank override first, then a non-empty tone overlay, then the default. After the
 * first success, installTexts does not read its input. Later interpretation documents merge into
 * the earlier ones, and compatibility texts prefer a mode-specific text over the general one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "vespera/texts.hpp"

namespace vespera {
namespace {

// Keeps catalogue order, so the comparisons below check ordering as well as membership.
std::vector<std::string> idsOf(std::string_view category) {
  std::vector<std::string> ids;
  for (const TextEntry& entry : textCatalogue())
    if (entry.category == category) ids.push_back(entry.id);
  return ids;
}

TEST(TextCatalogue, DocumentOrderIdsAndLabels) {
  const auto& catalogue = textCatalogue();
  ASSERT_FALSE(catalogue.empty());
  // Category order first, then the key order of the document (not sorted).
  EXPECT_EQ(catalogue[0].id, "center:龍高星");
  EXPECT_EQ(catalogue[1].id, "center:貫索星");
  // Only keys present in the document appear, so yosen has three entries, not all forty.
  EXPECT_EQ(idsOf("yosen"), (std::vector<std::string>{"yosen:north:石門星", "yosen:south:調舒星", "yosen:west:龍高星"}));
  EXPECT_EQ(idsOf("juseiPeriod"),
            (std::vector<std::string>{"jusei-period:early:天胡星", "jusei-period:late:天胡星"}));

  struct Case { const char* id; const char* category; const char* label; std::size_t paragraphs; };
  for (const Case& c : {Case{"center:龍高星", "center", "中心星「龍高星」", 1},
                        Case{"jusei:天恍星", "jusei", "従星「天恍星」", 1},
                        Case{"gogyo:土", "gogyo", "土性の才能", 1},
                        Case{"kakukyoku:suigyaku-kyoku", "kakukyoku", "格局「推逆局」", 1},
                        Case{"kakukyoku:jusei-kaku", "kakukyoku", "格局「jusei-kaku」", 1},
                        Case{"nikkan:kangou", "nikkan", "日干関係「干合」", 3},
                        Case{"ihouho:害", "ihouho", "位相法「害」", 3},
                        Case{"tenchusatsu:寅卯", "tenchusatsu", "天中殺「寅卯」", 3},
                        Case{"yosen:north:石門星", "yosen", "頭（北）の石門星", 1},
                        Case{"jusei-period:late:天胡星", "juseiPeriod", "晩年期の天胡星", 1}}) {
    const TextEntry* entry = findTextEntry(c.id);
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(entry->category, c.category) << c.id;
    EXPECT_EQ(entry->label, c.label) << c.id;
    EXPECT_EQ(entry->defaultParagraphs.size(), c.paragraphs) << c.id;
  }
  // Compatibility type texts and guardian texts are not editable catalogue entries.
  EXPECT_EQ(findTextEntry("aisho:balanced"), nullptr);
  EXPECT_EQ(textCategoryLabel("tenchusatsu"), "宿命の天中殺（6グループ・3段落）");
}

TEST(ResolveText, DictionaryThenToneOverlayThenDefault) {
  // The second override holds only ASCII and ideographic spaces and the third is empty; both count
  // as absent.
  const TextOverrides overrides{{"center:龍高星", {"辞書の本文。"}},
                                {"jusei:天恍星", {"  ", "\u3000"}},
                                {"gogyo:土", {}}};
  struct Case { const char* id; const TextOverrides* overrides; Tone tone; std::vector<std::string> expected; };
  // Assertive and gentle read their tone overlays, while standard uses the default. An id with no
  // default and no overlay, such as 玉堂星, resolves to an empty list.
  const Case cases[] = {
      {"center:龍高星", &overrides, Tone::assertive, {"辞書の本文。"}},
      {"center:龍高星", nullptr, Tone::assertive, {"断定・龍高星の第一段落。", "断定・龍高星の第二段落。"}},
      {"center:龍高星", nullptr, Tone::gentle, {"寄り添い・龍高星。"}},
      {"center:龍高星", nullptr, Tone::standard, {"試験用・龍高星の第一段落。"}},
      {"jusei:天恍星", &overrides, Tone::standard, {"試験用・天恍星の精神。"}},  // blank override ignored
      {"gogyo:土", &overrides, Tone::standard, {"試験用・土性の才能。"}},      // empty override ignored
      {"jusei:天胡星", nullptr, Tone::assertive, {"試験用・天胡星の精神。"}},  // empty overlay ignored
      {"center:貫索星", nullptr, Tone::gentle, {"試験用・貫索星の本文。"}},   // no overlay for the id
      {"center:玉堂星", nullptr, Tone::standard, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveText(c.id, c.overrides, c.tone), c.expected) << c.id;
}

TEST(InstallTexts, LaterCallsSucceedWithoutReading) {
  EXPECT_TRUE(textsInstalled());
  // Once installed, further calls return success without parsing, so even invalid JSON is
  // accepted.
  EXPECT_FALSE(installTexts("not even JSON").has_value());
}

TEST(InstallTexts, ShugoshinKeepsOnlyItsFiveKeys) {
  const auto& table = textTables().shugoshin;
  // Only the five known shugoshin keys are kept; find returns a pointer, or nullptr for a dropped
  // key such as "ignored".
  EXPECT_EQ(table.size(), 5u);
  EXPECT_EQ(table.find("ignored"), nullptr);
  EXPECT_EQ(fillKan(*table.find("tenkan"), "壬"), "試験用・第一守護神壬は天干に透出。");
  // Every {kan} placeholder is replaced, not just the first.
  EXPECT_EQ(fillKan("{kan}と{kan}", "戊・乙"), "戊・乙と戊・乙");
}

TEST(InstallTexts, MergingKeepsPlacesAndAddsNewKeys) {
  // Uses keys of its own so the other tests keep their texts.
  installInterpretationTexts(nlohmann::ordered_json::parse(R"({"JUSEI_SPIRIT_TEXTS": {"天極星": "一回目。"}})"));
  rebuildTextCatalogue();
  const auto before = idsOf("jusei");
  installInterpretationTexts(nlohmann::ordered_json::parse(
      R"({"JUSEI_SPIRIT_TEXTS": {"天庫星": "新しい鍵。", "天極星": "二回目。"}})"));
  rebuildTextCatalogue();
  auto expected = before;
  // A new key is appended after the existing ids unless it was already present; an overwritten key
  // keeps its place.
  if (std::find(expected.begin(), expected.end(), "jusei:天庫星") == expected.end()) expected.push_back("jusei:天庫星");
  EXPECT_EQ(idsOf("jusei"), expected);
  EXPECT_EQ(resolveText("jusei:天極星", nullptr), (std::vector<std::string>{"二回目。"}));
  // Keys absent from the merge document keep their earlier text.
  EXPECT_EQ(resolveText("jusei:天恍星", nullptr), (std::vector<std::string>{"試験用・天恍星の精神。"}));
}

TEST(CompatibilityTexts, ModeTextThenGeneralText) {
  // The mode text comes first, then the general text, whose paragraphs are joined with a newline.
  // If neither exists the result is an empty string.
  EXPECT_EQ(aishoTypeText("focused", "romance"), "恋愛・集中型。");
  EXPECT_EQ(aishoTypeText("balanced", "romance"), "試験用・調和型の一段落目。\n試験用・調和型の二段落目。");
  EXPECT_EQ(aishoTypeText("focused", "normal"), "試験用・集中型。");
  EXPECT_EQ(aishoTypeText("spread", "friendship"), "");

  const Paragraphs fallback{"既定。"};
  EXPECT_EQ(nikkanModeText("kangou", "romance", fallback), (Paragraphs{"恋愛・干合。"}));
  // When no text exists for the mode, the caller's fallback is returned unchanged; "normal" gets
  // the fallback for kangou here.
  EXPECT_EQ(nikkanModeText("kangou", "friendship", fallback), fallback);
  EXPECT_EQ(nikkanModeText("kangou", "normal", fallback), fallback);
  EXPECT_EQ(ihouhoModeText("害", "friendship", fallback), (Paragraphs{"友人・害。"}));
  EXPECT_EQ(ihouhoModeText("害", "romance", fallback), fallback);
}

}  // namespace
}  // namespace vespera
