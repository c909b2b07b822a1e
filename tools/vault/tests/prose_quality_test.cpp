// The shipped reading texts held to the standard of a paid report: the two tones are rewritten in
// their own voice rather than re-ended copies of the standard text, the long-form tables are full
// paragraphs, the assertive tone never promises, the gentle one does not lean on one reassurance,
// and no stock phrase carries a tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shipped_texts.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/texts.hpp"

namespace vespera {
namespace {

using Json = nlohmann::ordered_json;

const Json& document() { return shippedDocument(); }

// Code points of a UTF-8 string; the shipped texts are valid UTF-8 (the merge reads them as JSON).
std::u32string codePoints(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// Share of characters two texts have in common, in order: 2·LCS / (|a| + |b|).
double sharedRatio(const std::u32string& a, const std::u32string& b) {
  if (a.empty() && b.empty()) return 1.0;
  std::vector<std::size_t> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
  for (char32_t ca : a) {
    for (std::size_t j = 0; j < b.size(); ++j)
      cur[j + 1] = ca == b[j] ? prev[j] + 1 : std::max(prev[j + 1], cur[j]);
    std::swap(prev, cur);
  }
  return 2.0 * static_cast<double>(prev[b.size()]) / static_cast<double>(a.size() + b.size());
}

std::vector<std::string> paragraphsOf(const Json& node) {
  std::vector<std::string> out;
  if (node.is_string()) out.push_back(node.get<std::string>());
  if (node.is_array())
    for (const Json& p : node)
      if (p.is_string()) out.push_back(p.get<std::string>());
  return out;
}

std::string joined(const std::vector<std::string>& paragraphs) {
  std::string all;
  for (const std::string& p : paragraphs) all += p;
  return all;
}

std::size_t occurrences(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// One overlay entry of a tone, with the standard paragraphs it restates.
struct ToneEntry {
  std::string id;
  std::vector<std::string> paragraphs;
  std::vector<std::string> standard;
};

// Every text a tone overrides: the catalogue overlays and the diagnosis-module overlays.
std::vector<ToneEntry> toneEntries(const std::string& tone) {
  installShippedTexts();
  std::vector<ToneEntry> out;
  for (const auto& [id, paragraphs] : document()["interpretation"]["TONE_OVERLAYS"][tone].items()) {
    const TextEntry* entry = findTextEntry(id);
    out.push_back({id, paragraphsOf(paragraphs), entry ? entry->defaultParagraphs : std::vector<std::string>{}});
  }
  for (const auto& [key, paragraphs] : document()["fortune"]["toneOverlays"][tone].items()) {
    const auto colon = key.find(':');
    const FortuneText* variant =
        colon == std::string::npos ? nullptr : moduleVariant(key.substr(0, colon), key.substr(colon + 1));
    out.push_back({"fortune." + key, paragraphsOf(paragraphs),
                   variant ? variant->paragraphs : std::vector<std::string>{}});
  }
  return out;
}

// Every paragraph written in the standard tone.
std::vector<std::string> standardParagraphs() {
  installShippedTexts();
  std::vector<std::string> out;
  for (const TextEntry& entry : textCatalogue())
    out.insert(out.end(), entry.defaultParagraphs.begin(), entry.defaultParagraphs.end());
  for (const auto& [module, entry] : document()["fortune"]["modules"].items())
    for (const auto& [key, variant] : entry["variants"].items()) {
      const auto paragraphs = paragraphsOf(variant["paragraphs"]);
      out.insert(out.end(), paragraphs.begin(), paragraphs.end());
    }
  return out;
}

constexpr double kMaxSharedWithStandard = 0.60;
constexpr std::size_t kLongFormFloor = 250;  // characters per entry

TEST(ProseQuality, SharedRatioMeasuresCharactersInOrder) {
  EXPECT_DOUBLE_EQ(sharedRatio(codePoints("星の力"), codePoints("星の力")), 1.0);
  EXPECT_DOUBLE_EQ(sharedRatio(codePoints("あいう"), codePoints("かきく")), 0.0);
  // 「あいうえ」 and 「あえいお」 share あ-い or あ-え in order: 2·2 / 8.
  EXPECT_DOUBLE_EQ(sharedRatio(codePoints("あいうえ"), codePoints("あえいお")), 0.5);
  // Counted in characters, not bytes: a three-byte kana weighs as much as an ASCII letter.
  EXPECT_DOUBLE_EQ(sharedRatio(codePoints("a星"), codePoints("a月")), 0.5);
}

TEST(ProseQuality, TonesAreRewrittenNotReEnded) {
  for (const char* tone : {"assertive", "gentle"})
    for (const ToneEntry& entry : toneEntries(tone))
      for (std::size_t i = 0; i < entry.paragraphs.size() && i < entry.standard.size(); ++i) {
        const double shared = sharedRatio(codePoints(entry.paragraphs[i]), codePoints(entry.standard[i]));
        EXPECT_LE(shared, kMaxSharedWithStandard)
            << tone << " " << entry.id << " paragraph " << i << " shares " << shared << " with the standard text";
      }
}

TEST(ProseQuality, AssertiveToneNeverPromises) {
  for (const ToneEntry& entry : toneEntries("assertive"))
    for (const std::string& p : entry.paragraphs)
      EXPECT_EQ(p.find("必ず"), std::string::npos) << entry.id << ": " << p;
}

TEST(ProseQuality, GentleToneReassuresAtMostOncePerEntry) {
  for (const ToneEntry& entry : toneEntries("gentle"))
    EXPECT_LE(occurrences(joined(entry.paragraphs), "大丈夫"), 1u) << entry.id;
}

TEST(ProseQuality, LongFormTablesAreFullParagraphs) {
  const Json& in = document()["interpretation"];
  const auto check = [](const std::string& path, const Json& text) {
    EXPECT_GE(codePoints(joined(paragraphsOf(text))).size(), kLongFormFloor) << path;
  };
  for (const char* table : {"JUSEI_SPIRIT_TEXTS", "DOMINANT_GOGYO_TEXTS"}) {
    ASSERT_FALSE(in[table].empty()) << table;
    for (const auto& [key, text] : in[table].items()) check(std::string(table) + "." + key, text);
  }
  for (const char* table : {"YOSEN_POSITION_TEXTS", "JUSEI_PERIOD_TEXTS"}) {
    ASSERT_FALSE(in[table].empty()) << table;
    for (const auto& [place, stars] : in[table].items())
      for (const auto& [star, text] : stars.items()) check(std::string(table) + "." + place + "." + star, text);
  }
}

TEST(ProseQuality, NoStockPhraseCarriesATone) {
  const std::vector<std::string> stock = {"なさい", "てくださいね", "こともあります", "大切です"};
  const auto check = [&](const std::string& tone, const std::vector<std::string>& paragraphs) {
    ASSERT_FALSE(paragraphs.empty()) << tone;
    for (const std::string& phrase : stock) {
      const auto uses = std::count_if(paragraphs.begin(), paragraphs.end(),
                                      [&](const std::string& p) { return p.find(phrase) != std::string::npos; });
      EXPECT_LE(static_cast<std::size_t>(uses) * 10, paragraphs.size())
          << tone << ": \"" << phrase << "\" in " << uses << " of " << paragraphs.size() << " paragraphs";
    }
  };
  check("standard", standardParagraphs());
  for (const char* tone : {"assertive", "gentle"}) {
    std::vector<std::string> paragraphs;
    for (const ToneEntry& entry : toneEntries(tone))
      paragraphs.insert(paragraphs.end(), entry.paragraphs.begin(), entry.paragraphs.end());
    check(tone, paragraphs);
  }
}

}  // namespace
}  // namespace vespera
