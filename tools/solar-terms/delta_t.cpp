/*
 * Supplies ΔT = TT − UT for 1860 to 2150 from a compiled-in table of yearly nodes. Inside the
 * table, the value is interpolated linearly between the nodes on either side of the year. From the
 * last node on, the Espenak–Meeus polynomial is used, moved by a constant so that it meets that
 * node. deltaTSourceAt uses the same search to name the kind of data a year draws on, and every
 * entry point throws std::out_of_range outside the span.
 */
#include "delta_t.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace vespera::solar_terms {
namespace {

constexpr DeltaTNode kNodes[] = {
#include "delta_t_table.inc"
};

// Because a covered year never lies before the first node, upper_bound never returns the first
// node and std::prev stays inside the table.
static_assert(kNodes[0].year == kDeltaTFirstYear, "the nodes must start where the model does");

void requireCovered(double y) {
    // The negated form also rejects NaN, since every comparison with NaN is false.
    if (!(y >= kDeltaTFirstYear && y < kDeltaTEndYear)) {
        throw std::out_of_range("ΔT model covers 1860–2150 only, asked for " + std::to_string(y));
    }
}

const DeltaTNode& lastNode() { return kNodes[std::size(kNodes) - 1]; }

// Constant that carries the polynomial through the last observation. The
// polynomial's slope is kept: it is the published trend, only its level has
// drifted from what the Earth actually did.
double polynomialShift() {
    // The shift is computed once, on first use. If the last node held 69.2 s and the polynomial
    // gave 70.0 s there, the shift would be −0.8 s.
    static const double shift = lastNode().seconds - espenakMeeusDeltaTSeconds(lastNode().year);
    return shift;
}

}  // namespace

std::span<const DeltaTNode> deltaTNodes() { return kNodes; }

DeltaTSource deltaTSourceAt(double y) {
    requireCovered(y);
    // From the last node's year on, the polynomial applies, so the last node contributes only
    // through the shift.
    if (y >= lastNode().year) return DeltaTSource::extrapolated;
    // upper_bound finds the first node strictly later than y, so the node before it is at or
    // before y; a y equal to a node's year selects that node.
    const auto next = std::upper_bound(std::begin(kNodes), std::end(kNodes), y,
                                       [](double year, const DeltaTNode& n) { return year < n.year; });
    return std::prev(next)->source;
}

double deltaTSeconds(double y) {
    requireCovered(y);
    if (y >= lastNode().year) return espenakMeeusDeltaTSeconds(y) + polynomialShift();
    // First node after y; y ≥ the first node, so there is one before it too.
    const auto next = std::upper_bound(std::begin(kNodes), std::end(kNodes), y,
                                       [](double year, const DeltaTNode& n) { return year < n.year; });
    const DeltaTNode& before = *std::prev(next);
    // Halfway between nodes of 60 s and 61 s, f = 0.5 and the result is 60.5 s.
    const double f = (y - before.year) / (next->year - before.year);  // [0, 1)
    return before.seconds + f * (next->seconds - before.seconds);
}

// Each interval is chosen by the first upper bound that y falls under and measures t from its own
// reference year. From 2050 the expression is a parabola in centuries from 1820, plus a term that
// falls to zero at 2150.
double espenakMeeusDeltaTSeconds(double y) {
    requireCovered(y);
    if (y < 1900.0) {
        const double t = y - 1860.0;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * t * t * t * t + t * t * t * t * t / 233174.0;
    }
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * t * t * t * t;
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961.0) {
        const double t = y - 1950.0;
        return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
    }
    if (y < 2005.0) {
        const double t = y - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
}

}  // namespace vespera::solar_terms
