/*
 * Keeps the glossary of term keys and their default Japanese labels, resolves user label
 * overrides, and rewrites free text so that default labels become overridden ones. termDefinitions
 * builds the list once. termLabel and starLabel resolve a single key. buildReplacementPairs turns
 * overrides into from-to pairs ordered longest first, and replaceTerms applies those pairs one
 * after another.
 */
#include "vespera/terminology.hpp"

#include <algorithm>

namespace vespera {
namespace {

// Entries fall into three groups: "term", "shusei" (ten main stars) and "jusei" (twelve
// subordinate stars with a hint). Star entries are keyed "star:" plus the name so that starLabel
// and replacement building can match them.
std::vector<TermDefinition> buildDefinitions() {
  std::vector<TermDefinition> terms = {
      {"centerStar", "中心星", "陽占・胸の星（例: 主星）", "term"},
      {"nikkan", "日干", "命式の中心の干（例: 日主）", "term"},
      {"getsushiZokan", "月支蔵干", "中心星の由来（例: 月支元命・元命）", "term"},
      {"insen", "陰占", "干支の命式表", "term"},
      {"yosen", "陽占", "星の命式", "term"},
      {"jintaiSeizu", "人体星図", "陽占の図（例: 人体図）", "term"},
      {"zokan", "蔵干", "支に内蔵される干", "term"},
      {"tenchusatsu", "天中殺", "例: 天冲殺・空亡", "term"},
      {"shugoshin", "守護神", "調候の用神（例: 用神）", "term"},
      {"imigami", "忌神", "例: 忌神・仇神", "term"},
      {"kakukyoku", "格法・局法", "例: 格局", "term"},
      {"kakuho", "格法", "格の種別チップ（例: 格）", "term"},
      {"kyokuho", "局法", "局の種別チップ（例: 局）", "term"},
      {"daiun", "大運", "10年ごとの後天運", "term"},
      {"nenun", "年運", "1年ごとの後天運", "term"},
      {"uchuban", "宇宙盤", "行動領域の羅針盤", "term"},
      {"suuriho", "数理法", "五行エネルギーの点数化", "term"},
  };
  for (std::string_view star : {"貫索星", "石門星", "鳳閣星", "調舒星", "禄存星", "司禄星", "車騎星", "牽牛星",
                                "龍高星", "玉堂星"})
    terms.push_back({"star:" + std::string(star), std::string(star), "", "shusei"});
  const std::pair<std::string_view, std::string_view> subordinate[] = {
      {"天報星", "例: 胎"}, {"天印星", "例: 養"}, {"天貴星", "例: 長生"}, {"天恍星", "例: 沐浴"},
      {"天南星", "例: 冠帯"}, {"天禄星", "例: 建禄"}, {"天将星", "例: 帝旺"}, {"天堂星", "例: 衰"},
      {"天胡星", "例: 病"}, {"天極星", "例: 死"}, {"天庫星", "例: 墓"}, {"天馳星", "例: 絶"},
  };
  for (const auto& [star, hint] : subordinate)
    terms.push_back({"star:" + std::string(star), std::string(star), std::string(hint), "jusei"});
  return terms;
}

// This is a linear scan, so if a key appears twice the first override wins.
const std::string* overrideFor(const LabelOverrides& overrides, std::string_view key) {
  for (const auto& [k, label] : overrides)
    if (k == key) return &label;
  return nullptr;
}

// Collects the key and default label of every definition for the one-argument
// buildReplacementPairs.
std::vector<std::pair<std::string, std::string>> definedDefaults() {
  std::vector<std::pair<std::string, std::string>> defaults;
  for (const TermDefinition& term : termDefinitions()) defaults.emplace_back(term.key, term.defaultLabel);
  return defaults;
}

}  // namespace

const std::vector<TermDefinition>& termDefinitions() {
  static const std::vector<TermDefinition> definitions = buildDefinitions();
  return definitions;
}

std::string_view termGroupLabel(std::string_view group) {
  if (group == "term") return "基本用語";
  if (group == "shusei") return "十大主星の星名";
  if (group == "jusei") return "十二大従星の星名";
  // Unknown groups are returned unchanged as their own label.
  return group;
}

std::string trimText(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\f\v";
  constexpr std::string_view kIdeographicSpace = "\u3000";
  bool changed = true;
  while (changed && !text.empty()) {
    changed = false;
    if (kBlank.find(text.front()) != std::string_view::npos) { text.remove_prefix(1); changed = true; }
    else if (text.starts_with(kIdeographicSpace)) { text.remove_prefix(kIdeographicSpace.size()); changed = true; }
    // This break stops back() from being called on a view emptied by the front removal.
    if (text.empty()) break;
    if (kBlank.find(text.back()) != std::string_view::npos) { text.remove_suffix(1); changed = true; }
    else if (text.ends_with(kIdeographicSpace)) { text.remove_suffix(kIdeographicSpace.size()); changed = true; }
  }
  return std::string(text);
}

std::size_t characterCount(std::string_view text) {
  // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx); for example, the 9-byte
  // "中心星" counts as 3.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string termLabel(std::string_view key, const LabelOverrides& overrides) {
  // An override that is blank after trimming is ignored, so the definition's default is used, and
  // the key itself is used when no definition matches.
  if (const std::string* label = overrideFor(overrides, key))
    if (std::string trimmed = trimText(*label); !trimmed.empty()) return trimmed;
  for (const TermDefinition& term : termDefinitions())
    if (term.key == key) return term.defaultLabel;
  return std::string(key);
}

std::string starLabel(std::string_view starName, const LabelOverrides& overrides) {
  // Star names are not looked up in the definitions: without a usable override, the name itself is
  // returned.
  if (const std::string* label = overrideFor(overrides, "star:" + std::string(starName)))
    if (std::string trimmed = trimText(*label); !trimmed.empty()) return trimmed;
  return std::string(starName);
}

ReplacementPairs buildReplacementPairs(const LabelOverrides& overrides) {
  // The default labels are built once, on the first call.
  static const auto defaults = definedDefaults();
  return buildReplacementPairs(overrides, defaults);
}

ReplacementPairs buildReplacementPairs(const LabelOverrides& overrides,
                                       const std::vector<std::pair<std::string, std::string>>& defaultLabels) {
  ReplacementPairs pairs;
  for (const auto& entryOverride : overrides) {
    const std::string& key = entryOverride.first;
    const std::string to = trimText(entryOverride.second);
    const auto def = std::find_if(defaultLabels.begin(), defaultLabels.end(),
                                  [&key](const auto& entry) { return entry.first == key; });
    // Overrides are skipped when they are blank, when their key has no default label, or when they
    // equal the default.
    if (to.empty() || def == defaultLabels.end() || to == def->second) continue;
    const std::string& from = def->second;
    pairs.push_back({from, to});
    constexpr std::string_view kStar = "星";
    // A star name of three or more characters ending in 星 also gets a pair without 星, so an
    // override of 貫索星 also rewrites a bare 貫索 to the same new label.
    if (key.starts_with("star:") && from.ends_with(kStar) && characterCount(from) >= 3)
      pairs.push_back({from.substr(0, from.size() - kStar.size()), to});
  }
  // Longest sources go first so that 貫索星 is replaced before its shorter form 貫索 can split it. The
  // stable sort keeps override order among pairs of equal length.
  std::stable_sort(pairs.begin(), pairs.end(), [](const ReplacementPair& a, const ReplacementPair& b) {
    return characterCount(a.from) > characterCount(b.from);
  });
  return pairs;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty source would match at every position, so the text is returned unchanged.
  if (from.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  // The search resumes after each match, so matches never overlap and inserted text is not
  // rescanned: replacing "aa" with "b" in "aaa" gives "ba".
  for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size())
    result.append(text.substr(start, at - start)).append(to);
  result.append(text.substr(start));
  return result;
}

std::string replaceTerms(std::string_view text, const ReplacementPairs& pairs) {
  std::string current(text);
  // Pairs apply in sequence, so a later pair also sees, and can rewrite, text inserted by an
  // earlier one.
  for (const ReplacementPair& pair : pairs) current = replaceAll(current, pair.from, pair.to);
  return current;
}

std::vector<std::string> replaceTermsInParagraphs(const std::vector<std::string>& paragraphs,
                                                  const ReplacementPairs& pairs) {
  std::vector<std::string> replaced;
  replaced.reserve(paragraphs.size());
  for (const std::string& paragraph : paragraphs) replaced.push_back(replaceTerms(paragraph, pairs));
  return replaced;
}

}  // namespace vespera
