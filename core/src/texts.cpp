/*
 * Holds the process-wide interpretation text tables, fills them once from a JSON document, and
 * serves texts by id. installTexts parses raw text and hands the result to installTextDocument.
 * That function merges the interpretation section, rebuilds the catalogue of labelled entries and
 * its id index, then installs the fortune and aisho sections. Only complete success sets the
 * installed flag, after which further installs do nothing. resolveText picks a text from user
 * overrides, then the tone overlay, then the catalogue default, while the aisho helpers prefer
 * tables for the given mode.
 */
#include "vespera/texts.hpp"

#include <algorithm>
#include <unordered_map>

#include "vespera/error.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/terminology.hpp"
#include "vespera/yosen.hpp"

namespace vespera {
namespace {

using Json = nlohmann::ordered_json;

// catalogueIndex maps an entry id to its position in catalogue and is always rebuilt together with
// it.
struct TextState {
  TextTables tables;
  std::vector<TextEntry> catalogue;
  std::unordered_map<std::string, std::size_t> catalogueIndex;
  bool installed = false;

  TextState() {
    // Every shugoshin key starts out present with an empty text, even if the document never
    // supplies it.
    for (std::string_view key : kShugoshinTextKeys) tables.shugoshin.set(key, "");
  }
};

TextState& state() {
  // The state is a function-local static, created on first use and shared by every function in
  // this file.
  static TextState s;
  return s;
}

[[noreturn]] void shapeError(const std::string& where, std::string_view expected) {
  throw EngineError(where + " は" + std::string(expected) + "である必要があります");
}

// An absent member and an explicit null both mean there is nothing to merge. Any other non-object
// throws an error naming the dotted path.
const Json* objectMember(const Json& parent, std::string_view key, const std::string& where) {
  const auto found = parent.find(key);
  if (found == parent.end() || found->is_null()) return nullptr;
  if (!found->is_object()) shapeError(where + "." + std::string(key), "オブジェクト");
  return &*found;
}

Paragraphs paragraphsOf(const Json& value, const std::string& where) {
  if (!value.is_array()) shapeError(where, "文字列の配列");
  Paragraphs paragraphs;
  for (const Json& item : value) {
    if (!item.is_string()) shapeError(where, "文字列の配列");
    paragraphs.push_back(item.get<std::string>());
  }
  return paragraphs;
}

void mergeStrings(OrderedMap<std::string>& table, const Json* member, const std::string& where) {
  if (!member) return;
  // Keys are passed to set in document order, since ordered_json keeps insertion order.
  for (const auto& [key, value] : member->items()) {
    if (!value.is_string()) shapeError(where + "." + key, "文字列");
    table.set(key, value.get<std::string>());
  }
}

void mergeParagraphs(OrderedMap<Paragraphs>& table, const Json* member, const std::string& where) {
  if (!member) return;
  for (const auto& [key, value] : member->items()) table.set(key, paragraphsOf(value, where + "." + key));
}

// Relation keys outside these four are shown as they are.
std::string_view nikkanLabel(std::string_view key) {
  if (key == "kangou") return "干合";
  if (key == "hiwa") return "比和";
  if (key == "shoushou") return "相生";
  if (key == "soukoku") return "相剋";
  return key;
}

// The first 「…」 inside the text, shortest match, at least one character.
std::optional<std::string> firstQuoted(std::string_view text) {
  constexpr std::string_view kOpen = "「", kClose = "」";
  const auto open = text.find(kOpen);
  if (open == std::string_view::npos) return std::nullopt;
  const auto inner = open + kOpen.size();
  // If the text ends right after the opening bracket, there is no room for a name.
  if (inner >= text.size()) return std::nullopt;
  // Step over the first character so that 「」 alone does not count as a name.
  std::size_t first = inner + 1;
  while (first < text.size() && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80) ++first;
  const auto close = text.find(kClose, first);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(inner, close - inner));
}

std::string_view positionName(std::string_view key) {
  const YosenPosition* position = findYosenPosition(key);
  return position ? position->name : key;
}

// The standard tone has no overlay.
const OrderedMap<Paragraphs>* overlayOf(Tone tone) {
  if (tone == Tone::assertive) return &state().tables.assertiveOverlay;
  if (tone == Tone::gentle) return &state().tables.gentleOverlay;
  return nullptr;
}

// Row of a compatibility mode in the mode tables, or nothing for any other mode.
std::optional<std::size_t> modeIndex(std::string_view mode) {
  if (mode == "romance") return 0;
  if (mode == "friendship") return 1;
  return std::nullopt;
}

}  // namespace

