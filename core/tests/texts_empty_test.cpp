// Runs without any text document installed: what the page would see before the vault is in,
// and the reader's messages for documents that cannot be installed.
#include <gtest/gtest.h>

#include "vespera/bundle.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/texts.hpp"

namespace vespera {
namespace {

TEST(BeforeInstallation, EverythingIsEmpty) {
  EXPECT_TRUE(textCatalogue().empty());
  // With nothing installed, even a known id resolves to no paragraphs in any tone.
  EXPECT_TRUE(resolveText("center:龍高星", nullptr, Tone::assertive).empty());
  // The bundle still computes, because chart facts do not depend on texts.
  const BundleResult result = computeBundle(defaultChartInput(), "takao-standard", {}, Tone::standard, 2025);
  ASSERT_TRUE(result.bundle);
  const FortuneContext context{.meishiki = &result.bundle->meishiki, .daiun = &result.bundle->daiun,
                               .nenun = &result.bundle->nenun, .ageDisplayMode = std::nullopt, .today = {2025, 5, 1}};
  for (const FortuneModuleInfo& module : kFortuneModules) {
    if (module.hasBuilder) continue;  // written from chart facts and built-in prose
    // Modules without a builder depend entirely on installed texts and come back as an empty
    // FortuneText.
    EXPECT_EQ(resolveFortuneModule(module.id, context), FortuneText{}) << module.id;
  }
}

TEST(BeforeInstallation, SectionsKeepTheirFixedParts) {
  ChartInput input = defaultChartInput();
  input.date = {1950, 2, 4};  // a chart with 従生格
  const Meishiki withPattern = computeMeishiki(input, *findSchool("takao-standard"), calendarIndex());
  const Meishiki plain = computeMeishiki(defaultChartInput(), *findSchool("takao-standard"), calendarIndex());

  std::vector<std::string> ids;
  for (const auto& s : plain.interpretation.sections) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"honshitsu", "tekishoku", "shugoshin"}));
  // Only the fixed prefix of the center-star paragraph remains; the shugoshin section keeps two
  // empty paragraphs.
  EXPECT_EQ(plain.interpretation.sections[0].paragraphs[0], "中心星「龍高星」—— ");
  EXPECT_EQ(plain.interpretation.sections[2].paragraphs, (std::vector<std::string>{"", ""}));
  // rfind with position 0 checks for a prefix: the pattern sentence is fixed text present even
  // without documents.
  EXPECT_EQ(withPattern.interpretation.sections[1].paragraphs.back().rfind("「従生格」が成立しています。", 0), 0u);
}

