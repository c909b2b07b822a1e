// The three 総合診断 modules written from chart facts rather than chosen from variants. Each is a
// search of the chart that returns a small struct, then a wording step that turns it into text; a
// search that finds the chart incomplete gives the module's fallback text.
#include <algorithm>
#include <optional>

#include "vespera/builtin_prose.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/pillars.hpp"
#include "vespera/relation_strength.hpp"
#include "vespera/stars.hpp"
#include "vespera/symbols.hpp"
#include "vespera/terminology.hpp"

namespace vespera {
namespace {

std::string_view worded(const ToneWording& wording, Tone tone) {
  switch (tone) {
    case Tone::assertive: return wording.assertive;
    case Tone::gentle: return wording.gentle;
    case Tone::standard: break;
  }
  return wording.standard;
}

std::string text(int n) { return std::to_string(n); }

// --- 一生のバイオリズム -------------------------------------------------------------------

// A 数理法 total of at least this reads as 身強 whatever the three stars are.
constexpr int kStrongTotalEnergy = 150;
// 天禄星 (11) and 天将星 (12), the two strongest of the twelve: one of them among the three
// stars makes the life 身強 by itself.
constexpr int kStrongStarPoints = 11;
// About half the widest gap two stars can have (12 − 1): from here on the life reads as clear
// peaks and valleys rather than a steady line.
constexpr int kLargeSwingPoints = 6;

struct Biorhythm {
  int energy = 0;  // the 数理法 total
  int high = 0;    // points of the strongest of the early, middle and late stars, [1, 12]
  int low = 0;     // points of the weakest, [1, 12]
  bool hasTenshou = false;

