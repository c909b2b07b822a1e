#pragma once
// Reading prose that ships inside the program rather than in the text vault.

#include <optional>
#include <string_view>

namespace vespera {

// What the star a guardian stem makes (seen from the day stem) says about the helpful person.
struct StarRelationRow {
  std::string_view relation;
  std::string_view advice;
};
// nullptr for a name that is not one of the ten main stars.
const StarRelationRow* starRelationRow(std::string_view mainStar);

// What a relation brings when it strikes a natal branch ("年支", "月支" or "日支").
// Clashes have one phrase per branch; every other kind one for 日支 and one for the rest.
std::string_view relationPhenomenon(std::string_view kind, std::string_view against);

// The day reading for the strongest relation of a day, or nothing for a kind without a row.
std::optional<std::string_view> dayReading(std::string_view kind, std::string_view against);

// The reading of a day without any weighted relation, by the phase [0, 4] (木 … 水) of its stem;
// kQuietDayFallback for any other number.
std::string_view quietDayText(int phase);
inline constexpr std::string_view kQuietDayFallback =
    "大きな波のない平穏な日。淡々と日課をこなし、英気を養うのに向きます。";

// A sentence of the diagnosis builders in the three tones; facts are the same in all three.
struct ToneWording {
  std::string_view standard;
  std::string_view assertive;
  std::string_view gentle;
};

// Placeholders filled by the builders: {kan} a stem, {year} a year, {age} an age.
namespace builder_prose {
extern const ToneWording kLargeSwing;        // lifeBiorhythm, swing of 6 points or more
extern const ToneWording kSmallSwing;        // lifeBiorhythm, smaller swing
extern const ToneWording kStrongAdvice;      // lifeBiorhythm, strong energy
extern const ToneWording kDelicateAdvice;    // lifeBiorhythm, delicate energy
extern const ToneWording kGuardianPresent;   // keyPersons, primary guardian in the chart
extern const ToneWording kGuardianAbsent;    // keyPersons, primary guardian missing ({kan})
extern const ToneWording kKeyPersonsClosing; // keyPersons, closing sentence
extern const ToneWording kCalmYear;          // majorTurningPoints, no month found ({year}, {age})
extern const ToneWording kTenkokuYear;       // majorTurningPoints, 天剋地冲 in a year
extern const ToneWording kTenkokuDaiun;      // majorTurningPoints, 天剋地冲 in a luck cycle
extern const ToneWording kDaiunTenchusatsu;  // majorTurningPoints, void luck cycle
extern const ToneWording kDayBranchTaichu;   // majorTurningPoints, 対冲 on the day branch
}  // namespace builder_prose

}  // namespace vespera
