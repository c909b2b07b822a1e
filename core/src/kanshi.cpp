/*
 * Builds a pillar's label by joining the stem name indexed by kan with the branch name indexed by
 * shi.
 */
#include "vespera/kanshi.hpp"

#include "vespera/symbols.hpp"

namespace vespera {

std::string pillarLabel(const Pillar& pillar) {
  std::string label{kStemNames[pillar.kan]};
  label += kBranchNames[pillar.shi];
  return label;
}

}  // namespace vespera
