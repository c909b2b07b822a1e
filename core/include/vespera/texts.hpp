#pragma once
// The reading-text tables filled from the text document, the catalogue of editable texts built
// from them, and the look-ups every reading goes through.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vespera/ordered_map.hpp"
#include "vespera/tone.hpp"

namespace vespera {

using Paragraphs = std::vector<std::string>;

struct TextEntry {
  std::string id;
  std::string category;
  std::string label;
  Paragraphs defaultParagraphs;
};

inline constexpr std::array<std::string_view, 9> kTextCategories{
    "center", "jusei", "gogyo", "kakukyoku", "nikkan", "ihouho", "tenchusatsu", "yosen", "juseiPeriod"};

std::string_view textCategoryLabel(std::string_view category);

struct ToneInfo {
  Tone tone;
  std::string_view label;
  std::string_view description;
  std::string_view sample;
};
inline constexpr std::array<ToneInfo, 3> kTones{{
    {Tone::standard, "標準（バランス）", "です・ます調で前向き、比喩をまじえたバランスの良い標準文体。",
     "「拠り所を外に求めるより、自分の腕一本で立つ覚悟を決めたときに最も輝きます。」"},
    {Tone::assertive, "断定調（プロ鑑定師）", "言い切り型のプロ鑑定師口調。鑑定の重みと説得力を重視。",
     "「覚悟を決めなさい——拠り所は外にはなく、自分の腕の中にあります。」"},
    {Tone::gentle, "寄り添い（カウンセリング）", "読み手の気持ちに寄り添う、カウンセリング寄りの柔らかい文体。",
     "「焦らなくて大丈夫、あなたは晩年に向かって強くなる星です。」"},
}};

// The installed tables. Process-wide, empty until a document is installed; installing again
// merges over what is there and never removes anything.
struct TextTables {
  OrderedMap<std::string> centerStar;
  OrderedMap<std::string> juseiSpirit;
  OrderedMap<std::string> dominantGogyo;
  OrderedMap<std::string> kakukyokuTalent;
  std::string noKakukyoku;
  OrderedMap<std::string> aishoType;
  OrderedMap<Paragraphs> nikkanRelation;
  OrderedMap<Paragraphs> aishoIhouho;
  OrderedMap<std::string> shugoshin;  // tenkan, zokan, none, secondaryPresent, imigamiPresent
  OrderedMap<Paragraphs> tenchusatsuGroup;
  OrderedMap<Paragraphs> assertiveOverlay;
  OrderedMap<Paragraphs> gentleOverlay;
  std::array<OrderedMap<std::string>, 4> yosenPosition;  // north, south, east, west
  std::array<OrderedMap<std::string>, 3> juseiPeriod;    // early, middle, late
  // Compatibility texts by relation mode: [0] romance, [1] friendship.
  std::array<OrderedMap<std::string>, 2> uchubanMode;
  std::array<OrderedMap<Paragraphs>, 2> nikkanMode;
  std::array<OrderedMap<Paragraphs>, 2> ihouhoMode;
};

const TextTables& textTables();

inline constexpr std::array<std::string_view, 4> kYosenTextPositions{"north", "south", "east", "west"};
inline constexpr std::array<std::string_view, 3> kJuseiPeriods{"early", "middle", "late"};
inline constexpr std::array<std::string_view, 5> kShugoshinTextKeys{"tenkan", "zokan", "none", "secondaryPresent",
                                                                    "imigamiPresent"};

// Installers; each throws EngineError with a description when the member has the wrong shape.
void installInterpretationTexts(const nlohmann::ordered_json& interpretation);
void rebuildTextCatalogue();
void installFortuneTexts(const nlohmann::ordered_json& fortune);
void installAishoTexts(const nlohmann::ordered_json& aisho);

inline constexpr std::string_view kTextFormatError = "鑑定文データの形式が不正です。再インストールをお試しください。";

// The whole installation of a decrypted text document: the shape check, the three installers and
// the catalogue, in that order. Returns the message the reader sees on failure. Once a document
// has been installed, later calls succeed at once without reading the text.
std::optional<std::string> installTexts(std::string_view documentText);
// The same for a document that is already parsed (the page sends it inside its request).
std::optional<std::string> installTextDocument(const nlohmann::ordered_json& document);
bool textsInstalled();

// The catalogue, in category order and the document's key order within a category.
const std::vector<TextEntry>& textCatalogue();
const TextEntry* findTextEntry(std::string_view id);

namespace text_ids {
std::string center(std::string_view star);
std::string jusei(std::string_view star);
std::string gogyo(std::string_view phase);
std::string kakukyoku(std::string_view patternId);
std::string nikkan(std::string_view relation);
std::string ihouho(std::string_view kind);
std::string tenchusatsu(std::string_view group);
std::string yosen(std::string_view position, std::string_view star);
std::string juseiPeriod(std::string_view period, std::string_view star);
}  // namespace text_ids

// Dictionary override, then the tone's overlay, then the default text.
Paragraphs resolveText(std::string_view id, const TextOverrides* overrides, Tone tone = Tone::standard);

// True when at least one paragraph has something other than white space.
bool hasVisibleText(const Paragraphs& paragraphs);

// Compatibility look-ups; mode is "normal", "romance" or "friendship".
std::string aishoTypeText(std::string_view relationshipType, std::string_view mode);
Paragraphs nikkanModeText(std::string_view relation, std::string_view mode, const Paragraphs& fallback);
Paragraphs ihouhoModeText(std::string_view kind, std::string_view mode, const Paragraphs& fallback);

// Every {kan} replaced by the given stem text.
std::string fillKan(std::string_view text, std::string_view kan);

}  // namespace vespera
