/*
 * Checks the built-in prose lookups: day readings by relation kind and branch, quiet-day texts by
 * phase, star relation rows, relation phenomenon phrases and the tone wordings. The tests pin the
 * shape of each text rather than its full wording: the expected opening, the closing 。, the set of
 * {…} placeholders, and that no two texts repeat. The wording can change freely as long as those
 * rules still hold. The endsWith and placeholders helpers do the string checks for every test
 * below.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "vespera/builtin_prose.hpp"

namespace vespera {
namespace {

// The size comparison runs first, so substr is never given a start position past the end of s.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The {…} names a builder fills in.
std::multiset<std::string> placeholders(std::string_view s) {
  std::multiset<std::string> found;
  // Each search starts one past the last '{'. Names are stored with their braces, for example
  // "{year}", and the multiset keeps repeats, so a text that uses a name twice does not match a
  // list that needs it once.
  for (std::size_t open = s.find('{'); open != std::string_view::npos; open = s.find('{', open + 1)) {
    const std::size_t close = s.find('}', open);
    // An unclosed '{' ends the scan, and nothing after it is collected.
    if (close == std::string_view::npos) break;
    found.emplace(s.substr(open, close - open + 1));
  }
  return found;
}

// Each kind is read for the year, month and day branch. Every text must start with the kind's
// opening, then the branch's domain, then 。, and must carry further advice after that.
TEST(DayReading, EveryTextOpensWithItsKindAndDomainThenAdvises) {
  struct Row { const char* kind; const char* opening; const char* year; const char* month; const char* day; };
  const Row rows[] = {
      {"天剋地冲", "天地とも激突する大変動が", "仕事・対外面を直撃", "住まい・家族の足場を直撃", "自分自身・パートナーを直撃"},
      {"対冲", "正面衝突の暗示が", "仕事面に", "家庭・足場に", "自分・パートナーに"},
      {"刑", "摩擦の気が", "仕事・対外面に", "家庭・足場に", "自分・パートナーに"},
      {"害", "すれ違いの気が", "仕事面に", "家庭・足場に", "自分・パートナーに"},
      {"破", "崩れの気が", "仕事面に", "家庭・足場に", "自分・パートナーに"},
      {"大半会", "最上級の追い風が", "仕事面に", "家庭・足場に", "自分・パートナーに"},
      {"三合会局", "収穫の気が", "仕事面に", "家庭・足場に", "自分・パートナーに"},
      {"支合", "縁結びの気が", "仕事面に", "家庭・足場に", "自分・パートナーに"},
      {"半会", "小さな追い風が", "仕事面に", "家庭・足場に", "自分・パートナーに"},
      {"律音", "原点回帰の気が", "仕事面に", "家庭・足場に", "自分自身に"},
      {"納音", "沈潜の気が", "仕事面に", "家庭・足場に", "自分自身に"},
  };
  std::set<std::string_view> seen;
  for (const Row& r : rows) {
    // The domain depends on the branch. For 律音 and 納音 the 日支 domain is 自分自身に instead of 自分・パートナーに,
    // and 天剋地冲 has its own wording for all three branches.
    const std::pair<const char*, const char*> branches[] = {{"年支", r.year}, {"月支", r.month}, {"日支", r.day}};
    for (const auto& [branch, domain] : branches) {
      const auto text = dayReading(r.kind, branch);
      ASSERT_TRUE(text.has_value()) << r.kind << branch;
      const std::string head = std::string(r.opening) + domain + "。";
      EXPECT_TRUE(text->starts_with(head)) << r.kind << branch << ": " << *text;
      EXPECT_GT(text->size(), head.size() + 12) << r.kind << branch;  // advice must follow
      EXPECT_TRUE(endsWith(*text, "。")) << r.kind << branch;
      // seen is shared across all kinds and branches, so the test fails if any two combinations
      // produce the same text.
      EXPECT_TRUE(seen.insert(*text).second) << "duplicate text for " << r.kind << branch;
    }
  }
  // Kinds with no reading and an empty kind return no value. A branch outside the three, such as
  // 時支, also returns none, even for a kind that has readings.
  for (const char* kind : {"方三位", "干合", ""}) EXPECT_FALSE(dayReading(kind, "年支").has_value()) << kind;
  EXPECT_FALSE(dayReading("天剋地冲", "時支").has_value());
}

// Phases 0 to 4 must name 木, 火, 土, 金 and 水 in that index order, and none may fall back. Any index
// outside 0 to 4, such as -1 or 5, returns kQuietDayFallback.
TEST(QuietDay, EachPhaseNamesItsOwnQiAndOutOfRangeFallsBack) {
  const char* qi[] = {"木の気", "火の気", "土の気", "金の気", "水の気"};
  for (int phase = 0; phase < 5; ++phase) {
    EXPECT_NE(quietDayText(phase).find(qi[phase]), std::string_view::npos) << phase;
    EXPECT_NE(quietDayText(phase), kQuietDayFallback);
  }
  EXPECT_EQ(quietDayText(-1), kQuietDayFallback);
  EXPECT_EQ(quietDayText(5), kQuietDayFallback);
}

// The relation text must hold a ・ and have no closing 。, while the advice must end with one. Both
// must be unique across the ten stars. A name missing 星, an unknown star and an empty name all
// return nullptr.
TEST(StarRelation, EveryMainStarHasItsOwnRowAndOthersHaveNone) {
  std::set<std::string_view> relations, advice;
  for (const char* star : {"貫索星", "石門星", "鳳閣星", "調舒星", "禄存星", "司禄星", "車騎星", "牽牛星", "龍高星", "玉堂星"}) {
    const StarRelationRow* row = starRelationRow(star);
    ASSERT_NE(row, nullptr) << star;
    EXPECT_NE(row->relation.find("・"), std::string_view::npos) << star;
    EXPECT_FALSE(endsWith(row->relation, "。")) << star;  // quoted inside （）in the reading
    EXPECT_TRUE(endsWith(row->advice, "。")) << star;
    EXPECT_TRUE(relations.insert(row->relation).second) << star;
    EXPECT_TRUE(advice.insert(row->advice).second) << star;
  }
  for (const char* other : {"天報星", "貫索", ""}) EXPECT_EQ(starRelationRow(other), nullptr) << other;
}

// 半会 sets the two shared phrases: one for 日支 and one for the other branches. Every non-clash kind,
// and an unknown kind, must return exactly those two phrases.
TEST(RelationPhenomenon, ClashesVaryByBranchAndEverythingElseShares) {
  const std::string_view sharedDay = relationPhenomenon("半会", "日支");
  const std::string_view sharedRest = relationPhenomenon("半会", "年支");
  EXPECT_NE(sharedDay, sharedRest);
  for (const char* kind : {"大半会", "支合", "三合会局", "律音", "納音", "方三位", "干合", "未知"}) {
    EXPECT_EQ(relationPhenomenon(kind, "日支"), sharedDay) << kind;
    EXPECT_EQ(relationPhenomenon(kind, "年支"), sharedRest) << kind;
    EXPECT_EQ(relationPhenomenon(kind, "月支"), sharedRest) << kind;
  }
  // Seeding the set with the shared phrases makes every clash phrase differ from them as well as
  // from each other. That is five kinds by three branches, fifteen phrases in all.
  std::set<std::string_view> seen{sharedDay, sharedRest};
  for (const char* kind : {"天剋地冲", "対冲", "刑", "害", "破"}) {
    for (const char* branch : {"年支", "月支", "日支"}) {
      const std::string_view phrase = relationPhenomenon(kind, branch);
      EXPECT_FALSE(phrase.empty()) << kind << branch;
      EXPECT_FALSE(endsWith(phrase, "。")) << kind << branch;  // shown inside 『』 mid-sentence
      EXPECT_TRUE(seen.insert(phrase).second) << kind << branch;
    }
  }
  EXPECT_FALSE(endsWith(sharedDay, "。"));
  EXPECT_FALSE(endsWith(sharedRest, "。"));
}

// Each wording has standard, assertive and gentle forms. All three must use exactly the
// placeholders in needed and end in 。, and every form must be unique across all twelve wordings.
TEST(ToneWording, ThreeDistinctWordingsKeepTheSameFacts) {
  using namespace builder_prose;
  struct Case { const char* name; const ToneWording* w; std::multiset<std::string> needed; };
  const Case cases[] = {
      {"LargeSwing", &kLargeSwing, {}},          {"SmallSwing", &kSmallSwing, {}},
      {"StrongAdvice", &kStrongAdvice, {}},      {"DelicateAdvice", &kDelicateAdvice, {}},
      {"GuardianPresent", &kGuardianPresent, {}}, {"GuardianAbsent", &kGuardianAbsent, {"{kan}"}},
      {"KeyPersonsClosing", &kKeyPersonsClosing, {}}, {"CalmYear", &kCalmYear, {"{year}", "{age}"}},
      {"TenkokuYear", &kTenkokuYear, {}},        {"TenkokuDaiun", &kTenkokuDaiun, {}},
      {"DaiunTenchusatsu", &kDaiunTenchusatsu, {}}, {"DayBranchTaichu", &kDayBranchTaichu, {}},
  };
  std::set<std::string_view> seen;
  for (const Case& c : cases) {
    EXPECT_EQ(placeholders(c.w->standard), c.needed) << c.name;
    for (std::string_view text : {c.w->standard, c.w->assertive, c.w->gentle}) {
      EXPECT_EQ(placeholders(text), c.needed) << c.name << ": " << text;
      EXPECT_TRUE(endsWith(text, "。")) << c.name << ": " << text;
      EXPECT_TRUE(seen.insert(text).second) << c.name << " repeats: " << text;
    }
  }
}

}  // namespace
}  // namespace vespera
