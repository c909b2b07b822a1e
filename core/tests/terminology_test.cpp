/*
 * Checks the terminology layer. The term list holds 17 terms, then 10 main stars, then 12
 * subordinate stars. Labels come from trimmed overrides or defaults. Replacement pairs swap
 * default names in text for override labels, and replaceTerms applies them.
 */
#include <gtest/gtest.h>

#include "vespera/terminology.hpp"

namespace vespera {
namespace {

TEST(TermDefinitions, TermsThenMainStarsThenSubordinateStars) {
  const auto& terms = termDefinitions();
  // 17 + 10 + 12 = 39 entries, so index 17 is the first main star and index 27 the first
  // subordinate star.
  ASSERT_EQ(terms.size(), 17u + 10u + 12u);
  EXPECT_EQ(terms.front().key, "centerStar");
  EXPECT_EQ(terms[16].key, "suuriho");
  EXPECT_EQ(terms[17].key, "star:貫索星");
  EXPECT_EQ(terms[17].group, "shusei");
  EXPECT_EQ(terms[27].key, "star:天報星");
  EXPECT_EQ(terms[27].hint, "例: 胎");
  EXPECT_EQ(terms.back().key, "star:天馳星");
  EXPECT_EQ(termGroupLabel("jusei"), "十二大従星の星名");
}

TEST(TermLabel, OverrideTrimmedOrDefault) {
  const LabelOverrides overrides{{"nikkan", "  日主 "}, {"tenchusatsu", "　 "}, {"star:貫索星", "自立星"}};
  EXPECT_EQ(termLabel("nikkan", overrides), "日主");
  // Trimming removes ASCII and full-width spaces; a label that ends up blank falls back to the
  // default, and a key with no default comes back as itself.
  EXPECT_EQ(termLabel("tenchusatsu", overrides), "天中殺");  // blank label gives the default back
  EXPECT_EQ(termLabel("daiun", overrides), "大運");
  EXPECT_EQ(termLabel("unknownKey", overrides), "unknownKey");
  EXPECT_EQ(starLabel("貫索星", overrides), "自立星");
  EXPECT_EQ(starLabel("石門星", overrides), "石門星");
}

TEST(BuildReplacementPairs, StarShortFormFollowsItsFullName) {
  const ReplacementPairs pairs = buildReplacementPairs({{"star:貫索星", "自立星"}});
  // A star override also yields a pair for the name without its final 星, placed after the full
  // name so the full name is replaced first.
  EXPECT_EQ(pairs, (ReplacementPairs{{"貫索星", "自立星"}, {"貫索", "自立星"}}));
  // With only the full-name pair, the bare 貫索 is left alone.
  EXPECT_EQ(replaceTerms("貫索星と貫索", ReplacementPairs{pairs[0]}), "自立星と貫索");
  EXPECT_EQ(replaceTerms("貫索星と貫索", pairs), "自立星と自立星");
}

TEST(BuildReplacementPairs, LongestDefaultFirstAndNothingForNoChange) {
  const ReplacementPairs pairs = buildReplacementPairs({
      {"kakuho", "格"},
      {"kakukyoku", "格局"},
      {"nikkan", "日干"},        // equal to the default
      {"daiun", "  "},           // blank
      {"notATerm", "何か"},      // no default label
      {"star:天将星", "帝旺星"},
  });
  // No pair is made for an override equal to its default, a blank override, or a key with no
  // default. The rest are ordered longest default first: 格法・局法 (5 characters), 天将星 (3), then 格法
  // and 天将 (2 each).
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[0], (ReplacementPair{"格法・局法", "格局"}));
  EXPECT_EQ(pairs[1], (ReplacementPair{"天将星", "帝旺星"}));
  EXPECT_EQ(pairs[2], (ReplacementPair{"格法", "格"}));
  EXPECT_EQ(pairs[3], (ReplacementPair{"天将", "帝旺星"}));
  // Longest-first keeps 格法 from eating the start of 格法・局法.
  EXPECT_EQ(replaceTerms("格法・局法と格法", pairs), "格局と格");
}

TEST(BuildReplacementPairs, NoShortFormForShortOrNonStarNames) {
  const std::vector<std::pair<std::string, std::string>> defaults{{"star:月星", "月星"}, {"star:太陽", "太陽"}};
  // No short form is made for 月星 (only two characters) or for 太陽 (no final 星).
  EXPECT_EQ(buildReplacementPairs({{"star:月星", "ムーン"}, {"star:太陽", "日"}}, defaults),
            (ReplacementPairs{{"月星", "ムーン"}, {"太陽", "日"}}));
}

TEST(ReplaceTerms, SequentialAndWithoutOverlap) {
  EXPECT_EQ(replaceTerms("日干と日干", {}), "日干と日干");
  // Matches are scanned left to right without overlap, so "aaa" with aa→b becomes "ba", not "bb".
  EXPECT_EQ(replaceTerms("aaa", {{"aa", "b"}}), "ba");
  // A later pair works on what an earlier pair produced.
  EXPECT_EQ(replaceTerms("日干", {{"日干", "日主"}, {"日主", "主"}}), "主");
  EXPECT_EQ(replaceTermsInParagraphs({"日干", "", "日干の星"}, {{"日干", "日主"}}),
            (std::vector<std::string>{"日主", "", "日主の星"}));
}

}  // namespace
}  // namespace vespera
