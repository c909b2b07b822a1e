/*
 * Holds the fortune-module texts loaded from JSON and turns a module id plus a chart context into
 * a heading and paragraphs. installFortuneTexts fills one process-wide FortuneState, which holds a
 * fallback and keyed variants per module plus assertive and gentle overlay tables. Every lookup
 * below reads that same state, so until texts are installed they return only empty defaults.
 * resolveFortuneModule either runs a builder for builder modules, or derives a selection key from
 * the context, picks the matching variant or the fallback, and then swaps in tone-overlay
 * paragraphs keyed "moduleId:key". resolveFortuneItem puts visible custom texts ahead of all of
 * this and applies term replacement to the rest.
 */
#include "vespera/fortune_modules.hpp"

#include <algorithm>
#include <optional>

#include "vespera/error.hpp"
#include "vespera/symbols.hpp"

namespace vespera {
namespace {

using Json = nlohmann::ordered_json;

// Texts for one module: variants keyed by the string moduleSelectionKey produces, and the text
// used when there is no key or no variant for it.
struct ModuleTexts {
  OrderedMap<FortuneText> variants;
  FortuneText fallback;
};

// modules has one slot per kFortuneModules entry in the same order, so a moduleIndex result
// indexes it directly; the overlay tables are keyed "moduleId:selectionKey" as
// resolveFortuneModule builds them.
struct FortuneState {
  std::array<ModuleTexts, kFortuneModules.size()> modules;
  OrderedMap<Paragraphs> assertive;
  OrderedMap<Paragraphs> gentle;
};

// Function-local static, created on first use; installFortuneTexts writes it and every lookup here
// reads it.
FortuneState& state() {
  static FortuneState s;
  return s;
}

// Position of a module in kFortuneModules, or nothing for an id that is not a module.
std::optional<std::size_t> moduleIndex(std::string_view id) {
  for (std::size_t i = 0; i < kFortuneModules.size(); ++i)
    if (kFortuneModules[i].id == id) return i;
  return std::nullopt;
}

// Both members are optional: a missing or null label stays empty and missing or null paragraphs
// give none, so {} yields an empty text. Any other wrong type throws with the dotted path from
// where, e.g. "fortune.modules.x.fallback.label".
FortuneText fortuneTextOf(const Json& value, const std::string& where) {
  if (!value.is_object()) throw EngineError(where + " は label と paragraphs を持つオブジェクトである必要があります");
  FortuneText text;
  if (const auto label = value.find("label"); label != value.end() && !label->is_null()) {
    if (!label->is_string()) throw EngineError(where + ".label は文字列である必要があります");
    text.label = label->get<std::string>();
  }
  if (const auto paragraphs = value.find("paragraphs"); paragraphs != value.end() && !paragraphs->is_null()) {
    if (!paragraphs->is_array()) throw EngineError(where + ".paragraphs は文字列の配列である必要があります");
    for (const Json& p : *paragraphs) {
      if (!p.is_string()) throw EngineError(where + ".paragraphs は文字列の配列である必要があります");
      text.paragraphs.push_back(p.get<std::string>());
    }
  }
  return text;
}

// Returns null for an absent or null member so callers can skip it, but throws when the member
// exists with any other non-object type.
const Json* optionalObject(const Json& parent, std::string_view key, const std::string& where) {
  const auto found = parent.find(key);
  if (found == parent.end() || found->is_null()) return nullptr;
  if (!found->is_object()) throw EngineError(where + "." + std::string(key) + " はオブジェクトである必要があります");
  return &*found;
}

// Each key replaces its whole entry through set, so a later install overrides earlier paragraphs
// for that key rather than appending; keys not mentioned keep what they had. An empty array is
// stored as well, and moduleToneOverlay then treats it as absent.
void mergeOverlay(OrderedMap<Paragraphs>& table, const Json* member, const std::string& where) {
  if (!member) return;
  for (const auto& [key, value] : member->items()) {
    if (!value.is_array()) throw EngineError(where + "." + key + " は文字列の配列である必要があります");
    Paragraphs paragraphs;
    for (const Json& p : value) {
      if (!p.is_string()) throw EngineError(where + "." + key + " は文字列の配列である必要があります");
      paragraphs.push_back(p.get<std::string>());
    }
    table.set(key, std::move(paragraphs));
  }
}

// Reduces the five yosen stars to one of four variant keys by whether 禄存星 and 司禄星 appear in any
// position: both give "both", only 禄存星 gives "rokuson", only 司禄星 gives "shiroku", neither gives
// "none".
std::string wealthKey(const YosenStars& stars) {
  const std::string* all[] = {&stars.north, &stars.center, &stars.south, &stars.east, &stars.west};
  const bool rokuson = std::any_of(std::begin(all), std::end(all), [](const std::string* s) { return *s == "禄存星"; });
  const bool shiroku = std::any_of(std::begin(all), std::end(all), [](const std::string* s) { return *s == "司禄星"; });
  return rokuson && shiroku ? "both" : rokuson ? "rokuson" : shiroku ? "shiroku" : "none";
}

// True when any relation is of kind 天剋地冲; an empty list gives false.
bool carriesTenkoku(const std::vector<GuestRelation>& relations) {
  return std::any_of(relations.begin(), relations.end(), [](const GuestRelation& r) { return r.kind == "天剋地冲"; });
}

}  // namespace

// Null for an unknown id; otherwise a pointer to the module's catalogue entry.
const FortuneModuleInfo* findFortuneModule(std::string_view id) {
  const auto index = moduleIndex(id);
  return index ? &kFortuneModules[*index] : nullptr;
}

// Strips a leading numbering prefix made of any mix of circled numbers, ideographic spaces, ASCII
// whitespace and digits, stopping at the first other character; e.g. "③ 基本性格" loses the circled
// three and the space. A title made only of prefix characters becomes empty.
std::string displayModuleTitle(std::string_view title) {
  // Circled numbers ① … ⑳ are U+2460 … U+2473: E2 91 A0 … E2 91 B3 in UTF-8.
  while (!title.empty()) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(title[i]); };
    if (title.size() >= 3 && byte(0) == 0xE2 && byte(1) == 0x91 && byte(2) >= 0xA0 && byte(2) <= 0xB3) {
      title.remove_prefix(3);
    } else if (title.starts_with("\u3000")) {
      title.remove_prefix(3);
    } else if (std::string_view(" \t\r\n0123456789").find(title.front()) != std::string_view::npos) {
      title.remove_prefix(1);
    } else {
      break;
    }
  }
  return std::string(title);
}