std::string_view textCategoryLabel(std::string_view category) {
  if (category == "center") return "中心星の解説（本質・性格）";
  if (category == "jusei") return "十二大従星の解説（精神的傾向）";
  if (category == "gogyo") return "五行の解説（才能・適職）";
  if (category == "kakukyoku") return "格法・局法の才能解説";
  if (category == "nikkan") return "相性: 日干関係（3段落）";
  if (category == "ihouho") return "相性: 地支位相法（3段落）";
  if (category == "tenchusatsu") return "宿命の天中殺（6グループ・3段落）";
  if (category == "yosen") return "人体星図の部位別解説（頭・腹・左手・右手）";
  if (category == "juseiPeriod") return "十二大従星の時期別解説（初年・中年・晩年）";
  return category;
}

const TextTables& textTables() { return state().tables; }

void installInterpretationTexts(const Json& interpretation) {
  const std::string root = "interpretation";
  // Every category below is optional, and each is merged only when its member is present and not
  // null.
  if (!interpretation.is_object()) shapeError(root, "オブジェクト");
  TextTables& t = state().tables;
  mergeStrings(t.centerStar, objectMember(interpretation, "CENTER_STAR_TEXTS", root), root + ".CENTER_STAR_TEXTS");
  mergeStrings(t.juseiSpirit, objectMember(interpretation, "JUSEI_SPIRIT_TEXTS", root), root + ".JUSEI_SPIRIT_TEXTS");
  mergeStrings(t.dominantGogyo, objectMember(interpretation, "DOMINANT_GOGYO_TEXTS", root),
               root + ".DOMINANT_GOGYO_TEXTS");
  mergeStrings(t.kakukyokuTalent, objectMember(interpretation, "KAKUKYOKU_TALENT_TEXTS", root),
               root + ".KAKUKYOKU_TALENT_TEXTS");
  // NO_KAKUKYOKU_TEXT is replaced only by a non-empty string; any other value is ignored rather
  // than reported.
  if (const auto found = interpretation.find("NO_KAKUKYOKU_TEXT");
      found != interpretation.end() && found->is_string() && !found->get_ref<const std::string&>().empty())
    t.noKakukyoku = found->get<std::string>();
  mergeStrings(t.aishoType, objectMember(interpretation, "AISHO_TYPE_TEXTS", root), root + ".AISHO_TYPE_TEXTS");
  mergeParagraphs(t.nikkanRelation, objectMember(interpretation, "NIKKAN_RELATION_TEXTS", root),
                  root + ".NIKKAN_RELATION_TEXTS");
  mergeParagraphs(t.aishoIhouho, objectMember(interpretation, "AISHO_IHOUHO_TEXTS", root),
                  root + ".AISHO_IHOUHO_TEXTS");
  if (const Json* shugoshin = objectMember(interpretation, "SHUGOSHIN_TEXTS", root))
    for (std::string_view key : kShugoshinTextKeys)  // other keys are not ours to keep
      if (const auto found = shugoshin->find(key); found != shugoshin->end() && !found->is_null()) {
        if (!found->is_string()) shapeError(root + ".SHUGOSHIN_TEXTS." + std::string(key), "文字列");
        t.shugoshin.set(key, found->get<std::string>());
      }
  mergeParagraphs(t.tenchusatsuGroup, objectMember(interpretation, "TENCHUSATSU_GROUP_TEXTS", root),
                  root + ".TENCHUSATSU_GROUP_TEXTS");
  if (const Json* overlays = objectMember(interpretation, "TONE_OVERLAYS", root)) {
    const std::string where = root + ".TONE_OVERLAYS";
    mergeParagraphs(t.assertiveOverlay, objectMember(*overlays, "assertive", where), where + ".assertive");
    mergeParagraphs(t.gentleOverlay, objectMember(*overlays, "gentle", where), where + ".gentle");
  }
  if (const Json* positions = objectMember(interpretation, "YOSEN_POSITION_TEXTS", root))
    for (std::size_t i = 0; i < kYosenTextPositions.size(); ++i) {
      const std::string where = root + ".YOSEN_POSITION_TEXTS";
      mergeStrings(t.yosenPosition[i], objectMember(*positions, kYosenTextPositions[i], where),
                   where + "." + std::string(kYosenTextPositions[i]));
    }
  if (const Json* periods = objectMember(interpretation, "JUSEI_PERIOD_TEXTS", root))
    for (std::size_t i = 0; i < kJuseiPeriods.size(); ++i) {
      const std::string where = root + ".JUSEI_PERIOD_TEXTS";
      mergeStrings(t.juseiPeriod[i], objectMember(*periods, kJuseiPeriods[i], where),
                   where + "." + std::string(kJuseiPeriods[i]));
    }
}