TEST(InstallTexts, ReaderMessagesForBadDocuments) {
  const std::string format = "鑑定文データの形式が不正です。再インストールをお試しください。";
  struct Case { const char* document; std::string message; };
  // Anything other than an object with interpretation gives the general format message. Once
  // interpretation is there, a missing fortune or aisho, a missing nested key, or a non-string
  // value is named by its dotted path.
  const Case cases[] = {
      {"null", format},
      {"[]", format},
      {R"({"fortune": {}, "aisho": {}})", format},
      {R"({"interpretation": {}})", "鑑定文データの読み込みに失敗しました（fortune がありません）"},
      {R"({"interpretation": {}, "fortune": {}})", "鑑定文データの読み込みに失敗しました（aisho がありません）"},
      {R"({"interpretation": {}, "fortune": {"modules": {"keyPersons": {"variants": {}}}}, "aisho": {}})",
       "鑑定文データの読み込みに失敗しました（fortune.modules.keyPersons.fallback がありません）"},
      {R"({"interpretation": {"CENTER_STAR_TEXTS": {"龍高星": 3}}, "fortune": {}, "aisho": {}})",
       "鑑定文データの読み込みに失敗しました（interpretation.CENTER_STAR_TEXTS.龍高星 は文字列である必要があります）"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(installTexts(c.document), c.message) << c.document;
    // A rejected document leaves nothing installed. This holds only while no earlier test in this
    // file has installed texts, and SmallestCompleteDocument below does install them.
    EXPECT_FALSE(textsInstalled());
  }
  // An empty string is a JSON syntax error; the message starts with a fixed prefix followed by the
  // parser's detail.
  const auto syntax = installTexts("");
  ASSERT_TRUE(syntax);
  EXPECT_EQ(syntax->rfind("鑑定文データの読み込みに失敗しました（JSON の構文エラー: ", 0), 0u);
}

TEST(InstallTexts, SmallestCompleteDocument) {
  // Three empty objects are the smallest document accepted; success returns nullopt and marks
  // texts installed.
  EXPECT_FALSE(installTexts(R"({"interpretation": {}, "fortune": {}, "aisho": {}})").has_value());
  EXPECT_TRUE(textsInstalled());
}

std::size_t countOf(std::string_view category) {
  std::size_t n = 0;
  // The comparison adds 1 for each entry in the category and 0 otherwise.
  for (const TextEntry& entry : textCatalogue()) n += entry.category == category;
  return n;
}

// Every key a chart can ask for.
nlohmann::ordered_json completeInterpretation() {
  nlohmann::ordered_json doc;
  for (const char* star : {"貫索星", "石門星", "鳳閣星", "調舒星", "禄存星", "司禄星", "車騎星", "牽牛星", "龍高星", "玉堂星"}) {
    doc["CENTER_STAR_TEXTS"][star] = "文";
    for (const char* position : {"north", "south", "east", "west"}) doc["YOSEN_POSITION_TEXTS"][position][star] = "文";
  }
  for (const char* star : {"天報星", "天印星", "天貴星", "天恍星", "天南星", "天禄星", "天将星", "天堂星", "天胡星",
                           "天極星", "天庫星", "天馳星"}) {
    doc["JUSEI_SPIRIT_TEXTS"][star] = "文";
    for (const char* period : {"early", "middle", "late"}) doc["JUSEI_PERIOD_TEXTS"][period][star] = "文";
  }
  for (const char* phase : {"木", "火", "土", "金", "水"}) doc["DOMINANT_GOGYO_TEXTS"][phase] = "文";
  for (const char* id : {"jusei-kaku", "juzai-kaku", "houjun-kyoku", "suigyaku-kyoku", "suitaku-kyoku"})
    doc["KAKUKYOKU_TALENT_TEXTS"][id] = "文";
  for (const char* key : {"kangou", "hiwa", "shoushou", "soukoku"}) doc["NIKKAN_RELATION_TEXTS"][key] = {"一", "二", "三"};
  for (const char* kind : {"半会", "大半会", "支合", "三合会局", "天剋地冲", "対冲", "刑", "害", "破"})
    doc["AISHO_IHOUHO_TEXTS"][kind] = {"一", "二", "三"};
  for (const char* group : {"戌亥", "申酉", "午未", "辰巳", "寅卯", "子丑"}) doc["TENCHUSATSU_GROUP_TEXTS"][group] = {"一", "二", "三"};

  return doc;
}

TEST(TextCatalogue, CompleteDocumentHolds127Entries) {
  // The catalogue is read only after rebuildTextCatalogue, following the install.
  installInterpretationTexts(completeInterpretation());
  rebuildTextCatalogue();
  // 10 center + 12 jusei + 5 gogyo + 5 kakukyoku + 4 nikkan + 9 ihouho + 6 tenchusatsu + 4 × 10
  // yosen + 3 × 12 juseiPeriod = 127.
  EXPECT_EQ(textCatalogue().size(), 127u);
  const std::pair<const char*, std::size_t> perCategory[] = {
      {"center", 10}, {"jusei", 12}, {"gogyo", 5}, {"kakukyoku", 5}, {"nikkan", 4},
      {"ihouho", 9},  {"tenchusatsu", 6}, {"yosen", 40}, {"juseiPeriod", 36}};
  for (const auto& [category, count] : perCategory) EXPECT_EQ(countOf(category), count) << category;
}

}  // namespace
}  // namespace vespera
