// The three 総合診断 modules written from chart facts rather than chosen from variants.
#include <algorithm>

#include "vespera/builtin_prose.hpp"
#include "vespera/error.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/pillars.hpp"
#include "vespera/relation_strength.hpp"
#include "vespera/stars.hpp"
#include "vespera/symbols.hpp"
#include "vespera/terminology.hpp"

namespace vespera {
namespace {

// Tone::standard leaves the switch and returns the standard wording.
std::string_view worded(const ToneWording& wording, Tone tone) {
  switch (tone) {
    case Tone::assertive: return wording.assertive;
    case Tone::gentle: return wording.gentle;
    case Tone::standard: break;
  }
  return wording.standard;
}

// Every builder reads the chart through this function, so a context without meishiki raises
// EngineError instead of dereferencing null.
const Meishiki& chartOf(const FortuneContext& context) {
  if (!context.meishiki) throw EngineError("命式がありません");
  return *context.meishiki;
}

// Pillar of civil month m in year y: January still belongs to the previous solar year.
Pillar monthPillar(int year, int month) {
  // For example, month 1 of 2025 uses the stem of 2024's year pillar, and months 2 to 12 use
  // 2025's.
  const int yearStem = yearKanshiIndex(month >= 2 ? year : year - 1) % 10;
  return kanshiFromIndex(monthKanshiIndex(yearStem, monthShiOfMonth(month)));
}

// One month of the current year, with its strongest relation and that relation's weight from
// relationWeight, used to rank the months.
struct MonthMark {
  int month = 0;
  StrongestRelation relation;
  int weight = 0;
};

// True when any relation has the given kind and, if pillar is non-empty, lists that pillar; an
// empty pillar matches any pillar.
bool hasKind(const std::vector<GuestRelation>& relations, std::string_view kind, std::string_view pillar = {}) {
  return std::any_of(relations.begin(), relations.end(), [&](const GuestRelation& r) {
    return r.kind == kind &&
           (pillar.empty() || std::find(r.pillars.begin(), r.pillars.end(), pillar) != r.pillars.end());
  });
}

}  // namespace

FortuneText lifeBiorhythm(const FortuneContext& context, Tone tone) {
  const Meishiki& m = chartOf(context);
  const int energy = m.suuriho.total;
  // The early, middle and late subordinate stars, in that order.
  const std::string_view stars[] = {m.yosen.jusei.early, m.yosen.jusei.middle, m.yosen.jusei.late};
  int high = 0, low = 0;
  bool hasTenshou = false;
  // high and low are seeded from the first star. A star with 0 points is treated as unknown and
  // stops the module with an error.
  for (std::size_t i = 0; i < 3; ++i) {
    const int points = juseiEnergy(stars[i]);
    if (points == 0) throw EngineError("十二大従星が不明です");
    high = i == 0 ? points : std::max(high, points);
    low = i == 0 ? points : std::min(low, points);
    hasTenshou = hasTenshou || stars[i] == "天将星";
  }
  const int swing = high - low;
  // energy comes from suuriho.total, not from the sum of the three stars. For example, stars of 7,
  // 9 and 10 points with a total of 140 and no 天将星 count as delicate.
  const bool strong = hasTenshou || energy >= 150 || high >= 11;
  const std::string type = strong ? "身強（エネルギーの強い）" : "身弱（エネルギーの繊細な）";

  const std::string opening =
      hasTenshou ? "三大従星に最大の星「天将星」を擁するあなたは、十二大従星中で最も強烈なエネルギーの波を宿す" + type + "タイプです。"
                 : "あなたの三大従星のエネルギー総量は" + std::to_string(energy) + "点、波の振れ幅（最大" +
                       std::to_string(high) + "点〜最小" + std::to_string(low) + "点）は" + std::to_string(swing) +
                       "点で、" + type + "タイプの運気曲線を描きます。";
  // The swing is large from 6 points: high 12 and low 4 give 8, which selects the large-swing
  // wording.
  const std::string_view swingSentence =
      worded(swing >= 6 ? builder_prose::kLargeSwing : builder_prose::kSmallSwing, tone);
  const std::string_view advice =
      worded(strong ? builder_prose::kStrongAdvice : builder_prose::kDelicateAdvice, tone);

  return FortuneText{
      .label = "一生のバイオリズム（総エネルギー " + std::to_string(energy) + "点・" + type + "）",
      .paragraphs = {opening + std::string(swingSentence),
                     "大運は約10年ごとに季節を変え、この" + std::to_string(energy) +
                         "点のエネルギーが時期によって高く満ちたり、静かに引いたりを繰り返します。" + std::string(advice)},
  };
}

FortuneText keyPersons(const FortuneContext& context, Tone tone) {
  const Meishiki& m = chartOf(context);
  const std::string& primary = m.shugoshin.primary;
  // When the primary guardian does not name a stem, the whole module returns its fallback text.
  const auto primaryStem = stemIndexOf(primary);
  if (!primaryStem) return moduleFallback("keyPersons");
  const int dayStem = m.insen.pillars.day.kan;

  // The main star of the day stem against the guardian's stem selects the relation row, and a
  // missing row is an error.
  const std::string_view star = shuseiOf(dayStem, *primaryStem);
  const StarRelationRow* row = starRelationRow(star);
  if (!row) throw EngineError("主星の関係表がありません");
  // When the guardian is absent from the chart, the absent wording has {kan} replaced by the
  // guardian's name.
  const std::string presence = m.shugoshin.presence.primaryInMeishiki
                                   ? std::string(worded(builder_prose::kGuardianPresent, tone))
                                   : replaceAll(worded(builder_prose::kGuardianAbsent, tone), "{kan}", primary);

  const std::string& secondary = m.shugoshin.secondary;
  std::string second;
  // The secondary sentence is written only when secondary names a stem; otherwise the second
  // paragraph holds just the closing wording. The label still shows secondary either way.
  if (const auto secondaryStem = stemIndexOf(secondary)) {
    const std::string_view secondStar = shuseiOf(dayStem, *secondaryStem);
    const StarRelationRow* secondRow = starRelationRow(secondStar);
    if (!secondRow) throw EngineError("主星の関係表がありません");
    second = "第二守護神である【" + secondary + "】は、あなたにとって【" + std::string(secondStar) + "（" +
             std::string(secondRow->relation) + "）】を象徴します。第一守護神（" + primary + "＝" + std::string(star) +
             "）の力を、第二守護神（" + secondary + "＝" + std::string(secondStar) +
             "）の働きで補い活かすことで、二本の柱が完全に機能し、運勢が安定して大きく開いていきます。" +
             std::string(secondRow->advice);
  }

  return FortuneText{
      .label = "人生を導く重要人物（第一：" + primary + "＝" + std::string(star) + " / 第二：" + secondary + "）",
      .paragraphs = {"あなたの第一守護神は【" + primary + "】であり、これは宿命において【" + std::string(star) + "（" +
                         std::string(row->relation) + "）】を象徴します。" + std::string(row->advice) + presence,
                     second + std::string(worded(builder_prose::kKeyPersonsClosing, tone))},
  };
}

FortuneText majorTurningPoints(const FortuneContext& context, Tone tone) {
  const Meishiki& m = chartOf(context);
  const AgeDisplayMode mode = context.ageDisplayMode.value_or(AgeDisplayMode::manNenrei);
  // Ages are clamped at 0, and the civil birth year is taken from the chart's input date.
  const auto ageIn = [&](int year) {
    return std::max(0, displayAge(year, m.input.date.year, m.koyomi.setsunen, mode));
  };
  const auto text = [](int n) { return std::to_string(n); };
  const int year = context.today.year;
  const int currentMonth = context.today.month;

  // The months of this year whose pillar meets the chart most strongly.
  std::vector<MonthMark> found;
  // Each month of today's year is read against the chart, and months with no strongest relation
  // are skipped.
  for (int month = 1; month <= 12; ++month) {
    const auto relations = guestRelations(m.insen, monthPillar(year, month));
    if (const auto strongest = strongestRelation(relations))
      found.push_back({month, *strongest, relationWeight(strongest->name)});
  }
  // stable_sort keeps earlier months first among equal weights. For example, Mar 5, Jun 8, Sep 5
  // and Nov 5 keep Jun, Mar and Sep, which are then shown as Mar, Jun, Sep.
  std::stable_sort(found.begin(), found.end(), [](const MonthMark& a, const MonthMark& b) { return a.weight > b.weight; });
  if (found.size() > 3) found.resize(3);
  std::sort(found.begin(), found.end(), [](const MonthMark& a, const MonthMark& b) { return a.month < b.month; });

  Paragraphs paragraphs;
  std::string recent;
  if (!found.empty()) {
    paragraphs.push_back("まず直近の年間バイオリズムです。今年【" + text(year) + "年（" + text(ageIn(year)) +
                         "歳）】は、以下の月が運気の節目となります。");
    std::string months;
    for (const MonthMark& mark : found) {
      const std::string what = "「" + mark.relation.name + "」による『" + mark.relation.phenomenon + "』";
      // Each month is compared with today's month to choose the past, future or current sentence.
      if (mark.month < currentMonth)
        paragraphs.push_back("● " + text(mark.month) + "月頃：" + what + "の波をすでに通過し、その影響が土台として残っています。");
      else if (mark.month > currentMonth)
        paragraphs.push_back("● " + text(mark.month) + "月頃：ここからの未来として、" + what + "のサインが控えています。");
      else
        paragraphs.push_back("● " + text(mark.month) + "月頃（今まさにこの時期）：" + what + "の渦中にあります。");
      // The months are joined with "・" for the recent prefix of the label.
      months += (months.empty() ? "" : "・") + text(mark.month) + "月";
    }
    recent = "直近 " + text(year) + "年（" + months + "）／";
  } else {
    paragraphs.push_back(replaceAll(replaceAll(worded(builder_prose::kCalmYear, tone), "{year}", text(year)), "{age}",
                              text(ageIn(year))));
  }

  // Only the year, month and day pillars are checked for strikes.
  const auto natal = {m.insen.pillars.year, m.insen.pillars.month, m.insen.pillars.day};
  std::string label;
  // finish sets the label and appends the fact paragraph followed by the tone wording.
  const auto finish = [&](std::string pointLabel, std::string first, const ToneWording& wording) {
    label = std::move(pointLabel);
    paragraphs.push_back(std::move(first));
    paragraphs.push_back(std::string(worded(wording, tone)));
  };

  const FortuneRow* tenkokuYear = nullptr;
  const FortuneRow* taichuYear = nullptr;
  // Takes the first row in nenun order with 天剋地冲, and separately the first row with a 対冲 that
  // involves the day pillar.
  if (context.nenun)
    for (const FortuneRow& row : *context.nenun) {
      if (!tenkokuYear && hasKind(row.isohou, "天剋地冲")) tenkokuYear = &row;
      if (!taichuYear && hasKind(row.isohou, "対冲", "day")) taichuYear = &row;
    }
  const DaiunPeriod* tenkokuCycle = nullptr;
  if (context.daiun)
    for (const DaiunPeriod& period : context.daiun->periods)
      if (!tenkokuCycle && hasKind(period.isohou, "天剋地冲")) tenkokuCycle = &period;

  // Only one turning point is written, in priority order: a 天剋地冲 year, then a 天剋地冲 cycle, then a
  // cycle of 大運天中殺, then a day-branch 対冲 year, then the calm text.
  if (tenkokuYear) {
    const int t = tenkokuYear->at.year;
    std::string when = text(t) + "年（" + text(ageIn(t)) + "歳時）";
    // Names only the earliest month whose pillar both clashes by branch and conflicts by stem with
    // any of the three natal pillars.
    for (int month = 1; month <= 12; ++month) {
      const Pillar p = monthPillar(t, month);
      const bool strikes = std::any_of(natal.begin(), natal.end(), [&](const Pillar& n) {
        return isChu(p.shi, n.shi) && isKokuStems(p.kan, n.kan);
      });
      if (strikes) {
        when += "、特に" + text(month) + "月頃";
        break;
      }
    }
    finish("天剋地冲が" + text(t) + "年に巡る",
           "そして人生最大級のターニングポイントとして、天地ともに激しく揺さぶられる「天剋地冲」の時期が【" + when +
               "】に巡ってきます。住む場所・仕事・人間関係といった環境が根本から組み替わる、終わりと始まりが凝縮した劇的な季節です。",
           builder_prose::kTenkokuYear);
  } else if (tenkokuCycle) {
    // The cycle's start year is setsunen plus the cycle's start age.
    const int t = m.koyomi.setsunen + tenkokuCycle->startAge;
    finish("天剋地冲の大運が" + text(ageIn(t)) + "歳から",
           "そして人生最大級の変革期として、天地ともに激しく揺さぶられる「天剋地冲」の大運が【" + text(t) + "年（" +
               text(ageIn(t)) + "歳）頃】から約10年にわたって巡ってきます。人生の土台が大きく組み替わる、生涯で最も劇的な季節です。",
           builder_prose::kTenkokuDaiun);
  } else if (context.daiun && !context.daiun->tenchusatsuPeriodIndices.empty()) {
    // Uses the first listed period; when its index is out of range, ritsuun serves as the start
    // age.
    const auto index = static_cast<std::size_t>(context.daiun->tenchusatsuPeriodIndices.front());
    const int startAge = index < context.daiun->periods.size() ? context.daiun->periods[index].startAge
                                                                : context.daiun->ritsuun;
    const int t = m.koyomi.setsunen + startAge;
    finish("大運天中殺が" + text(ageIn(t)) + "歳から",
           "また、気の流れが大きく変わる「大運天中殺」の時期が【" + text(t) + "年（" + text(ageIn(t)) +
               "歳）頃】から約10年巡ってきます。現状維持と内省、足場の再構築に適した、人生の大切な踊り場です。",
           builder_prose::kDaiunTenchusatsu);
  } else if (taichuYear) {
    const int t = taichuYear->at.year;
    finish("配偶者宮の対冲が" + text(t) + "年",
           "また、人生の核（日支・配偶者宮）が正面からぶつかる「対冲」の時期が【" + text(t) + "年（" + text(ageIn(t)) +
               "歳時）】に巡ってきます。価値観や生活環境が大きく揺れ動きやすく、見直しと再出発の節目となります。",
           builder_prose::kDayBranchTaichu);
  } else {
    label = "穏やかな変遷";
    // The tone overlay is preferred over the module's "none" variant, and it is an error when
    // neither exists.
    const Paragraphs* overlay = moduleToneOverlay(tone, "majorTurningPoints:none");
    const FortuneText* calm = moduleVariant("majorTurningPoints", "none");
    if (!overlay && !calm) throw EngineError("重大転機の「none」の文章がありません");
    const Paragraphs& closing = overlay ? *overlay : calm->paragraphs;
    paragraphs.insert(paragraphs.end(), closing.begin(), closing.end());
  }

  // recent is empty when no month was found, so the label then holds only the turning point.
  return FortuneText{.label = "重大転機：" + recent + label, .paragraphs = std::move(paragraphs)};
}

}  // namespace vespera
