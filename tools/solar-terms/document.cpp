#include "document.hpp"

#include "civil_time.hpp"
#include "sectional_terms.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <stdexcept>

namespace vespera::solar_terms {
namespace {

constexpr const char* kMethod =
    "定気法: 太陽の視黄経（真春分点・黄道、光行時間・年周光行差・章動を含む）が各節の黄経に達する瞬間を "
    "ERFA (EPV00, IAU 2006/2000A) で求め、ΔT は Espenak–Meeus の多項式で TT→UT に換算し、"
    "日本標準時で分単位に四捨五入。 / Instant the Sun's apparent geocentric longitude (true equinox "
    "and ecliptic of date; light-time, annual aberration and nutation included) reaches each "
    "sectional term, computed with ERFA; TT→UT via the Espenak–Meeus ΔT polynomials; JST, rounded "
    "to the nearest minute.";

std::string str(const std::string& s) { return nlohmann::json(s).dump(); }

// Whole numbers print without a trailing ".0" so the tolerance reads as 120.
std::string number(double x) {
    if (std::floor(x) == x && std::abs(x) < 1e15) return std::to_string(static_cast<long long>(x));
    return nlohmann::json(x).dump();
}

}  // namespace

std::string renderDocument(const DocumentMeta& meta, const std::vector<YearTerms>& years) {
    if (years.empty()) throw std::invalid_argument("no years to write");
    const int from = years.front().year;
    const int to = years.back().year;
    const double maxDiff = std::round(meta.crossCheck.maxDiffSeconds * 10.0) / 10.0;

    std::ostringstream out;
    out << "{\n"
        << " \"meta\":{\n"
        << "  \"generatedAt\":" << str(meta.generatedAt) << ",\n"
        << "  \"generator\":" << str(meta.generator) << ",\n"
        << "  \"method\":" << str(kMethod) << ",\n"
        << "  \"crossCheck\":{\"library\":" << str(meta.crossCheck.library)
        << ",\"maxDiffSeconds\":" << number(maxDiff)
        << ",\"maxDiffAt\":" << str(meta.crossCheck.maxDiffAt)
        << ",\"toleranceSeconds\":" << number(meta.crossCheck.toleranceSeconds) << "},\n"
        << "  \"timezone\":\"+09:00 (JST)\",\n"
        << "  \"precision\":\"minute (nearest)\",\n"
        << "  \"range\":{\"from\":" << from << ",\"to\":" << to << "},\n"
        // The engine needs the neighbouring years' terms at either edge, so only
        // the inner years are fully usable.
        << "  \"guaranteedRange\":{\"from\":" << from + 1 << ",\"to\":" << to - 1 << "},\n"
        << "  \"monthShiLegend\":\"子=0 丑=1 寅=2 卯=3 辰=4 巳=5 午=6 未=7 申=8 酉=9 戌=10 亥=11\"\n"
        << " },\n"
        << " \"years\":[\n";
    for (std::size_t y = 0; y < years.size(); ++y) {
        out << " {\"year\":" << years[y].year << ",\"setsuiri\":[\n";
        const auto& terms = years[y].terms;
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const SectionalTerm& term = kSectionalTerms[terms[i].term];
            out << "  {\"sekki\":" << str(std::string(term.name)) << ",\"at\":\""
                << formatJstMinute(terms[i].ut) << "\",\"monthShi\":" << term.monthShi << "}"
                << (i + 1 < terms.size() ? ",\n" : "\n");
        }
        out << " ]}" << (y + 1 < years.size() ? ",\n" : "\n");
    }
    out << " ]\n}\n";
    return out.str();
}

std::string utcTimestampNow() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const std::time_t secs = system_clock::to_time_t(now);
    const auto millis = (now.time_since_epoch() % seconds{1}).count();
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buf;
}

}  // namespace vespera::solar_terms
