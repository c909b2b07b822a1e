#pragma once
// The reader's own names for terms and stars, and their replacement inside generated texts.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vespera {

struct TermDefinition {
  std::string key;
  std::string defaultLabel;
  std::string hint;
  std::string group;  // "term", "shusei" or "jusei"
};

// Basic terms, then the ten main stars, then the twelve subordinate stars.
const std::vector<TermDefinition>& termDefinitions();
std::string_view termGroupLabel(std::string_view group);

// The reader's labels by term key, in the order the preference holds them.
using LabelOverrides = std::vector<std::pair<std::string, std::string>>;

std::string termLabel(std::string_view key, const LabelOverrides& overrides);
std::string starLabel(std::string_view starName, const LabelOverrides& overrides);

struct ReplacementPair {
  std::string from;
  std::string to;
  friend bool operator==(const ReplacementPair&, const ReplacementPair&) = default;
};
using ReplacementPairs = std::vector<ReplacementPair>;

// Longest default first; a renamed star also replaces its short form without 星.
ReplacementPairs buildReplacementPairs(const LabelOverrides& overrides);
ReplacementPairs buildReplacementPairs(const LabelOverrides& overrides,
                                       const std::vector<std::pair<std::string, std::string>>& defaultLabels);

std::string replaceTerms(std::string_view text, const ReplacementPairs& pairs);
// Every occurrence of `from`, left to right without overlaps, replaced by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::vector<std::string> replaceTermsInParagraphs(const std::vector<std::string>& paragraphs,
                                                  const ReplacementPairs& pairs);

// Length in characters (code points) of UTF-8 text.
std::size_t characterCount(std::string_view text);
std::string trimText(std::string_view text);

}  // namespace vespera
