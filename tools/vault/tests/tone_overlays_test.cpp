// The two tones of the shipped reading texts: every editable text and every diagnosis variant
// restated in both, with the standard text's shape and never its very words.
#include <gtest/gtest.h>

#include <set>

#include "shipped_texts.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/texts.hpp"

namespace vespera {
namespace {

using Json = nlohmann::ordered_json;

const Json& document() { return shippedDocument(); }
void install() { installShippedTexts(); }

constexpr const char* kTones[] = {"assertive", "gentle"};

TEST(ToneOverlays, EveryCatalogueTextInBothTonesAndNothingElse) {
  install();
  std::set<std::string> catalogue;
  for (const TextEntry& entry : textCatalogue()) catalogue.insert(entry.id);
  for (const char* tone : kTones) {
    const Json& overlay = document()["interpretation"]["TONE_OVERLAYS"][tone];
    std::set<std::string> ids;
    for (const auto& [id, paragraphs] : overlay.items()) {
      ids.insert(id);
      EXPECT_TRUE(catalogue.contains(id)) << tone << " has " << id << ", which is not a catalogue text";
    }
    // Checked both ways, so each tone's overlay ids must equal the catalogue ids exactly: an extra
    // id and a missing id each fail.
    for (const std::string& id : catalogue) EXPECT_TRUE(ids.contains(id)) << tone << " lacks " << id;
  }
}

TEST(ToneOverlays, SameShapeNeverTheSameWords) {
  install();
  for (const char* tone : kTones)
    for (const auto& [id, paragraphs] : document()["interpretation"]["TONE_OVERLAYS"][tone].items()) {
      const TextEntry* entry = findTextEntry(id);
      if (!entry) continue;  // reported by the test above
      // ASSERT ends the whole test at the first overlay stored as something other than an array.
      ASSERT_TRUE(paragraphs.is_array()) << tone << " " << id;
      EXPECT_EQ(paragraphs.size(), entry->defaultParagraphs.size()) << tone << " " << id;
      const std::set<std::string> standard(entry->defaultParagraphs.begin(), entry->defaultParagraphs.end());
      for (const Json& p : paragraphs) {
        EXPECT_FALSE(p.get<std::string>().empty()) << tone << " " << id;
        // Only exact matches are caught, against any standard paragraph of the entry at any
        // position; a near copy with one word changed passes here.
        EXPECT_FALSE(standard.contains(p.get<std::string>())) << tone << " " << id << " repeats the standard text";
      }
    }
}

TEST(ToneOverlays, TheTwoTonesDiffer) {
  const Json& overlays = document()["interpretation"]["TONE_OVERLAYS"];
  for (const auto& [id, assertive] : overlays["assertive"].items()) {
    if (overlays["gentle"].contains(id)) {
      // Whole paragraph arrays are compared, so the tones count as different if any one paragraph
      // differs; ids found only in the gentle overlay are not visited.
      EXPECT_NE(assertive, overlays["gentle"][id]) << id;
    }
  }
}

TEST(ToneOverlays, EveryModuleVariantInBothTones) {
  install();
  for (const char* tone : kTones) {
    const Json& overlay = document()["fortune"]["toneOverlays"][tone];
    for (const auto& [module, entry] : document()["fortune"]["modules"].items())
      for (const auto& [key, variant] : entry["variants"].items()) {
        // Fortune overlays are keyed module:variant, for example basicPersonality:貫索星, one for
        // each variant of every module file.
        const std::string overlayKey = module + ":" + key;
        ASSERT_TRUE(overlay.contains(overlayKey)) << tone << " lacks " << overlayKey;
        const Json& paragraphs = overlay[overlayKey];
        EXPECT_EQ(paragraphs.size(), variant["paragraphs"].size()) << tone << " " << overlayKey;
        // Each overlay paragraph is compared with every standard paragraph of the same variant,
        // not just the one at its index.
        for (const Json& p : paragraphs)
          for (const Json& standard : variant["paragraphs"])
            EXPECT_NE(p, standard) << tone << " " << overlayKey << " repeats the standard text";
      }
    for (const auto& [key, paragraphs] : overlay.items()) {
      const auto colon = key.find(':');
      // Reverse check: each key must split at its first colon into a module and a variant key that
      // moduleVariant finds, so stray or misspelled keys fail.
      ASSERT_NE(colon, std::string::npos) << key;
      EXPECT_NE(moduleVariant(key.substr(0, colon), key.substr(colon + 1)), nullptr) << tone << " has stray " << key;
    }
  }
}

}  // namespace
}  // namespace vespera
