#pragma once
// Reading sections attached to a chart.

#include <string>
#include <vector>

namespace vespera {

struct InterpretationSection {
  std::string id;
  std::string title;
  std::vector<std::string> paragraphs;
  friend bool operator==(const InterpretationSection&, const InterpretationSection&) = default;
};

struct Interpretation {
  std::vector<InterpretationSection> sections;
  friend bool operator==(const Interpretation&, const Interpretation&) = default;
};

}  // namespace vespera
