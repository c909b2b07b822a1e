/*
 * Writes the solar-term calendar as JSON text built by hand, so the meta block is laid out line by
 * line and each term gets its own line. methodText builds the method statement from the ΔT node
 * table (last historical year, first observed year, date of the last node and polynomial shift),
 * so the text follows regenerated data. renderDocument combines that statement with the
 * cross-check result, the covered range and every year's terms as JST minutes. utcTimestampNow
 * supplies a generation stamp.
 */
#include "document.hpp"

#include "civil_time.hpp"
#include "delta_t.hpp"
#include "sectional_terms.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace vespera::solar_terms {
namespace {

// Calendar date of a node's decimal year, e.g. 2022.909589 → "2022-11-29".
std::string nodeDate(double decimalYear) {
    using namespace std::chrono;
    const int y = static_cast<int>(std::floor(decimalYear));
    const sys_days start{year{y} / January / 1};
    const sys_days next{year{y + 1} / January / 1};
    // The fraction of the year times that year's length gives the day offset from 1 January;
    // 2023.5 gives 0.5 × 365 = 182.5, which lround takes away from zero to 183.
    const auto day = start + days{std::lround((decimalYear - y) * (next - start).count())};
    const year_month_day ymd{day};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

// States the method and names the source of every ΔT value, with the years
// each covers read from the node table itself.
std::string methodText() {
    const auto nodes = deltaTNodes();
    const auto firstObserved = std::find_if(nodes.begin(), nodes.end(), [](const DeltaTNode& n) {
        return n.source == DeltaTSource::observed;
    });
    // The table needs at least one historical node before the first observed one, or the years
    // quoted in the text would not exist.
    if (firstObserved == nodes.begin() || firstObserved == nodes.end()) {
        throw std::logic_error("ΔT nodes lack a historical or an observed part");
    }
    // These years are truncated to whole numbers for the text, while the last node keeps its full
    // calendar date through nodeDate.
    const int lastHistorical = static_cast<int>(std::prev(firstObserved)->year);
    const int observedFrom = static_cast<int>(firstObserved->year);
    const DeltaTNode& last = nodes.back();
    const std::string lastDay = nodeDate(last.year);
    char shift[32];
    // This is the same difference that delta_t.cpp adds to the polynomial, printed with a sign and
    // two decimals, such as "-0.80 s".
    std::snprintf(shift, sizeof shift, "%+.2f s", last.seconds - espenakMeeusDeltaTSeconds(last.year));
    const std::string h = std::to_string(lastHistorical);
    const std::string o = std::to_string(observedFrom);

    // The Japanese and English halves quote the same years, last date and shift.
    return "定気法: 太陽の視黄経（真春分点・黄道、光行時間・年周光行差・章動を含む）が各節の黄経に達する瞬間を "
           "ERFA (EPV00, IAU 2006/2000A) で求め、TT→UT の換算に使う ΔT は、" + h +
           "年までは Morrison・Stephenson・Hohenkerk・Zawilski (2021, Proc. R. Soc. A 477, 20200776) の "
           "Table S15、" + o + "年から " + lastDay +
           " までは IERS 14 C04 の UT1−UTC と閏秒表 (tzdata leap-seconds.list) の TAI−UTC による観測値 "
           "(ΔT = 32.184 s + (TAI−UTC) − (UT1−UTC))、それ以降は Espenak–Meeus の多項式を最終観測値に"
           "連続するよう " + shift + " ずらした値とし（各年1月1日の値の間は線形補間）、日本標準時で分単位に"
           "四捨五入。 / Instant the Sun's apparent geocentric longitude (true equinox and ecliptic of "
           "date; light-time, annual aberration and nutation included) reaches each sectional term, "
           "computed with ERFA; TT→UT with ΔT from Morrison, Stephenson, Hohenkerk & Zawilski (2021) "
           "Table S15 up to " + h + ", observed ΔT = 32.184 s + (TAI−UTC) − (UT1−UTC) from the IERS 14 "
           "C04 series and the leap-second table from " + o + " to " + lastDay +
           ", then the Espenak–Meeus polynomial shifted by " + shift +
           " to meet the last observation (yearly values joined linearly); JST, rounded to the nearest "
           "minute.";
}

// Passing strings through nlohmann::json escapes quotes, backslashes and control characters as
// JSON requires.
std::string str(const std::string& s) { return nlohmann::json(s).dump(); }

// Whole numbers print without a trailing ".0" so the tolerance reads as 120.
std::string number(double x) {
    // The magnitude bound keeps the conversion to long long exact. Fractions such as 0.3 use the
    // library's own number formatting.
    if (std::floor(x) == x && std::abs(x) < 1e15) return std::to_string(static_cast<long long>(x));
    return nlohmann::json(x).dump();
}

}  // namespace

std::string renderDocument(const DocumentMeta& meta, const std::vector<YearTerms>& years) {
    // An empty table has no first or last year for the range.
    if (years.empty()) throw std::invalid_argument("no years to write");
    const int from = years.front().year;
    const int to = years.back().year;
    // The maximum is rounded to one decimal, so 1.26 s becomes 1.3 and 2.04 s becomes 2, which
    // number() prints without ".0".
    const double maxDiff = std::round(meta.crossCheck.maxDiffSeconds * 10.0) / 10.0;

    std::ostringstream out;
    out << "{\n"
        << " \"meta\":{\n"
        << "  \"generatedAt\":" << str(meta.generatedAt) << ",\n"
        << "  \"generator\":" << str(meta.generator) << ",\n"
        << "  \"method\":" << str(methodText()) << ",\n"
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
    // Separators are written only between elements, since JSON allows no trailing comma.
    for (std::size_t y = 0; y < years.size(); ++y) {
        out << " {\"year\":" << years[y].year << ",\"setsuiri\":[\n";
        const auto& terms = years[y].terms;
        for (std::size_t i = 0; i < terms.size(); ++i) {
            // terms[i].term indexes kSectionalTerms, which supplies both the term's name and its
            // monthShi.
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
    // The milliseconds are the time since the epoch modulo one second. gmtime_r then splits the
    // whole seconds into UTC calendar fields.
    const auto millis = (now.time_since_epoch() % seconds{1}).count();
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buf;
}

}  // namespace vespera::solar_terms
