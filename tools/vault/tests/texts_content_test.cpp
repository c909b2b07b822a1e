// The shipped reading texts: merged from content/texts and installed through the engine exactly
// as the vault's document is, then held to the rules every text must keep.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "shipped_texts.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/texts.hpp"

namespace vespera {
namespace {

using Json = nlohmann::ordered_json;

const Json& document() { return shippedDocument(); }
// The install result is held in a static inside installShippedTexts, so only the first call parses
// the document; each test that reads the catalogue or module variants calls this first.
void install() { installShippedTexts(); }

// Calls `visit(path, text)` for every string in the document.
template <class F>
void eachString(const Json& node, const std::string& path, F&& visit) {
  // Only strings reach visit; numbers, booleans and null are passed over. Object keys join with a
  // dot and array items with [i], so from an empty root a text's path reads like
  // .interpretation.SHUGOSHIN_TEXTS.tenkan.
  if (node.is_string()) {
    visit(path, node.get<std::string>());
  } else if (node.is_object()) {
    for (const auto& [key, child] : node.items()) eachString(child, path + "." + key, visit);
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) eachString(node[i], path + "[" + std::to_string(i) + "]", visit);
  }
}

TEST(ShippedTexts, InstallAndFillTheWholeCatalogue) {
  install();
  // Catalogue size once the shipped document is installed; adding or removing a catalogue text
  // means changing this number.
  EXPECT_EQ(textCatalogue().size(), 127u);
}

TEST(ShippedTexts, NoEmptyText) {
  eachString(document(), "", [](const std::string& path, const std::string& text) {
    // Only space, tab, CR and LF count as blank, so a text made only of other whitespace, such as
    // the full-width space, passes.
    EXPECT_FALSE(text.find_first_not_of(" \t\r\n") == std::string::npos) << path << " is empty";
  });
}

TEST(ShippedTexts, EverySelectionKeyHasAVariant) {
  install();
  // Each listed key must resolve to a variant with a label and at least two paragraphs; modules
  // and keys not listed here are checked only through their fallback below.
  const std::map<std::string, std::vector<std::string>> keys = {
      {"basicPersonality", {"貫索星", "石門星", "鳳閣星", "調舒星", "禄存星", "司禄星", "車騎星", "牽牛星", "龍高星", "玉堂星"}},
      {"innerEssence", {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"}},
      {"insenGogyo", {"木", "火", "土", "金", "水"}},
      {"daiunStart", {"forward", "backward"}},
      {"wealthFortune", {"both", "rokuson", "shiroku", "none"}},
      {"majorTurningPoints", {"none"}},
  };
  for (const auto& [module, list] : keys)
    for (const std::string& key : list) {
      const FortuneText* variant = moduleVariant(module, key);
      ASSERT_NE(variant, nullptr) << module << ":" << key;
      EXPECT_FALSE(variant->label.empty()) << module << ":" << key;
      EXPECT_GE(variant->paragraphs.size(), 2u) << module << ":" << key;
    }
  // Each module in kFortuneModules needs a labelled fallback with paragraphs, whether or not it
  // appears in the map above.
  for (const FortuneModuleInfo& module : kFortuneModules) {
    EXPECT_FALSE(moduleFallback(module.id).label.empty()) << module.id;
    EXPECT_FALSE(moduleFallback(module.id).paragraphs.empty()) << module.id;
  }
}

TEST(ShippedTexts, GuardianTextsNameTheirStem) {
  const Json& texts = document()["interpretation"]["SHUGOSHIN_TEXTS"];
  for (const char* key : {"tenkan", "zokan", "none", "secondaryPresent", "imigamiPresent"}) {
    ASSERT_TRUE(texts.contains(key)) << key;
    // get<std::string> throws when a guardian text is not a single string, which fails the test;
    // each must hold the {kan} placeholder.
    EXPECT_NE(texts[key].get<std::string>().find("{kan}"), std::string::npos) << key;
  }
}

TEST(ShippedTexts, PatternTextsNameTheirPatternFirst) {
  install();
  const std::map<std::string, std::string> names = {{"jusei-kaku", "従生格"}, {"juzai-kaku", "従財格"},
                                                    {"houjun-kyoku", "芳順局"}, {"suigyaku-kyoku", "推逆局"},
                                                    {"suitaku-kyoku", "推拓局"}};
  for (const auto& [id, name] : names) {
    const TextEntry* entry = findTextEntry("kakukyoku:" + id);
    ASSERT_NE(entry, nullptr) << id;
    // For example, jusei-kaku must carry the label 格局「従生格」.
    EXPECT_EQ(entry->label, "格局「" + name + "」") << id;
  }
}

TEST(ShippedTexts, ThreeParagraphEntries) {
  const Json& in = document()["interpretation"];
  // size() counts array items, and nlohmann reports 1 for a lone string, so an entry stored as one
  // string fails the three-paragraph rule.
  for (const char* table : {"NIKKAN_RELATION_TEXTS", "AISHO_IHOUHO_TEXTS", "TENCHUSATSU_GROUP_TEXTS"})
    for (const auto& [key, paragraphs] : in[table].items()) EXPECT_EQ(paragraphs.size(), 3u) << table << "." << key;
  const Json& aisho = document()["aisho"];
  for (const char* table : {"NIKKAN_MODE_TEXTS", "IHOUHO_MODE_TEXTS"})
    for (const char* mode : {"romance", "friendship"})
      for (const auto& [key, paragraphs] : aisho[table][mode].items())
        EXPECT_EQ(paragraphs.size(), 3u) << table << "." << mode << "." << key;
}

TEST(ShippedTexts, ModeTablesCoverEveryKey) {
  const Json& aisho = document()["aisho"];
  for (const char* mode : {"romance", "friendship"}) {
    // size() of an object counts its keys: four per mode in the first two tables, nine in the
    // IHOUHO table.
    EXPECT_EQ(aisho["UCHUBAN_MODE_TEXTS"][mode].size(), 4u) << mode;
    EXPECT_EQ(aisho["NIKKAN_MODE_TEXTS"][mode].size(), 4u) << mode;
    EXPECT_EQ(aisho["IHOUHO_MODE_TEXTS"][mode].size(), 9u) << mode;
  }
  EXPECT_EQ(document()["interpretation"]["AISHO_TYPE_TEXTS"].size(), 4u);
}

// A paragraph written once for one key must not be reused for another key of the same table.
TEST(ShippedTexts, NoParagraphRepeatedAcrossKeysOfATable) {
  const auto checkTable = [](const std::string& name, const Json& table) {
    std::map<std::string, std::string> seen;  // paragraph → first path
    eachString(table, name, [&](const std::string& path, const std::string& text) {
      // The loop runs while start <= size, so a text ending in a line feed yields one last empty
      // piece; it is skipped, as is the empty piece between two adjacent line feeds.
      std::string::size_type start = 0;
      // Texts with line feeds hold several paragraphs.
      while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty()) {
          // The first path is kept for each paragraph, so a repeat is reported against it, even
          // when both copies sit in the same text.
          const auto [it, fresh] = seen.emplace(paragraph, path);
          EXPECT_TRUE(fresh) << path << " repeats " << it->second << ": " << paragraph;
        }
        if (end == std::string::npos) break;
        start = end + 1;
      }
    });
  };
  // Each top-level member is one table, so TONE_OVERLAYS is checked whole and a paragraph shared
  // by the assertive and gentle overlays counts as a repeat.
  for (const auto& [member, table] : document()["interpretation"].items()) checkTable(member, table);
  for (const auto& [member, table] : document()["aisho"].items()) checkTable(member, table);
  checkTable("fortune.fallbacks", document()["fortune"]["fallbacks"]);
  // Variants are checked per module: a paragraph may recur in two modules but not in two variants
  // of one module.
  for (const auto& [id, module] : document()["fortune"]["modules"].items())
    checkTable("fortune.modules." + id, module["variants"]);
}

}  // namespace
}  // namespace vespera
