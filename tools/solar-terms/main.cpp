// solar-terms: regenerates core/data/solar-terms.json.
//   solar-terms --out FILE [--from YEAR --to YEAR]

#include "civil_time.hpp"
#include "cross_check.hpp"
#include "delta_t.hpp"
#include "document.hpp"
#include "sectional_terms.hpp"
#include "sun_longitude.hpp"
#include "term_search.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace st = vespera::solar_terms;

namespace {

// Default span when --from and --to are omitted; it matches the 1896–2069 range and the 174 years
// the tests expect of the committed document.
constexpr int kDefaultFrom = 1896;
constexpr int kDefaultTo = 2069;

// The ΔT model covers 1860–2150, and a year's search starts on 31 December
// of the year before (00:00 JST is still the previous day in UT).
constexpr int kEarliestYear = 1861;
// The last year whose search still ends before 2150 in UT, since that search ends at 00:00 JST on
// the following 1 January, and the ΔT model stops at 2150.
constexpr int kLatestYear = 2149;

struct Options {
    std::string out;
    int from = kDefaultFrom;
    int to = kDefaultTo;
};

// Prints the reason and the usage line, then returns 64, which main passes straight out as its
// exit status for every command-line error.
int usage(const char* why) {
    std::cerr << "solar-terms: " << why << "\n"
              << "usage: solar-terms --out FILE [--from YEAR --to YEAR]\n";
    return 64;
}

// Accepts only text that std::stoi consumes to the end: "1990x" stops after four of five
// characters and yields nullopt. Non-numbers and values beyond int throw from stoi and are caught
// here.
std::optional<int> parseYear(std::string_view text) {
    try {
        std::size_t used = 0;
        const int y = std::stoi(std::string(text), &used);
        if (used != text.size()) return std::nullopt;
        return y;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    // Every option takes a value, so arguments are read in pairs. A flag with nothing after it is
    // rejected before its name is checked, and a repeated flag keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + std::string(arg)).c_str());
        const std::string_view value = argv[++i];
        if (arg == "--out") {
            opt.out = value;
        } else if (arg == "--from" || arg == "--to") {
            const auto y = parseYear(value);
            if (!y) return usage(("not a year: " + std::string(value)).c_str());
            (arg == "--from" ? opt.from : opt.to) = *y;
        } else {
            return usage(("unknown option " + std::string(arg)).c_str());
        }
    }
    // These checks run after all arguments are read, so --from given alone is compared against the
    // default --to. An empty --out value counts as missing.
    if (opt.out.empty()) return usage("--out is required");
    if (opt.from > opt.to) return usage("--from is after --to");
    if (opt.from < kEarliestYear || opt.to > kLatestYear) {
        return usage(("years must lie within " + std::to_string(kEarliestYear) + "–" +
                      std::to_string(kLatestYear) + ", where the ΔT model holds")
                         .c_str());
    }

    try {
        // Any failure in the term search throws and ends in the catch below with exit status 1.
        const auto years = st::computeYears(opt.from, opt.to, st::apparentSunLongitude);
        const st::CrossCheck check = st::crossCheckWithNova(years);

        // Each year holds twelve terms, hence size × 12.
        std::printf("solar-terms: %d–%d, %zu terms (%s)\n", opt.from, opt.to, years.size() * 12,
                    st::erfaDescription().c_str());
        // Reports the last ΔT node together with its gap from the bare Espenak–Meeus polynomial at
        // that year, which is the shift the message says applies beyond it.
        const auto& lastObserved = st::deltaTNodes().back();
        std::printf("ΔT: observed to %.3f (%.2f s), then Espenak–Meeus shifted by %+.2f s\n",
                    lastObserved.year, lastObserved.seconds,
                    lastObserved.seconds - st::espenakMeeusDeltaTSeconds(lastObserved.year));
        std::printf("cross-check: %s, largest difference %.1f s at %s (tolerance %.0f s)\n",
                    check.library.c_str(), check.maxDiffSeconds, check.maxDiffAt.c_str(),
                    check.toleranceSeconds);
        // A disagreement beyond tolerance exits with 2 before any file is opened, so an existing
        // output file stays as it was. stdout is flushed first so the summary lines come before
        // the error.
        if (!check.withinTolerance()) {
            std::fflush(stdout);
            std::fprintf(stderr,
                         "solar-terms: ERFA and %s disagree by %.1f s at %s, beyond the %.0f s "
                         "tolerance; nothing written\n",
                         check.library.c_str(), check.maxDiffSeconds, check.maxDiffAt.c_str(),
                         check.toleranceSeconds);
            return 2;
        }

        const st::DocumentMeta meta{st::utcTimestampNow(),
                                    "vespera solar-terms (" + st::erfaDescription() + ")", check};
        const std::string doc = st::renderDocument(meta, years);
        // The file is opened only once the whole document is rendered. Binary mode writes the text
        // byte for byte, and trunc replaces any previous contents.
        std::ofstream file(opt.out, std::ios::binary | std::ios::trunc);
        file << doc;
        // Closing flushes the stream, so a failed write shows in its state before it is tested.
        file.close();
        if (!file) {
            std::fprintf(stderr, "solar-terms: cannot write %s\n", opt.out.c_str());
            return 1;
        }
        // from ≤ to was checked above, so years and their terms are non-empty here.
        const auto& first = years.front().terms.front();
        const auto& last = years.back().terms.back();
        std::printf("wrote %s (%zu bytes): %d年%s %s … %d年%s %s\n", opt.out.c_str(), doc.size(),
                    years.front().year, std::string(st::kSectionalTerms[first.term].name).c_str(),
                    st::formatJstMinute(first.ut).c_str(), years.back().year,
                    std::string(st::kSectionalTerms[last.term].name).c_str(),
                    st::formatJstMinute(last.ut).c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solar-terms: %s\n", e.what());
        return 1;
    }
}
