#pragma once
// The natal chart record (命式) and its assembly.

#include <string>
#include <vector>

#include "vespera/calendar.hpp"
#include "vespera/chart_input.hpp"
#include "vespera/kanshi.hpp"
#include "vespera/koyomi.hpp"
#include "vespera/school.hpp"
#include "vespera/tone.hpp"
#include "vespera/interpretation.hpp"
#include "vespera/kakukyoku.hpp"
#include "vespera/shugoshin.hpp"
#include "vespera/suuriho.hpp"
#include "vespera/tenchusatsu.hpp"
#include "vespera/yosen.hpp"

namespace vespera {

template <class T>
struct ByPillar {
  T year{};
  T month{};
  T day{};
  friend bool operator==(const ByPillar&, const ByPillar&) = default;
};

// 陰占: the three pillars with the hidden stem selected by the day count and the full 二十八元.
struct Insen {
  ByPillar<Pillar> pillars;
  ByPillar<int> zokan;
  ByPillar<std::vector<int>> nijuhachigen;
  friend bool operator==(const Insen&, const Insen&) = default;
};

struct ComputeOptions {
  TextOverrides textOverrides;
  Tone tone = Tone::standard;
};

struct Meishiki {
  ChartInput input;
  std::string schoolId;
  Koyomi koyomi;
  Insen insen;
  Yosen yosen;
  Tenchusatsu tenchusatsu;
  Suuriho suuriho;
  Shugoshin shugoshin;
  std::vector<Kakukyoku> kakukyoku;
  Interpretation interpretation;
  std::vector<std::string> warnings;
};

// The birth as the calendar reads it: the entered date, and the time when it is known.
BirthMoment birthMomentOf(const ChartInput& input);

Insen buildInsen(const Koyomi& koyomi, const School& school);

// Throws EngineError on range errors of the calendar.
Meishiki computeMeishiki(const ChartInput& input, const School& school, const CalendarIndex& index,
                         const ComputeOptions& options = {});

}  // namespace vespera
