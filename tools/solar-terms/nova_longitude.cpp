#include "nova_longitude.hpp"

#include "civil_time.hpp"

#include <libnova/libnova.h>

#include <cmath>
#include <numbers>

namespace vespera::solar_terms {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kArcsecToRad = kDegToRad / 3600.0;

// Meeus' solar aberration constant, arcseconds at 1 au.
constexpr double kAberrationArcsecAtOneAu = 20.4898;

// Rigorous ecliptic precession from the J2000 ecliptic and equinox to those of
// date, IAU 1976 (Lieske) angles. libnova's own precession drifts quadratically
// (about 1.1″ a century from J2000 against the same model), which alone would
// move 1896 by half a minute, and ln_get_ecl_prec is unusable outright.
void precessEclipticFromJ2000(double& lonRad, double& latRad, double centuries) {
    const double t = centuries;
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kArcsecToRad;
    const double bigPi = 174.876384 * kDegToRad + (-869.8089 * t + 0.03536 * t * t) * kArcsecToRad;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kArcsecToRad;

    const double a = std::cos(eta) * std::cos(latRad) * std::sin(bigPi - lonRad) -
                     std::sin(eta) * std::sin(latRad);
    const double b = std::cos(latRad) * std::cos(bigPi - lonRad);
    const double c = std::cos(eta) * std::sin(latRad) +
                     std::sin(eta) * std::cos(latRad) * std::sin(bigPi - lonRad);
    lonRad = p + bigPi - std::atan2(a, b);
    latRad = std::asin(c);
}

}  // namespace

double apparentSunLongitudeNova(double ttDays) {
    // libnova takes the JD as given, so passing TT makes it a dynamical-time ephemeris.
    const double jd = kJ2000 + ttDays;

    // ln_get_solar_ecl_coords cannot be used as it stands: despite its
    // "apparent" label its longitude stays on the J2000 ecliptic (nutation is
    // added, precession and aberration are not). Start instead from libnova's
    // geometric J2000 position and apply the missing steps; nutation comes from
    // libnova, and the aberration uses libnova's Earth–Sun distance because
    // ln_get_ecl_aber is wrong for the Sun itself.
    ln_helio_posn geometric{};
    ln_get_solar_geom_coords(jd, &geometric);
    double lon = geometric.L * kDegToRad;
    double lat = geometric.B * kDegToRad;
    precessEclipticFromJ2000(lon, lat, ttDays / 36525.0);

    ln_nutation nutation{};
    ln_get_nutation(jd, &nutation);

    double deg = lon / kDegToRad + nutation.longitude - kAberrationArcsecAtOneAu / geometric.R / 3600.0;
    deg = std::fmod(deg, 360.0);
    return deg < 0.0 ? deg + 360.0 : deg;
}

std::string novaDescription() {
    return std::string("libnova ") + ln_get_version();
}

}  // namespace vespera::solar_terms
