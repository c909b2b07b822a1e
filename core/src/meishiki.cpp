/*
 * Turns a chart input into a full chart. The date and optional time become a BirthMoment,
 * resolveKoyomi yields the pillars and day count, and buildInsen adds each branch's zokan and
 * nijuhachigen. computeYosen, computeTenchusatsu, computeSuuriho and computeShugoshin each read
 * that Insen, and evaluateKakukyoku also takes the Yosen and Suuriho results.
 * assembleInterpretation combines all of these with the caller's text overrides and tone, and the
 * koyomi warnings pass into the result.
 */
#include "vespera/meishiki.hpp"

namespace vespera {
namespace {

// Copies the entry's nijuhachigen sequence into a vector, one per pillar.
std::vector<int> nijuhachigenOf(const ZokanEntry& entry) {
  return {entry.nijuhachigen.begin(), entry.nijuhachigen.end()};
}

}  // namespace

// Hour and minute are both set or both empty, following input.time, so resolveKoyomi treats the
// time as known exactly when one was given.
BirthMoment birthMomentOf(const ChartInput& input) {
  return {
      .year = input.date.year,
      .month = input.date.month,
      .day = input.date.day,
      .hour = input.time ? std::optional<int>(input.time->hour) : std::nullopt,
      .minute = input.time ? std::optional<int>(input.time->minute) : std::nullopt,
  };
}

Insen buildInsen(const Koyomi& koyomi, const School& school) {
  // The table is indexed by branch; each pillar's entry below is chosen by its shi.
  const ZokanTable table = school.zokanTable;
  const int days = koyomi.daysFromSetsuiri;  // one day count serves all three branches
  const ZokanEntry& year = table[koyomi.yearKanshi.shi];
  const ZokanEntry& month = table[koyomi.monthKanshi.shi];
  const ZokanEntry& day = table[koyomi.dayKanshi.shi];
  return Insen{
      .pillars = {.year = koyomi.yearKanshi, .month = koyomi.monthKanshi, .day = koyomi.dayKanshi},
      .zokan = {.year = zokanFor(year, days), .month = zokanFor(month, days), .day = zokanFor(day, days)},
      .nijuhachigen = {.year = nijuhachigenOf(year),
                       .month = nijuhachigenOf(month),
                       .day = nijuhachigenOf(day)},
  };
}

Meishiki computeMeishiki(const ChartInput& input, const School& school, const CalendarIndex& index,
                         const ComputeOptions& options) {
  // Throws EngineError when the birth lies outside the calendar data, and nothing below runs.
  KoyomiResult resolved = resolveKoyomi(birthMomentOf(input), school, index);
  Insen insen = buildInsen(resolved.koyomi, school);
  Yosen yosen = computeYosen(insen);
  Tenchusatsu tenchusatsu = computeTenchusatsu(insen);
  Suuriho suuriho = computeSuuriho(insen);
  Shugoshin shugoshin = computeShugoshin(insen);
  std::vector<Kakukyoku> kakukyoku = evaluateKakukyoku(insen, yosen, suuriho);
  // assembleInterpretation receives every computed part, so it must run last.
  Interpretation interpretation = assembleInterpretation(
      InterpretationParts{insen, yosen, suuriho, shugoshin, kakukyoku, tenchusatsu}, &options.textOverrides,
      options.tone);
  // The result keeps its own std::string copy of the school id.
  return Meishiki{
      .input = input,
      .schoolId = std::string(school.id),
      .koyomi = std::move(resolved.koyomi),
      .insen = std::move(insen),
      .yosen = std::move(yosen),
      .tenchusatsu = std::move(tenchusatsu),
      .suuriho = std::move(suuriho),
      .shugoshin = std::move(shugoshin),
      .kakukyoku = std::move(kakukyoku),
      .interpretation = std::move(interpretation),
      .warnings = std::move(resolved.warnings),
  };
}

}  // namespace vespera
