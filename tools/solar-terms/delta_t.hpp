#pragma once

#include <span>

namespace vespera::solar_terms {

// Where a ΔT value comes from; every kind is named in the document's meta.method.
enum class DeltaTSource {
    historical,    // Morrison, Stephenson, Hohenkerk & Zawilski (2021), Table S15
    observed,      // IERS 14 C04 UT1 − UTC with the leap-second table's TAI − UTC
    extrapolated,  // Espenak–Meeus polynomial, shifted to meet the last observation
};

struct DeltaTNode {
    double year;     // decimal Gregorian year of the node (1 January, 0h UTC, except the last)
    double seconds;  // ΔT = TT − UT
    DeltaTSource source;
};

// The yearly nodes, ascending; delta_t_table.py writes them from Debian's packaged data.
std::span<const DeltaTNode> deltaTNodes();

// ΔT = TT − UT in seconds for decimal years 1860 ≤ y < 2150: the nodes joined by
// straight lines, and after the last observation the Espenak–Meeus polynomial
// shifted by a constant so that the two meet. Throws std::out_of_range outside.
double deltaTSeconds(double decimalYear);

// Which of the sources above deltaTSeconds draws on at that year.
DeltaTSource deltaTSourceAt(double decimalYear);

// Espenak & Meeus' polynomial expressions alone, same span and failure.
double espenakMeeusDeltaTSeconds(double decimalYear);

inline constexpr double kDeltaTFirstYear = 1860.0;
inline constexpr double kDeltaTEndYear = 2150.0;

}  // namespace vespera::solar_terms