// Fallbacks are applied before modules, so a module's own fallback overrides one given for the
// same id under fallbacks. Unknown keys under fallbacks are skipped, and modules is walked by
// known ids, so unknown keys there are never read. Anything already written before a thrown error
// stays in the shared state.
void installFortuneTexts(const Json& fortune) {
  const std::string root = "fortune";
  if (!fortune.is_object()) throw EngineError("fortune はオブジェクトである必要があります");
  FortuneState& s = state();

  if (const Json* fallbacks = optionalObject(fortune, "fallbacks", root))
    for (const auto& [key, value] : fallbacks->items()) {
      const auto index = moduleIndex(key);
      if (!index || value.is_null()) continue;  // keys that are not modules are not ours
      s.modules[*index].fallback = fortuneTextOf(value, root + ".fallbacks." + key);
    }

  // Every module object present must carry a fallback, while variants are optional and merged key
  // by key, so variants from an earlier install under other keys remain.
  if (const Json* modules = optionalObject(fortune, "modules", root))
    for (std::size_t i = 0; i < kFortuneModules.size(); ++i) {
      const std::string id(kFortuneModules[i].id);
      const Json* module = optionalObject(*modules, id, root + ".modules");
      if (!module) continue;
      const std::string where = root + ".modules." + id;
      if (const Json* variants = optionalObject(*module, "variants", where))
        for (const auto& [key, value] : variants->items())
          s.modules[i].variants.set(key, fortuneTextOf(value, where + ".variants." + key));
      const auto fallback = module->find("fallback");
      if (fallback == module->end() || fallback->is_null()) throw EngineError(where + ".fallback がありません");
      s.modules[i].fallback = fortuneTextOf(*fallback, where + ".fallback");
    }

  if (const Json* overlays = optionalObject(fortune, "toneOverlays", root)) {
    const std::string where = root + ".toneOverlays";
    mergeOverlay(s.assertive, optionalObject(*overlays, "assertive", where), where + ".assertive");
    mergeOverlay(s.gentle, optionalObject(*overlays, "gentle", where), where + ".gentle");
  }
}

// Returns a copy; an unknown id gives an empty text.
FortuneText moduleFallback(std::string_view moduleId) {
  const auto index = moduleIndex(moduleId);
  return index ? state().modules[*index].fallback : FortuneText{};
}

// Null for an unknown module or for a key with no variant.
const FortuneText* moduleVariant(std::string_view moduleId, std::string_view key) {
  const auto index = moduleIndex(moduleId);
  return index ? state().modules[*index].variants.find(key) : nullptr;
}

// Only the assertive and gentle tones have overlay tables; any other tone, a missing key or an
// empty paragraph list returns null, so the caller keeps the variant text.
const Paragraphs* moduleToneOverlay(Tone tone, std::string_view overlayKey) {
  const OrderedMap<Paragraphs>* table = tone == Tone::assertive ? &state().assertive
                                        : tone == Tone::gentle  ? &state().gentle
                                                                : nullptr;
  if (!table) return nullptr;
  const Paragraphs* paragraphs = table->find(overlayKey);
  return paragraphs && !paragraphs->empty() ? paragraphs : nullptr;
}

