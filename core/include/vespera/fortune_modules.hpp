#pragma once
// The eight 総合診断 modules: their catalogue, the variant each chart selects, and resolution
// through the reader's own texts, the tone and the term replacements.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "vespera/chart_input.hpp"
#include "vespera/daiun.hpp"
#include "vespera/fortune.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/terminology.hpp"
#include "vespera/texts.hpp"
#include "vespera/tone.hpp"

namespace vespera {

struct FortuneText {
  std::string label;
  Paragraphs paragraphs;
  friend bool operator==(const FortuneText&, const FortuneText&) = default;
};

// What a module reads. `today` is the local date at the time of reading: the engine never looks
// at a clock itself.
struct FortuneContext {
  const Meishiki* meishiki = nullptr;
  const Daiun* daiun = nullptr;
  const std::vector<FortuneRow>* nenun = nullptr;
  std::optional<AgeDisplayMode> ageDisplayMode;
  CivilDate today;
};

struct FortuneModuleInfo {
  std::string_view id;
  std::string_view title;
  std::string_view description;
  std::string_view basis;
  bool hasBuilder;
};

inline constexpr std::array<FortuneModuleInfo, 8> kFortuneModules{{
    {"basicPersonality", "① 基本性格", "陽占の中心星から導く、表に現れる人柄と行動の核。", "陽占（人体星図）中心星", false},
    {"innerEssence", "② 裏の本質", "陰占・日干から導く、表には出にくい内面の精神性と本音。", "陰占 日干・蔵干", false},
    {"insenGogyo", "③ 陰占命式・五行", "十干・十二支の構造と五行バランスから読む宿命の土台。",
     "陰占 三柱・五行分布／数理法 dominant", false},
    {"daiunStart", "④ 大運の初旬・接運", "運気が動き始める年齢と、人生のターニングポイントの読み方。", "大運 立運・順逆", false},
    {"lifeBiorhythm", "⑤ 一生のバイオリズム", "大運10年ごとの運気の波（エネルギーの高低）と乗りこなし方。",
     "数理法 総エネルギー量・十二大従星", true},
    {"wealthFortune", "⑥ どんな金運か", "財星（禄存・司禄）の有無と位置から読む財運の質と育て方。", "陽占 禄存星・司禄星", false},
    {"keyPersons", "⑦ 人生を導く重要人物", "守護神に該当する十干から読む、あなたを支え導くキーパーソン。", "調候守護神・六親法", true},
    {"majorTurningPoints", "⑧ 今後の重大転機と日付", "天剋地冲・律音・納音が巡る時期から読む人生の大きな節目。",
     "後天運の位相法（天剋地冲ほか）", true},
}};

const FortuneModuleInfo* findFortuneModule(std::string_view id);
// The title without its leading circled number and spaces.
std::string displayModuleTitle(std::string_view title);

// Installs the `fortune` member of the text document.
void installFortuneTexts(const nlohmann::ordered_json& fortune);

FortuneText moduleFallback(std::string_view moduleId);
const FortuneText* moduleVariant(std::string_view moduleId, std::string_view key);
// The paragraphs of a module overlay key ("basicPersonality:貫索星") in a tone, if any.
const Paragraphs* moduleToneOverlay(Tone tone, std::string_view overlayKey);

// The selection key the chart gives a module, or nothing when the context lacks what the module
// reads (no chart, no luck cycles) or the id is not a module chosen by key.
std::optional<std::string> moduleSelectionKey(std::string_view moduleId, const FortuneContext& context);

FortuneText resolveFortuneModule(std::string_view moduleId, const FortuneContext& context, Tone tone = Tone::standard);

struct ResolvedFortuneItem {
  std::string heading;
  Paragraphs paragraphs;
  bool isCustom = false;
  friend bool operator==(const ResolvedFortuneItem&, const ResolvedFortuneItem&) = default;
};

// The reader's own module texts by module id.
using CustomTexts = std::map<std::string, Paragraphs, std::less<>>;

ResolvedFortuneItem resolveFortuneItem(std::string_view moduleId, const FortuneContext* context,
                                       const CustomTexts& customTexts, Tone tone = Tone::standard,
                                       const ReplacementPairs& pairs = {});

// Module ids in module order whose output setting is on; a module without a setting is on.
std::vector<std::string> enabledModuleIds(const std::map<std::string, bool, std::less<>>& outputSettings);

// The three modules written from chart facts. They throw when the context is incomplete.
FortuneText lifeBiorhythm(const FortuneContext& context, Tone tone);
FortuneText keyPersons(const FortuneContext& context, Tone tone);
FortuneText majorTurningPoints(const FortuneContext& context, Tone tone);

}  // namespace vespera