// Rebuilds the catalogue from scratch in a fixed category order, giving each entry an id from
// text_ids and a display label.
void rebuildTextCatalogue() {
  TextState& s = state();
  const TextTables& t = s.tables;
  std::vector<TextEntry> catalogue;
  const auto add = [&](std::string id, std::string_view category, std::string label, Paragraphs paragraphs) {
    catalogue.push_back({std::move(id), std::string(category), std::move(label), std::move(paragraphs)});
  };

  // Single-string tables become one-paragraph entries.
  for (const auto& [star, text] : t.centerStar) add(text_ids::center(star), "center", "中心星「" + star + "」", {text});
  for (const auto& [star, text] : t.juseiSpirit) add(text_ids::jusei(star), "jusei", "従星「" + star + "」", {text});
  for (const auto& [phase, text] : t.dominantGogyo) add(text_ids::gogyo(phase), "gogyo", phase + "性の才能", {text});
  for (const auto& [id, text] : t.kakukyokuTalent)
    add(text_ids::kakukyoku(id), "kakukyoku", "格局「" + firstQuoted(text).value_or(id) + "」", {text});
  for (const auto& [key, paragraphs] : t.nikkanRelation)
    add(text_ids::nikkan(key), "nikkan", "日干関係「" + std::string(nikkanLabel(key)) + "」", paragraphs);
  for (const auto& [kind, paragraphs] : t.aishoIhouho)
    add(text_ids::ihouho(kind), "ihouho", "位相法「" + kind + "」", paragraphs);
  for (const auto& [group, paragraphs] : t.tenchusatsuGroup)
    add(text_ids::tenchusatsu(group), "tenchusatsu", "天中殺「" + group + "」", paragraphs);
  for (std::size_t i = 0; i < kYosenTextPositions.size(); ++i)
    for (const auto& [star, text] : t.yosenPosition[i])
      add(text_ids::yosen(kYosenTextPositions[i], star), "yosen",
          std::string(positionName(kYosenTextPositions[i])) + "の" + star, {text});
  for (std::size_t i = 0; i < kJuseiPeriods.size(); ++i)
    for (const auto& [star, text] : t.juseiPeriod[i])
      add(text_ids::juseiPeriod(kJuseiPeriods[i], star), "juseiPeriod",
          std::string(positionName(kJuseiPeriods[i])) + "の" + star, {text});

  s.catalogueIndex.clear();
  // emplace keeps the first index for a repeated id, so findTextEntry returns the earliest such
  // entry.
  for (std::size_t i = 0; i < catalogue.size(); ++i) s.catalogueIndex.emplace(catalogue[i].id, i);
  s.catalogue = std::move(catalogue);
}

void installAishoTexts(const Json& aisho) {
  const std::string root = "aisho";
  if (!aisho.is_object()) shapeError(root, "オブジェクト");
  TextTables& t = state().tables;
  // The order here must match modeIndex: romance is row 0 and friendship is row 1.
  constexpr std::string_view kModes[] = {"romance", "friendship"};
  const Json* uchuban = objectMember(aisho, "UCHUBAN_MODE_TEXTS", root);
  const Json* nikkan = objectMember(aisho, "NIKKAN_MODE_TEXTS", root);
  const Json* ihouho = objectMember(aisho, "IHOUHO_MODE_TEXTS", root);
  for (std::size_t m = 0; m < 2; ++m) {
    const std::string mode(kModes[m]);
    if (uchuban)
      mergeStrings(t.uchubanMode[m], objectMember(*uchuban, mode, root + ".UCHUBAN_MODE_TEXTS"),
                   root + ".UCHUBAN_MODE_TEXTS." + mode);
    if (nikkan)
      mergeParagraphs(t.nikkanMode[m], objectMember(*nikkan, mode, root + ".NIKKAN_MODE_TEXTS"),
                      root + ".NIKKAN_MODE_TEXTS." + mode);
    if (ihouho)
      mergeParagraphs(t.ihouhoMode[m], objectMember(*ihouho, mode, root + ".IHOUHO_MODE_TEXTS"),
                      root + ".IHOUHO_MODE_TEXTS." + mode);
  }
}

namespace {
std::string loadFailure(const std::string& detail) { return "鑑定文データの読み込みに失敗しました（" + detail + "）"; }
}  // namespace

std::optional<std::string> installTexts(std::string_view documentText) {
  // Once texts are installed, the call returns success without parsing anything.
  if (state().installed) return std::nullopt;
  Json document;
  try {
    document = Json::parse(documentText);
  } catch (const Json::parse_error& e) {
    return loadFailure(std::string("JSON の構文エラー: ") + e.what());
  }
  return installTextDocument(document);
}

