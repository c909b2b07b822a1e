/*
 * Builds the written reading from already computed chart parts by resolving a text id for each
 * topic and stitching the texts into up to six ordered sections. Each block opens with a generated
 * sentence that joins a computed fact to the first paragraph of its text, then appends the
 * remaining paragraphs unchanged. Texts come through resolveText with the caller's overrides and
 * tone, except in the guardian section, which reads the shared text tables directly. The yosen,
 * life-period and tenchusatsu sections are left out when none of their texts exists, so a
 * section's position in the result need not equal its order index.
 */
#include "vespera/interpretation.hpp"

#include "vespera/kakukyoku.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/shugoshin.hpp"
#include "vespera/suuriho.hpp"
#include "vespera/symbols.hpp"
#include "vespera/tenchusatsu.hpp"
#include "vespera/texts.hpp"
#include "vespera/yosen.hpp"

namespace vespera {
namespace {

constexpr std::string_view kLead = "—— ";

// An empty text yields an empty lead, so the generated sentence still stands on its own.
std::string first(const Paragraphs& p) { return p.empty() ? std::string() : p.front(); }
void appendRest(Paragraphs& out, const Paragraphs& p) {
  if (p.size() > 1) out.insert(out.end(), p.begin() + 1, p.end());
}

// order indexes kInterpretationSections for the id and title; the callers below pass the fixed
// indexes 0 to 5.
InterpretationSection section(std::size_t order, Paragraphs paragraphs) {
  const SectionInfo& info = kInterpretationSections[order];
  return {std::string(info.id), std::string(info.title), std::move(paragraphs)};
}

// 0, 1 and 2 name the early, middle and late periods, matching the early/middle/late order of the
// jusei stars below.
std::string_view periodName(std::size_t period) {
  constexpr std::string_view kNames[] = {"初年期", "中年期", "晩年期"};
  return kNames[period];
}

}  // namespace

Interpretation assembleInterpretation(const InterpretationParts& parts, const TextOverrides* overrides, Tone tone) {
  const auto resolve = [&](const std::string& id) { return resolveText(id, overrides, tone); };
  const auto points = [](std::string_view star) { return std::to_string(juseiEnergy(star)); };
  Interpretation result;

  {  // 本質・性格: the centre star, and the strongest of the three subordinate stars
    const std::string& center = parts.yosen.stars.center;
    const std::string* stars[] = {&parts.yosen.jusei.early, &parts.yosen.jusei.middle, &parts.yosen.jusei.late};
    // Ties keep the earlier period because only a strictly greater energy replaces strongest; e.g.
    // energies 7, 9, 9 pick the middle star.
    std::size_t strongest = 0;
    for (std::size_t i = 1; i < 3; ++i)
      if (juseiEnergy(*stars[i]) > juseiEnergy(*stars[strongest])) strongest = i;
    const std::string& star = *stars[strongest];
    const Paragraphs k = resolve(text_ids::center(center));
    const Paragraphs g = resolve(text_ids::jusei(star));
    Paragraphs p{"中心星「" + center + "」" + std::string(kLead) + first(k)};
    appendRest(p, k);
    p.push_back("三つの十二大従星のうち最も強い「" + star + "」（" + std::string(periodName(strongest)) + "・" +
                points(star) + "点）が精神的傾向の核です。" + first(g));
    appendRest(p, g);
    result.sections.push_back(section(0, std::move(p)));
  }

  {  // 人体星図: one paragraph group per position that has a text
    // This order has to line up with kYosenTextPositions, since index i picks both the position
    // and the star; the centre star is already covered by the first section.
    const std::string* stars[] = {&parts.yosen.stars.north, &parts.yosen.stars.south, &parts.yosen.stars.east,
                                  &parts.yosen.stars.west};
    Paragraphs p;
    for (std::size_t i = 0; i < kYosenTextPositions.size(); ++i) {
      const Paragraphs a = resolve(text_ids::yosen(kYosenTextPositions[i], *stars[i]));
      if (a.empty()) continue;
      // Relies on findYosenPosition knowing every kYosenTextPositions entry, because the result is
      // dereferenced directly.
      const YosenPosition* position = findYosenPosition(kYosenTextPositions[i]);
      p.push_back(std::string(position->name) + "の「" + *stars[i] + "」〔" + std::string(position->domain) + "〕" +
                  std::string(kLead) + first(a));
      appendRest(p, a);
    }
    if (!p.empty()) result.sections.push_back(section(1, std::move(p)));
  }

  {  // 人生三期
    const std::string* stars[] = {&parts.yosen.jusei.early, &parts.yosen.jusei.middle, &parts.yosen.jusei.late};
    Paragraphs p;
    for (std::size_t i = 0; i < kJuseiPeriods.size(); ++i) {
      const Paragraphs a = resolve(text_ids::juseiPeriod(kJuseiPeriods[i], *stars[i]));
      if (a.empty()) continue;
      p.push_back(std::string(periodName(i)) + "「" + *stars[i] + "」（エネルギー" + points(*stars[i]) + "点）" +
                  std::string(kLead) + first(a));
      appendRest(p, a);
    }
    if (!p.empty()) result.sections.push_back(section(2, std::move(p)));
  }

  {  // 才能・適職: the dominant phase, then the patterns
    const std::string& dominant = parts.suuriho.dominant;
    // Index of the dominant phase in kPhaseNames; a name not found falls back to 0, and that
    // phase's points are then reported.
    const int phase = [&] {
      for (int i = 0; i < 5; ++i)
        if (kPhaseNames[i] == dominant) return i;
      return 0;
    }();
    const Paragraphs s = resolve(text_ids::gogyo(dominant));
    Paragraphs p{"エネルギーの主成分は" + dominant + "性（" + std::to_string(parts.suuriho.byGogyo[phase]) +
                 "点／総量" + std::to_string(parts.suuriho.total) + "点）です。" + first(s)};
    appendRest(p, s);
    // With no patterns a shared stock sentence stands in; a pattern without its own text is
    // described from its name and description.
    if (parts.kakukyoku.empty()) {
      p.push_back(textTables().noKakukyoku);
    } else {
      for (const Kakukyoku& pattern : parts.kakukyoku) {
        const Paragraphs t = resolve(text_ids::kakukyoku(pattern.id));
        if (!t.empty()) p.insert(p.end(), t.begin(), t.end());
        else p.push_back("「" + pattern.name + "」が成立しています。" + pattern.description);
      }
    }
    result.sections.push_back(section(3, std::move(p)));
  }

  {  // 守護神: vault texts only; neither the dictionary nor the tone reaches them
    const TextTables& t = textTables();
    const auto text = [&](std::string_view key) {
      const std::string* found = t.shugoshin.find(key);
      return found ? *found : std::string();
    };
    const Shugoshin& g = parts.shugoshin;
    // The wording is chosen by the primary guardian's tenkan flag first, then its zokan flag, else
    // "none".
    const std::string_view key = g.detail.primary.tenkan ? "tenkan" : g.detail.primary.zokan ? "zokan" : "none";
    Paragraphs p{fillKan(text(key), g.primary)};
    if (g.presence.secondaryInMeishiki) p.push_back(fillKan(text("secondaryPresent"), g.secondary));
    std::string present;
    // Harmful stems flagged in either place are joined with ・, e.g. two targets give "A・B"; that
    // sentence is added only when the list is non-empty.
    for (const StemPresence& harmful : g.detail.imigami)
      if (harmful.tenkan || harmful.zokan) present += (present.empty() ? "" : "・") + harmful.target;
    if (!present.empty()) p.push_back(fillKan(text("imigamiPresent"), present));
    result.sections.push_back(section(4, std::move(p)));
  }

  {  // 宿命の天中殺: only with a text for the group
    const Tenchusatsu& v = parts.tenchusatsu;
    const Paragraphs n = resolve(text_ids::tenchusatsu(v.group));
    if (!n.empty()) {
      Paragraphs p{"天中殺グループ「" + v.group + "」" + std::string(kLead) + first(n)};
      appendRest(p, n);
      // The birth-year and birth-month notes are fixed text added only inside the group section,
      // so they are dropped whenever the group has no text.
      if (v.hasBirthYear)
        p.push_back("また、生まれ年の支が天中殺に当たる〈生年中殺〉を宿しています。親や家系との関わり方が人生の大きなテーマとなり、家の枠を越えて生きるほど本来の器が発揮される暗示です。");
      if (v.hasBirthMonth)
        p.push_back("生まれ月の支が天中殺に当たる〈生月中殺〉を宿しています。仕事や社会との関わり方に既成の型が当てはまりにくく、独自の道筋を切り開くことがそのまま開運につながる暗示です。");
      result.sections.push_back(section(5, std::move(p)));
    }
  }
  return result;
}

}  // namespace vespera
