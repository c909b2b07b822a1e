/*
 * Tests a chart against a fixed list of five named patterns and returns each one that holds, in
 * list order, with its id, name, type and description copied out. Each rule is a plain function
 * over the insen, yosen and suuriho results. Two rules read the energy share of one phase relative
 * to the day stem, and three read the phase flow between neighbouring yosen stars.
 */
#include "vespera/kakukyoku.hpp"

#include <array>
#include <functional>

#include "vespera/meishiki.hpp"
#include "vespera/suuriho.hpp"
#include "vespera/symbols.hpp"
#include "vespera/yosen.hpp"

namespace vespera {
namespace {

// Phase indexes as mainStarPhase and the suuriho totals use them; flowsInto counts b after a when
// b's phase is a's plus one mod 5, e.g. 4 then 0.
constexpr int kWood = 0, kFire = 1, kMetal = 3, kWater = 4;

struct Rule {
  std::string_view id;
  std::string_view name;
  std::string_view type;
  std::string_view description;
  // A captureless lambda converts to this function pointer, which lets the rule table be
  // constexpr.
  bool (*holds)(const Insen&, const Yosen&, const Suuriho&);
};

// E.g. 10 of 20 points holds while 9 of 19 does not, and a zero total never holds.
bool halfOrMore(const Suuriho& s, int phase) {
  // Exactly one half counts; compared in integers to avoid rounding.
  return s.total > 0 && 2 * s.byGogyo[phase] >= s.total;
}

// False when either star has no phase.
bool flowsInto(std::string_view a, std::string_view b) {
  const auto pa = mainStarPhase(a), pb = mainStarPhase(b);
  return pa && pb && *pb == (*pa + 1) % 5;
}

// The line may run either way but must end on wood: x to y to z with z wood, or z to y to x with x
// wood.
bool lineFlowsToWood(std::string_view x, std::string_view y, std::string_view z) {
  return (flowsInto(x, y) && flowsInto(y, z) && mainStarPhase(z) == kWood) ||
         (flowsInto(z, y) && flowsInto(y, x) && mainStarPhase(x) == kWood);
}

bool pairOfPhases(std::string_view a, std::string_view b, int p, int q) {
  const auto pa = mainStarPhase(a), pb = mainStarPhase(b);
  return (pa == p && pb == q) || (pa == q && pb == p);
}

// Only north–centre and centre–south are compared; north and south are not compared directly.
bool verticalNeighbours(const Yosen& y, int p, int q) {
  return pairOfPhases(y.stars.north, y.stars.center, p, q) ||
         pairOfPhases(y.stars.center, y.stars.south, p, q);
}

constexpr std::array<Rule, 5> kRules{{
    {"jusei-kaku", "従生格", "kaku",
     "日干を生じる印性の気が命式エネルギーの過半を占め、その流れに従って生かされる格。学問・継承・育成の世界で大成しやすいとされる。",
     [](const Insen& i, const Yosen&, const Suuriho& s) {
       return halfOrMore(s, phaseGenerating(kStemPhase[i.pillars.day.kan]));
     }},
    {"juzai-kaku", "従財格", "kaku",
     "日干が剋す財性の気が命式エネルギーの過半を占め、財の流れに従う格。現実処理・蓄財・実業の世界で大成しやすいとされる。",
     [](const Insen& i, const Yosen&, const Suuriho& s) {
       return halfOrMore(s, phaseControlledBy(kStemPhase[i.pillars.day.kan]));
     }},
    {"houjun-kyoku", "芳順局", "kyoku",
     "陽占の縦線（頭・胸・腹）または横線（左手・胸・右手）の3星の五行が相生で流れ、その終着点が木性の星（貫索星・石門星）に納まる局。気が順流して木に結実する貴局とされる。",
     [](const Insen&, const Yosen& y, const Suuriho&) {
       return lineFlowsToWood(y.stars.north, y.stars.center, y.stars.south) ||
              lineFlowsToWood(y.stars.east, y.stars.center, y.stars.west);
     }},
    {"suigyaku-kyoku", "推逆局", "kyoku",
     "陽占の縦線（頭・胸・腹）で、隣り合う2星が水性の星（龍高・玉堂）と火性の星（鳳閣・調舒）の組み合わせとなり、水剋火の激突が起きている局。",
     [](const Insen&, const Yosen& y, const Suuriho&) { return verticalNeighbours(y, kWater, kFire); }},
    {"suitaku-kyoku", "推拓局", "kyoku",
     "陽占の縦線（頭・胸・腹）で、隣り合う2星が木性の星（貫索・石門）と金性の星（車騎・牽牛）の組み合わせとなり、金剋木の激突が起きている局。",
     [](const Insen&, const Yosen& y, const Suuriho&) { return verticalNeighbours(y, kWood, kMetal); }},
}};

}  // namespace

std::vector<Kakukyoku> evaluateKakukyoku(const Insen& insen, const Yosen& yosen, const Suuriho& suuriho) {
  std::vector<Kakukyoku> held;
  for (const Rule& rule : kRules)
    if (rule.holds(insen, yosen, suuriho))
      held.push_back({.id = std::string(rule.id), .name = std::string(rule.name),
                      .type = std::string(rule.type), .description = std::string(rule.description)});
  return held;
}

}  // namespace vespera
