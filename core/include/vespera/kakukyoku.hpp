#pragma once
// Special patterns (格法・局法): a fixed, ordered rule list over the energy totals and the 陽占.

#include <string>
#include <string_view>
#include <vector>

namespace vespera {

struct Insen;
struct Yosen;
struct Suuriho;

struct Kakukyoku {
  std::string id;
  std::string name;
  std::string type;  // "kaku" or "kyoku"
  std::string description;
  friend bool operator==(const Kakukyoku&, const Kakukyoku&) = default;
};

// Every pattern that holds, in rule order.
std::vector<Kakukyoku> evaluateKakukyoku(const Insen& insen, const Yosen& yosen, const Suuriho& suuriho);

}  // namespace vespera
