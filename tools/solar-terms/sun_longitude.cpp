#include "sun_longitude.hpp"

#include <erfa.h>
#include <erfam.h>
#include <erfaextra.h>

#include <cmath>

namespace vespera::solar_terms {
namespace {

// Light time for one au, in days.
constexpr double kAuLightDays = ERFA_AULT / ERFA_DAYSEC;

struct Vec3 {
    double v[3];
};

Vec3 sunBarycentric(double ttDays) {
    double pvh[2][3];
    double pvb[2][3];
    // TDB − TT stays under 2 ms, far below what a minute-rounded table can see.
    eraEpv00(ERFA_DJ00, ttDays, pvh, pvb);
    return {{pvb[0][0] - pvh[0][0], pvb[0][1] - pvh[0][1], pvb[0][2] - pvh[0][2]}};
}

}  // namespace

double apparentSunLongitude(double ttDays) {
    double earthHelio[2][3];
    double earthBary[2][3];
    eraEpv00(ERFA_DJ00, ttDays, earthHelio, earthBary);

    // The light we see left the Sun one light-time ago; the Sun's own barycentric
    // drift over those eight minutes is what this iteration accounts for.
    double geo[3] = {0.0, 0.0, 0.0};
    double tau = 0.0;
    for (int i = 0; i < 3; ++i) {
        const Vec3 sun = sunBarycentric(ttDays - tau);
        for (int k = 0; k < 3; ++k) {
            geo[k] = sun.v[k] - earthBary[0][k];
        }
        tau = eraPm(geo) * kAuLightDays;
    }

    double dist = 0.0;
    double natural[3];
    eraPn(geo, &dist, natural);

    // Annual aberration from the Earth's barycentric velocity, in units of c.
    double v[3];
    eraSxp(kAuLightDays, earthBary[1], v);
    const double bm1 = std::sqrt(1.0 - eraPm(v) * eraPm(v));
    double proper[3];
    eraAb(natural, v, eraPm(earthHelio[0]), bm1, proper);

    // GCRS → mean ecliptic and equinox of date, then shift to the true equinox.
    double rm[3][3];
    eraEcm06(ERFA_DJ00, ttDays, rm);
    double ecl[3];
    eraRxp(rm, proper, ecl);
    double dpsi = 0.0;
    double deps = 0.0;
    eraNut06a(ERFA_DJ00, ttDays, &dpsi, &deps);

    const double lon = eraAnp(std::atan2(ecl[1], ecl[0]) + dpsi);
    return lon * ERFA_DR2D;
}

std::string erfaDescription() {
    return std::string("ERFA ") + eraVersion();
}

}  // namespace vespera::solar_terms