std::optional<std::string> installTextDocument(const Json& document) {
  if (state().installed) return std::nullopt;
  // A document that is not an object or has no interpretation member gets the fixed format error,
  // not a load-failure message.
  if (!document.is_object() || !document.contains("interpretation")) return std::string(kTextFormatError);
  try {
    installInterpretationTexts(document["interpretation"]);
    // The catalogue is rebuilt before fortune and aisho are read, so it covers only the
    // interpretation tables.
    rebuildTextCatalogue();
    // The fortune and aisho sections are required; their absence throws, and the catch below turns
    // that into a message.
    if (!document.contains("fortune") || document["fortune"].is_null()) throw EngineError("fortune がありません");
    installFortuneTexts(document["fortune"]);
    if (!document.contains("aisho") || document["aisho"].is_null()) throw EngineError("aisho がありません");
    installAishoTexts(document["aisho"]);
  } catch (const std::exception& e) {
    return loadFailure(e.what());
  }
  state().installed = true;
  return std::nullopt;
}

bool textsInstalled() { return state().installed; }

const std::vector<TextEntry>& textCatalogue() { return state().catalogue; }

const TextEntry* findTextEntry(std::string_view id) {
  const TextState& s = state();
  const auto found = s.catalogueIndex.find(std::string(id));
  // Unknown ids give nullptr. The pointer refers into catalogue and is invalidated when the next
  // rebuild replaces that vector.
  return found == s.catalogueIndex.end() ? nullptr : &s.catalogue[found->second];
}

namespace text_ids {
// Ids are a category prefix plus a key; period entries use "jusei-period:" so they cannot collide
// with "jusei:" ids.
std::string center(std::string_view star) { return "center:" + std::string(star); }
std::string jusei(std::string_view star) { return "jusei:" + std::string(star); }
std::string gogyo(std::string_view phase) { return "gogyo:" + std::string(phase); }
std::string kakukyoku(std::string_view patternId) { return "kakukyoku:" + std::string(patternId); }
std::string nikkan(std::string_view relation) { return "nikkan:" + std::string(relation); }
std::string ihouho(std::string_view kind) { return "ihouho:" + std::string(kind); }
std::string tenchusatsu(std::string_view group) { return "tenchusatsu:" + std::string(group); }
std::string yosen(std::string_view position, std::string_view star) {
  return "yosen:" + std::string(position) + ":" + std::string(star);
}
std::string juseiPeriod(std::string_view period, std::string_view star) {
  return "jusei-period:" + std::string(period) + ":" + std::string(star);
}
}  // namespace text_ids

bool hasVisibleText(const Paragraphs& paragraphs) {
  // Paragraphs that are all blank after trimText count as having no visible text.
  return std::any_of(paragraphs.begin(), paragraphs.end(),
                     [](const std::string& p) { return !trimText(p).empty(); });
}

// An override wins only if it has visible text. An overlay wins if its list is non-empty, even
// when its strings are blank. Otherwise the catalogue default is used, or an empty list for an
// unknown id.
Paragraphs resolveText(std::string_view id, const TextOverrides* overrides, Tone tone) {
  if (overrides) {
    const auto found = overrides->find(id);
    if (found != overrides->end() && hasVisibleText(found->second)) return found->second;
  }
  if (const auto* overlay = overlayOf(tone))
    if (const Paragraphs* paragraphs = overlay->find(id); paragraphs && !paragraphs->empty()) return *paragraphs;
  const TextEntry* entry = findTextEntry(id);
  return entry ? entry->defaultParagraphs : Paragraphs{};
}

// The uchuban table for the mode comes first, then the general type table, and an empty string is
// returned when neither has the type.
std::string aishoTypeText(std::string_view relationshipType, std::string_view mode) {
  const TextTables& t = state().tables;
  if (const auto m = modeIndex(mode))
    if (const std::string* text = t.uchubanMode[*m].find(relationshipType)) return *text;
  const std::string* text = t.aishoType.find(relationshipType);
  return text ? *text : std::string();
}

// When there is no mode-specific entry, a copy of the caller's fallback is returned.
Paragraphs nikkanModeText(std::string_view relation, std::string_view mode, const Paragraphs& fallback) {
  if (const auto m = modeIndex(mode))
    if (const Paragraphs* text = state().tables.nikkanMode[*m].find(relation)) return *text;
  return fallback;
}

Paragraphs ihouhoModeText(std::string_view kind, std::string_view mode, const Paragraphs& fallback) {
  if (const auto m = modeIndex(mode))
    if (const Paragraphs* text = state().tables.ihouhoMode[*m].find(kind)) return *text;
  return fallback;
}

// Replaces every "{kan}" placeholder, not only the first.
std::string fillKan(std::string_view text, std::string_view kan) { return replaceAll(text, "{kan}", kan); }

}  // namespace vespera
