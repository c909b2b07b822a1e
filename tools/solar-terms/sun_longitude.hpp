#pragma once

#include <string>

namespace vespera::solar_terms {

// Apparent geocentric ecliptic longitude of the Sun in degrees [0, 360), referred
// to the true equinox and ecliptic of date, at an instant given in TT days from
// J2000.0. Computed with ERFA: light-time, annual aberration, IAU 2006/2000A
// precession–nutation.
double apparentSunLongitude(double ttDays);

// "ERFA 2.0.0" or similar, for the document's provenance.
std::string erfaDescription();

}  // namespace vespera::solar_terms