  int swing() const { return high - low; }
  bool strong() const { return hasTenshou || energy >= kStrongTotalEnergy || high >= kStrongStarPoints; }
};

// Nothing when one of the three stars is not a 十二大従星.
std::optional<Biorhythm> findBiorhythm(const Meishiki& m) {
  const std::string_view stars[] = {m.yosen.jusei.early, m.yosen.jusei.middle, m.yosen.jusei.late};
  Biorhythm found{.energy = m.suuriho.total, .high = 0, .low = 0, .hasTenshou = false};
  for (std::size_t i = 0; i < 3; ++i) {
    const int points = juseiEnergy(stars[i]);
    if (points == 0) return std::nullopt;
    found.high = i == 0 ? points : std::max(found.high, points);
    found.low = i == 0 ? points : std::min(found.low, points);
    found.hasTenshou = found.hasTenshou || stars[i] == "天将星";
  }
  return found;
}

FortuneText wordBiorhythm(const Biorhythm& b, Tone tone) {
  const std::string type = b.strong() ? "身強（エネルギーの強い）" : "身弱（エネルギーの繊細な）";
  const std::string opening =
      b.hasTenshou ? "三大従星に最大の星「天将星」を擁するあなたは、十二大従星中で最も強烈なエネルギーの波を宿す" + type + "タイプです。"
                   : "あなたの三大従星のエネルギー総量は" + text(b.energy) + "点、波の振れ幅（最大" + text(b.high) +
                         "点〜最小" + text(b.low) + "点）は" + text(b.swing()) + "点で、" + type + "タイプの運気曲線を描きます。";
  const std::string_view swingSentence =
      worded(b.swing() >= kLargeSwingPoints ? builder_prose::kLargeSwing : builder_prose::kSmallSwing, tone);
  const std::string_view advice = worded(b.strong() ? builder_prose::kStrongAdvice : builder_prose::kDelicateAdvice, tone);
  return FortuneText{
      .label = "一生のバイオリズム（総エネルギー " + text(b.energy) + "点・" + type + "）",
      .paragraphs = {opening + std::string(swingSentence),
                     "大運は約10年ごとに季節を変え、この" + text(b.energy) +
                         "点のエネルギーが時期によって高く満ちたり、静かに引いたりを繰り返します。" + std::string(advice)},
  };
}

// --- 人生を導く重要人物 ---------------------------------------------------------------------

// A guardian stem seen from the day stem: the main star it stands for and that star's row.
struct GuardianStar {
  std::string stem;
  std::string_view star;
  const StarRelationRow* row = nullptr;  // never null in a found GuardianStar
};

struct KeyPersons {
  GuardianStar primary;
  std::optional<GuardianStar> secondary;  // when the second guardian is a stem
  std::string secondaryName;              // as the chart gives it, shown even when it is no stem
  bool primaryInChart = false;
};

std::optional<GuardianStar> guardianStar(int dayStem, const std::string& stem) {
  const auto index = stemIndexOf(stem);
  if (!index) return std::nullopt;
  const std::string_view star = shuseiOf(dayStem, *index);
  const StarRelationRow* row = starRelationRow(star);
  if (!row) return std::nullopt;
  return GuardianStar{.stem = stem, .star = star, .row = row};
}

// Nothing when the primary guardian is no stem, or a guardian's star has no relation row.
std::optional<KeyPersons> findKeyPersons(const Meishiki& m) {
  const int dayStem = m.insen.pillars.day.kan;
  KeyPersons found{.primary = {}, .secondary = std::nullopt, .secondaryName = m.shugoshin.secondary,
                   .primaryInChart = m.shugoshin.presence.primaryInMeishiki};
  const auto primary = guardianStar(dayStem, m.shugoshin.primary);
  if (!primary) return std::nullopt;
  found.primary = *primary;
  if (stemIndexOf(found.secondaryName)) {
    found.secondary = guardianStar(dayStem, found.secondaryName);
    if (!found.secondary) return std::nullopt;
  }
  return found;
}

FortuneText wordKeyPersons(const KeyPersons& k, Tone tone) {
  const GuardianStar& first = k.primary;
  const std::string star(first.star);
  const std::string presence = k.primaryInChart
                                   ? std::string(worded(builder_prose::kGuardianPresent, tone))
                                   : replaceAll(worded(builder_prose::kGuardianAbsent, tone), "{kan}", first.stem);
  std::string second;
  if (const auto& s = k.secondary) {
    const std::string secondStar(s->star);
    second = "第二守護神である【" + s->stem + "】は、あなたにとって【" + secondStar + "（" + std::string(s->row->relation) +
             "）】を象徴します。第一守護神（" + first.stem + "＝" + star + "）の力を、第二守護神（" + s->stem + "＝" +
             secondStar + "）の働きで補い活かすことで、二本の柱が完全に機能し、運勢が安定して大きく開いていきます。" +
             std::string(s->row->advice);
  }
  return FortuneText{
      .label = "人生を導く重要人物（第一：" + first.stem + "＝" + star + " / 第二：" + k.secondaryName + "）",
      .paragraphs = {"あなたの第一守護神は【" + first.stem + "】であり、これは宿命において【" + star + "（" +
                         std::string(first.row->relation) + "）】を象徴します。" + std::string(first.row->advice) + presence,
                     second + std::string(worded(builder_prose::kKeyPersonsClosing, tone))},
  };
}

// --- 重大転機 --------------------------------------------------------------------------------

// The months of this year named as its turning points: enough to mark the year's rhythm
// without listing every month that touches the chart.
constexpr std::size_t kMarkedMonths = 3;

// Pillar of civil month m in year y: January still belongs to the previous solar year.
Pillar monthPillar(int year, int month) {
  const int yearStem = yearKanshiIndex(month >= 2 ? year : year - 1) % 10;
  return kanshiFromIndex(monthKanshiIndex(yearStem, monthShiOfMonth(month)));
}

bool hasKind(const std::vector<GuestRelation>& relations, std::string_view kind, std::string_view pillar = {}) {
  return std::any_of(relations.begin(), relations.end(), [&](const GuestRelation& r) {
    return r.kind == kind &&
           (pillar.empty() || std::find(r.pillars.begin(), r.pillars.end(), pillar) != r.pillars.end());
  });
}

struct MonthMark {
  int month = 0;  // [1, 12]
  StrongestRelation relation;
  int weight = 0;
};

// The great turning point, by the first rule that applies, in this order.
enum class TurningRule { tenkokuYear, tenkokuCycle, daiunTenchusatsu, dayBranchTaichu, none };

struct TurningPoints {
  int year = 0;                  // the current year, whose months are scanned
  std::vector<MonthMark> marks;  // at most kMarkedMonths, in month order
  TurningRule rule = TurningRule::none;
  int pointYear = 0;                      // the civil year the turning point begins (not for none)
  std::optional<int> strikeMonth;         // tenkokuYear: the first month that strikes a natal pillar
};

// The months of `year` whose pillar meets the chart most strongly, in month order.
std::vector<MonthMark> strongestMonths(const Meishiki& m, int year) {
  std::vector<MonthMark> found;
  for (int month = 1; month <= 12; ++month) {
    const auto relations = guestRelations(m.insen, monthPillar(year, month));
    if (const auto strongest = strongestRelation(relations))
      found.push_back({month, *strongest, relationWeight(strongest->name)});
  }
  std::stable_sort(found.begin(), found.end(), [](const MonthMark& a, const MonthMark& b) { return a.weight > b.weight; });
  if (found.size() > kMarkedMonths) found.resize(kMarkedMonths);
  std::sort(found.begin(), found.end(), [](const MonthMark& a, const MonthMark& b) { return a.month < b.month; });
  return found;
}

// First month of `year` whose stem strikes and branch clashes one of the natal pillars.
std::optional<int> tenkokuMonth(const Meishiki& m, int year) {
  const auto natal = {m.insen.pillars.year, m.insen.pillars.month, m.insen.pillars.day};
  for (int month = 1; month <= 12; ++month) {
    const Pillar p = monthPillar(year, month);
    if (std::any_of(natal.begin(), natal.end(),
                    [&](const Pillar& n) { return isChu(p.shi, n.shi) && isKokuStems(p.kan, n.kan); }))
      return month;
  }
  return std::nullopt;
}

TurningPoints findTurningPoints(const Meishiki& m, const FortuneContext& context) {
  TurningPoints found{.year = context.today.year, .marks = strongestMonths(m, context.today.year),
                      .rule = TurningRule::none, .pointYear = 0, .strikeMonth = std::nullopt};
  const FortuneRow* tenkokuYear = nullptr;
  const FortuneRow* taichuYear = nullptr;
  if (context.nenun)
    for (const FortuneRow& row : *context.nenun) {
      if (!tenkokuYear && hasKind(row.isohou, "天剋地冲")) tenkokuYear = &row;
      if (!taichuYear && hasKind(row.isohou, "対冲", "day")) taichuYear = &row;
    }
  const DaiunPeriod* tenkokuCycle = nullptr;
  if (context.daiun)
    for (const DaiunPeriod& period : context.daiun->periods)
      if (!tenkokuCycle && hasKind(period.isohou, "天剋地冲")) tenkokuCycle = &period;

  if (tenkokuYear) {
    found.rule = TurningRule::tenkokuYear;
    found.pointYear = tenkokuYear->at.year;
    found.strikeMonth = tenkokuMonth(m, found.pointYear);
  } else if (tenkokuCycle) {
    found.rule = TurningRule::tenkokuCycle;
    found.pointYear = m.koyomi.setsunen + tenkokuCycle->startAge;
  } else if (context.daiun && !context.daiun->tenchusatsuPeriodIndices.empty()) {
    const auto index = static_cast<std::size_t>(context.daiun->tenchusatsuPeriodIndices.front());
    const int startAge = index < context.daiun->periods.size() ? context.daiun->periods[index].startAge
                                                                : context.daiun->ritsuun;
    found.rule = TurningRule::daiunTenchusatsu;
    found.pointYear = m.koyomi.setsunen + startAge;
  } else if (taichuYear) {
    found.rule = TurningRule::dayBranchTaichu;
    found.pointYear = taichuYear->at.year;
  }
  return found;
}

// The opening paragraphs about this year's marked months, each worded by whether it has passed,
// is now or is still to come; returns the label's "直近 …／" part (empty for a calm year).
std::string wordMarkedMonths(const TurningPoints& t, int currentMonth, int ageThisYear, Tone tone,
                             Paragraphs& paragraphs) {
  if (t.marks.empty()) {
    paragraphs.push_back(replaceAll(replaceAll(worded(builder_prose::kCalmYear, tone), "{year}", text(t.year)), "{age}",
                                    text(ageThisYear)));
    return {};
  }
  paragraphs.push_back("まず直近の年間バイオリズムです。今年【" + text(t.year) + "年（" + text(ageThisYear) +
                       "歳）】は、以下の月が運気の節目となります。");
  std::string months;
  for (const MonthMark& mark : t.marks) {
    const std::string what = "「" + mark.relation.name + "」による『" + mark.relation.phenomenon + "』";
    if (mark.month < currentMonth)
      paragraphs.push_back("● " + text(mark.month) + "月頃：" + what + "の波をすでに通過し、その影響が土台として残っています。");
    else if (mark.month > currentMonth)
      paragraphs.push_back("● " + text(mark.month) + "月頃：ここからの未来として、" + what + "のサインが控えています。");
    else
      paragraphs.push_back("● " + text(mark.month) + "月頃（今まさにこの時期）：" + what + "の渦中にあります。");
    months += (months.empty() ? "" : "・") + text(mark.month) + "月";
  }
  return "直近 " + text(t.year) + "年（" + months + "）／";
}

// Nothing when no turning point was found and the texts lack the calm closing.
std::optional<FortuneText> wordTurningPoints(const TurningPoints& t, const Meishiki& m, const FortuneContext& context,
                                             Tone tone) {
  const AgeDisplayMode mode = context.ageDisplayMode.value_or(AgeDisplayMode::manNenrei);
  const auto ageIn = [&](int year) {
    return std::max(0, displayAge(year, m.input.date.year, m.koyomi.setsunen, mode));
  };
  Paragraphs paragraphs;
  const std::string recent = wordMarkedMonths(t, context.today.month, ageIn(t.year), tone, paragraphs);

  const int y = t.pointYear;
  std::string label;
  const auto finish = [&](std::string pointLabel, std::string first, const ToneWording& wording) {
    label = std::move(pointLabel);
    paragraphs.push_back(std::move(first));
    paragraphs.push_back(std::string(worded(wording, tone)));
  };
  switch (t.rule) {
    case TurningRule::tenkokuYear: {
      std::string when = text(y) + "年（" + text(ageIn(y)) + "歳時）";
      if (t.strikeMonth) when += "、特に" + text(*t.strikeMonth) + "月頃";
      finish("天剋地冲が" + text(y) + "年に巡る",
             "そして人生最大級のターニングポイントとして、天地ともに激しく揺さぶられる「天剋地冲」の時期が【" + when +
                 "】に巡ってきます。住む場所・仕事・人間関係といった環境が根本から組み替わる、終わりと始まりが凝縮した劇的な季節です。",
             builder_prose::kTenkokuYear);
      break;
    }
    case TurningRule::tenkokuCycle:
      finish("天剋地冲の大運が" + text(ageIn(y)) + "歳から",
             "そして人生最大級の変革期として、天地ともに激しく揺さぶられる「天剋地冲」の大運が【" + text(y) + "年（" +
                 text(ageIn(y)) + "歳）頃】から約10年にわたって巡ってきます。人生の土台が大きく組み替わる、生涯で最も劇的な季節です。",
             builder_prose::kTenkokuDaiun);
      break;
    case TurningRule::daiunTenchusatsu:
      finish("大運天中殺が" + text(ageIn(y)) + "歳から",
             "また、気の流れが大きく変わる「大運天中殺」の時期が【" + text(y) + "年（" + text(ageIn(y)) +
                 "歳）頃】から約10年巡ってきます。現状維持と内省、足場の再構築に適した、人生の大切な踊り場です。",
             builder_prose::kDaiunTenchusatsu);
      break;
    case TurningRule::dayBranchTaichu:
      finish("配偶者宮の対冲が" + text(y) + "年",
             "また、人生の核（日支・配偶者宮）が正面からぶつかる「対冲」の時期が【" + text(y) + "年（" + text(ageIn(y)) +
                 "歳時）】に巡ってきます。価値観や生活環境が大きく揺れ動きやすく、見直しと再出発の節目となります。",
             builder_prose::kDayBranchTaichu);
      break;
    case TurningRule::none: {
      label = "穏やかな変遷";
      const Paragraphs* overlay = moduleToneOverlay(tone, "majorTurningPoints:none");
      const FortuneText* calm = moduleVariant("majorTurningPoints", "none");
      if (!overlay && !calm) return std::nullopt;
      const Paragraphs& closing = overlay ? *overlay : calm->paragraphs;
      paragraphs.insert(paragraphs.end(), closing.begin(), closing.end());
      break;
    }
  }
  return FortuneText{.label = "重大転機：" + recent + label, .paragraphs = std::move(paragraphs)};
}

}  // namespace

FortuneText lifeBiorhythm(const FortuneContext& context, Tone tone) {
  const auto found = context.meishiki ? findBiorhythm(*context.meishiki) : std::nullopt;
  return found ? wordBiorhythm(*found, tone) : moduleFallback("lifeBiorhythm");
}

FortuneText keyPersons(const FortuneContext& context, Tone tone) {
  const auto found = context.meishiki ? findKeyPersons(*context.meishiki) : std::nullopt;
  return found ? wordKeyPersons(*found, tone) : moduleFallback("keyPersons");
}

FortuneText majorTurningPoints(const FortuneContext& context, Tone tone) {
  if (!context.meishiki) return moduleFallback("majorTurningPoints");
  const auto worded = wordTurningPoints(findTurningPoints(*context.meishiki, context), *context.meishiki, context, tone);
  return worded ? *worded : moduleFallback("majorTurningPoints");
}

}  // namespace vespera
