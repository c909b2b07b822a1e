#pragma once

#include <string>

namespace vespera::solar_terms {

// The same apparent solar longitude as apparentSunLongitude(), from libnova's
// VSOP87 series, used only as an independent check on the ERFA figures.
double apparentSunLongitudeNova(double ttDays);

// "libnova 0.15.0" or whatever the linked library reports.
std::string novaDescription();

}  // namespace vespera::solar_terms
