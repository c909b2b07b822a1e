#pragma once

namespace vespera::solar_terms {

// ΔT = TT − UT in seconds, from Espenak & Meeus' polynomial expressions, for
// decimal years 1860 ≤ y < 2150. Throws std::out_of_range outside that span.
double deltaTSeconds(double decimalYear);

inline constexpr double kDeltaTFirstYear = 1860.0;
inline constexpr double kDeltaTEndYear = 2150.0;

}  // namespace vespera::solar_terms