// Derives the variant key for modules that choose their text from the chart. nullopt means no key:
// no meishiki, no daiun for daiunStart, or a module not listed here, and it sends the caller to
// the fallback. lifeBiorhythm always yields "default".
std::optional<std::string> moduleSelectionKey(std::string_view moduleId, const FortuneContext& context) {
  if (!context.meishiki) return std::nullopt;
  const Meishiki& m = *context.meishiki;
  if (moduleId == "basicPersonality") return m.yosen.stars.center;
  if (moduleId == "innerEssence") return std::string(kStemNames[m.insen.pillars.day.kan]);
  if (moduleId == "insenGogyo") return m.suuriho.dominant;
  if (moduleId == "daiunStart") {
    if (!context.daiun) return std::nullopt;
    return context.daiun->direction;
  }
  if (moduleId == "lifeBiorhythm") return "default";
  if (moduleId == "wealthFortune") return wealthKey(m.yosen.stars);
  // Joins the primary guardian with its presence, e.g. a primary X found in the meishiki gives
  // "X:in".
  if (moduleId == "keyPersons") return m.shugoshin.primary + ":" + (m.shugoshin.presence.primaryInMeishiki ? "in" : "out");
  // "has" when any daiun period or nenun row carries a 天剋地冲 relation; a missing daiun or nenun
  // simply contributes nothing.
  if (moduleId == "majorTurningPoints") {
    bool has = false;
    if (context.daiun)
      for (const DaiunPeriod& period : context.daiun->periods) has = has || carriesTenkoku(period.isohou);
    if (context.nenun)
      for (const FortuneRow& row : *context.nenun) has = has || carriesTenkoku(row.isohou);
    return has ? "has" : "none";
  }
  return std::nullopt;
}

// Builder modules are dispatched by id, and any builder module other than lifeBiorhythm or
// keyPersons goes to majorTurningPoints; a builder that throws a std::exception yields the
// module's fallback text. Other modules go key, then variant or fallback, then an optional tone
// overlay that keeps the label and replaces only the paragraphs.
FortuneText resolveFortuneModule(std::string_view moduleId, const FortuneContext& context, Tone tone) {
  const FortuneModuleInfo* info = findFortuneModule(moduleId);
  if (!info) return FortuneText{};
  if (info->hasBuilder) {
    try {
      if (moduleId == "lifeBiorhythm") return lifeBiorhythm(context, tone);
      if (moduleId == "keyPersons") return keyPersons(context, tone);
      return majorTurningPoints(context, tone);
    } catch (const std::exception&) {
      return moduleFallback(moduleId);
    }
  }
  const std::optional<std::string> key = moduleSelectionKey(moduleId, context);
  if (!key) return moduleFallback(moduleId);
  const FortuneText* variant = moduleVariant(moduleId, *key);
  FortuneText text = variant ? *variant : moduleFallback(moduleId);
  // The overlay key joins the module id and selection key, e.g. "wealthFortune:both".
  if (const Paragraphs* overlay = moduleToneOverlay(tone, std::string(moduleId) + ":" + *key))
    return FortuneText{.label = text.label, .paragraphs = *overlay};
  return text;
}

// Custom text wins only when hasVisibleText accepts it; it takes the catalogue title as heading
// and gets no term replacement. Otherwise the resolved text, or the fallback when context is null,
// has replacements applied to its label and paragraphs. Unknown ids give an empty item.
ResolvedFortuneItem resolveFortuneItem(std::string_view moduleId, const FortuneContext* context,
                                       const CustomTexts& customTexts, Tone tone, const ReplacementPairs& pairs) {
  const FortuneModuleInfo* info = findFortuneModule(moduleId);
  if (!info) return {};
  if (const auto custom = customTexts.find(moduleId); custom != customTexts.end() && hasVisibleText(custom->second))
    return {.heading = std::string(info->title), .paragraphs = custom->second, .isCustom = true};
  const FortuneText text = context ? resolveFortuneModule(moduleId, *context, tone) : moduleFallback(moduleId);
  return {.heading = replaceTerms(text.label, pairs),
          .paragraphs = replaceTermsInParagraphs(text.paragraphs, pairs),
          .isCustom = false};
}

// Modules are enabled by default, so only an explicit false in outputSettings drops one; the
// result follows kFortuneModules order, not the map's order.
std::vector<std::string> enabledModuleIds(const std::map<std::string, bool, std::less<>>& outputSettings) {
  std::vector<std::string> ids;
  for (const FortuneModuleInfo& module : kFortuneModules) {
    const auto setting = outputSettings.find(module.id);
    if (setting == outputSettings.end() || setting->second) ids.emplace_back(module.id);
  }
  return ids;
}

}  // namespace vespera
