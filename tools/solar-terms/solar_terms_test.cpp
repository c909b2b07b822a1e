#include "civil_time.hpp"
#include "cross_check.hpp"
#include "delta_t.hpp"
#include "document.hpp"
#include "sectional_terms.hpp"
#include "sun_longitude.hpp"
#include "term_search.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace st = vespera::solar_terms;

namespace {

const st::YearTerms& erfaYear(int year) {
    static std::map<int, st::YearTerms> cache;
    auto it = cache.find(year);
    if (it == cache.end()) it = cache.emplace(year, st::computeYear(year, st::apparentSunLongitude)).first;
    return it->second;
}

std::size_t termIndex(std::string_view name) {
    for (std::size_t i = 0; i < st::kSectionalTerms.size(); ++i) {
        if (st::kSectionalTerms[i].name == name) return i;
    }
    throw std::invalid_argument("unknown term");
}

nlohmann::ordered_json committedDocument() {
    std::ifstream in(VESPERA_SOLAR_TERMS_JSON);
    if (!in) throw std::runtime_error("cannot open " VESPERA_SOLAR_TERMS_JSON);
    return nlohmann::ordered_json::parse(in);
}

// Reference instants the table has to reproduce to the minute.
struct KnownInstant {
    int year;
    const char* term;
    const char* at;
};

const KnownInstant kKnownInstants[] = {
    {1896, "小寒", "1896-01-06T03:56+09:00"},
    {1896, "立春", "1896-02-04T15:44+09:00"},
    {1984, "立春", "1984-02-05T00:19+09:00"},
    {1990, "小寒", "1990-01-05T23:33+09:00"},
    {1990, "芒種", "1990-06-06T07:46+09:00"},
    {1990, "小暑", "1990-07-07T18:00+09:00"},
    {2069, "大雪", "2069-12-06T22:22+09:00"},
};

TEST(SolarTerms, ReproducesKnownInstants) {
    for (const auto& known : kKnownInstants) {
        const auto& term = erfaYear(known.year).terms[termIndex(known.term)];
        EXPECT_EQ(st::formatJstMinute(term.ut), known.at) << known.year << known.term;
    }
}

TEST(SolarTerms, CrossingHitsTargetLongitude) {
    // Guards the root finder itself: at the reported instant the Sun must sit on
    // the term's longitude, one second either side must not.
    for (const auto& term : erfaYear(2051).terms) {
        const double target = st::kSectionalTerms[term.term].longitudeDeg;
        auto offsetArcsec = [&](double tt) {
            double d = st::apparentSunLongitude(tt) - target;
            if (d > 180.0) d -= 360.0;
            if (d < -180.0) d += 360.0;
            return d * 3600.0;
        };
        EXPECT_NEAR(offsetArcsec(term.tt), 0.0, 1e-3);
        EXPECT_LT(offsetArcsec(term.tt - 1.0 / st::kSecondsPerDay), -0.03);
        EXPECT_GT(offsetArcsec(term.tt + 1.0 / st::kSecondsPerDay), 0.03);
    }
}

TEST(DeltaT, PolynomialsMatchTheirDefiningValues) {
    // Each segment's constant term is its value at the segment's own origin.
    const std::pair<double, double> exact[] = {
        {1900.0, -2.79}, {1920.0, 21.20}, {1950.0, 29.07}, {1975.0, 45.45}, {2000.0, 63.86},
    };
    for (const auto& [year, seconds] : exact) {
        EXPECT_NEAR(st::espenakMeeusDeltaTSeconds(year), seconds, 1e-9) << year;
    }
    // Observed ΔT, which the fit follows to a few tenths of a second.
    const std::pair<double, double> observed[] = {
        {1900.0, -2.7}, {1910.0, 10.5}, {1930.0, 24.0}, {1940.0, 24.3}, {1960.0, 33.2},
        {1970.0, 40.2}, {1980.0, 50.5}, {1990.0, 56.9}, {2005.0, 64.7},
    };
    for (const auto& [year, seconds] : observed) {
        EXPECT_NEAR(st::espenakMeeusDeltaTSeconds(year), seconds, 0.5) << year;
    }
}

TEST(DeltaT, SegmentsJoinWithoutJumps) {
    // ΔT changes by under 2 s a year and the published segments meet within
    // 0.1 s, so any larger step means a segment is used outside its years, or
    // the observed nodes and the extrapolation fail to meet.
    constexpr double step = 0.01;
    for (auto* model : {&st::espenakMeeusDeltaTSeconds, &st::deltaTSeconds}) {
        for (double y = st::kDeltaTFirstYear; y + step < st::kDeltaTEndYear; y += step) {
            ASSERT_NEAR(model(y + step), model(y), 0.12) << y;
        }
        EXPECT_THROW(model(1859.99), std::out_of_range);
        EXPECT_THROW(model(2150.0), std::out_of_range);
    }
}

TEST(DeltaT, FollowsTheObservationsWhereTheyExist) {
    // ΔT on 1 January as the almanacs tabulate it; a sign slip in 32.184 s +
    // (TAI − UTC) − (UT1 − UTC) would be off by twice UT1 − UTC (up to 1.8 s).
    const struct {
        double year;
        double seconds;
    } observed[] = {
        {1973.0, 43.37},  // the year after the first leap seconds
        {1990.0, 56.86},
        {2000.0, 63.83},
        {2017.0, 68.59},  // the day the last leap second took effect
    };
    for (const auto& o : observed) {
        EXPECT_NEAR(st::deltaTSeconds(o.year), o.seconds, 0.01) << o.year;
        EXPECT_EQ(st::deltaTSourceAt(o.year), st::DeltaTSource::observed) << o.year;
    }
    EXPECT_EQ(st::deltaTSourceAt(1896.0), st::DeltaTSource::historical);
    EXPECT_EQ(st::deltaTSourceAt(1971.5), st::DeltaTSource::historical);
    EXPECT_EQ(st::deltaTSourceAt(2040.0), st::DeltaTSource::extrapolated);

    // In 2024 the Earth ran about 4.7 s behind the bare polynomial; the shifted
    // one has to stay within a second of that.
    EXPECT_NEAR(st::deltaTSeconds(2024.0), st::espenakMeeusDeltaTSeconds(2024.0) - 4.7, 1.0);
}

TEST(DeltaT, NodesAscendAndSourcesFollowEachOther) {
    const auto nodes = st::deltaTNodes();
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes.front().year, st::kDeltaTFirstYear);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        EXPECT_LT(nodes[i - 1].year, nodes[i].year) << i;
        // Historical values first, observed ones after, never interleaved.
        EXPECT_LE(static_cast<int>(nodes[i - 1].source), static_cast<int>(nodes[i].source)) << i;
    }
    EXPECT_EQ(nodes.back().source, st::DeltaTSource::observed);
}

TEST(DeltaT, NoJumpWhereOneSourceHandsOverToTheNext) {
    // Yearly steps on either side of every hand-over: the historical series to the
    // observations, and the last observation to the extrapolation. The step from
    // one year to the next stays under a second after the last observation, and
    // at the historical hand-over (where ΔT grew by over a second a year) the
    // step changes by under a second.
    const auto nodes = st::deltaTNodes();
    const double lastObserved = nodes.back().year;
    for (double y = std::floor(lastObserved) - 1.0; y < 2049.0; y += 1.0) {
        EXPECT_LT(std::abs(st::deltaTSeconds(y + 1.0) - st::deltaTSeconds(y)), 1.0) << y;
    }
    EXPECT_NEAR(st::deltaTSeconds(lastObserved), nodes.back().seconds, 1e-9);
    EXPECT_NEAR(st::deltaTSeconds(lastObserved - 1e-6), nodes.back().seconds, 1e-5);

    for (std::size_t i = 1; i < nodes.size(); ++i) {
        if (nodes[i].source == nodes[i - 1].source) continue;
        const double y = nodes[i].year;
        const double before = st::deltaTSeconds(y) - st::deltaTSeconds(y - 1.0);
        const double after = st::deltaTSeconds(y + 1.0) - st::deltaTSeconds(y);
        EXPECT_LT(std::abs(after - before), 1.0) << y;
    }
    const double before = st::deltaTSeconds(lastObserved) - st::deltaTSeconds(lastObserved - 1.0);
    const double after = st::deltaTSeconds(lastObserved + 1.0) - st::deltaTSeconds(lastObserved);
    EXPECT_LT(std::abs(after - before), 1.0);
}

TEST(CivilTime, FormatsJstToTheNearestMinute) {
    // UT 1999-12-31 15:00:00 is the first instant of 2000 in JST.
    const double jstNewYear2000 = st::jstNewYearUt(2000);
    const double s = 1.0 / st::kSecondsPerDay;
    const struct {
        double ut;
        const char* at;
    } cases[] = {
        {jstNewYear2000, "2000-01-01T00:00+09:00"},
        {jstNewYear2000 - 29.9 * s, "2000-01-01T00:00+09:00"},
        {jstNewYear2000 - 30.1 * s, "1999-12-31T23:59+09:00"},
        {jstNewYear2000 + 89.9 * s, "2000-01-01T00:01+09:00"},
        {jstNewYear2000 + 90.1 * s, "2000-01-01T00:02+09:00"},
        {st::jstNewYearUt(1897) - 20.0 * s, "1897-01-01T00:00+09:00"},
        {st::jstNewYearUt(1896) + 59.0, "1896-02-29T00:00+09:00"},
        {st::jstNewYearUt(2070) - 40.0 * s, "2069-12-31T23:59+09:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(st::formatJstMinute(c.ut), c.at);
    }
}

TEST(CivilTime, TtAndUtDifferByDeltaT) {
    for (int year : {1896, 1950, 2069}) {
        const double ut = st::jstNewYearUt(year) + 180.0;
        const double tt = st::ttFromUt(ut);
        EXPECT_NEAR((tt - ut) * st::kSecondsPerDay, st::deltaTSeconds(st::decimalYear(tt)), 1e-6);
        EXPECT_NEAR(st::utFromTt(tt), ut, 1e-6 / st::kSecondsPerDay);
    }
}

TEST(CrossCheck, ReportsLargestDifferenceAndWhere) {
    const std::vector<st::YearTerms> primary{erfaYear(1989), erfaYear(1990)};
    auto reference = primary;
    reference[1].terms[termIndex("芒種")].ut += 90.0 / st::kSecondsPerDay;
    reference[0].terms[termIndex("立冬")].ut -= 30.0 / st::kSecondsPerDay;

    const auto check = st::compareTables(primary, reference, "test");
    EXPECT_NEAR(check.maxDiffSeconds, 90.0, 1e-3);
    EXPECT_EQ(check.maxDiffAt, "1990年芒種");
    EXPECT_TRUE(check.withinTolerance());

    reference[1].terms[termIndex("芒種")].ut += 31.0 / st::kSecondsPerDay;
    EXPECT_FALSE(st::compareTables(primary, reference, "test").withinTolerance());

    EXPECT_THROW(st::compareTables(primary, {primary[0]}, "test"), std::invalid_argument);
    EXPECT_THROW(st::compareTables(primary, {primary[1], primary[0]}, "test"), std::invalid_argument);
}

TEST(CommittedDocument, HasTheExpectedShape) {
    const auto doc = committedDocument();

    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"meta", "years"}));

    std::vector<std::string> metaKeys;
    for (const auto& [key, value] : doc.at("meta").items()) metaKeys.push_back(key);
    EXPECT_EQ(metaKeys, (std::vector<std::string>{"generatedAt", "generator", "method", "crossCheck", "timezone",
                                                  "precision", "range", "guaranteedRange", "monthShiLegend"}));
    const auto& meta = doc.at("meta");
    EXPECT_EQ(meta.at("range"), (nlohmann::ordered_json{{"from", 1896}, {"to", 2069}}));
    EXPECT_EQ(meta.at("guaranteedRange"), (nlohmann::ordered_json{{"from", 1897}, {"to", 2068}}));
    EXPECT_EQ(meta.at("crossCheck").at("toleranceSeconds"), 120);
    EXPECT_LE(meta.at("crossCheck").at("maxDiffSeconds").get<double>(), 120.0);
    // Every ΔT source is named, with the day the observations end.
    const std::string method = meta.at("method");
    for (const char* source : {"定気法", "ERFA", "Table S15", "IERS 14 C04", "leap-seconds.list", "Espenak–Meeus",
                               "2022-11-29"}) {
        EXPECT_NE(method.find(source), std::string::npos) << source;
    }
    EXPECT_TRUE(std::regex_match(meta.at("generatedAt").get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));

    const auto& years = doc.at("years");
    ASSERT_EQ(years.size(), 174u);
    const std::regex atFormat(R"((\d{4})-\d\d-\d\dT\d\d:\d\d\+09:00)");
    std::string previous;
    for (std::size_t y = 0; y < years.size(); ++y) {
        const int year = 1896 + static_cast<int>(y);
        ASSERT_EQ(years[y].at("year"), year);
        const auto& terms = years[y].at("setsuiri");
        ASSERT_EQ(terms.size(), 12u) << year;
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const auto& term = terms[i];
            EXPECT_EQ(term.at("sekki"), std::string(st::kSectionalTerms[i].name)) << year;
            EXPECT_EQ(term.at("monthShi"), st::kSectionalTerms[i].monthShi) << year;
            const std::string at = term.at("at");
            std::smatch m;
            ASSERT_TRUE(std::regex_match(at, m, atFormat)) << at;
            EXPECT_EQ(std::stoi(m[1]), year) << at;
            // One fixed-width format throughout, so text order is time order.
            EXPECT_LT(previous, at);
            previous = at;
        }
    }
}

TEST(CommittedDocument, MatchesARegeneration) {
    const auto doc = committedDocument();
    for (int year : {1896, 1984, 1990, 2023, 2025, 2051, 2069}) {
        const auto& committed = doc.at("years").at(static_cast<std::size_t>(year - 1896));
        ASSERT_EQ(committed.at("year"), year);
        const auto& fresh = erfaYear(year);
        for (std::size_t i = 0; i < fresh.terms.size(); ++i) {
            const auto& entry = committed.at("setsuiri").at(i);
            EXPECT_EQ(entry.at("sekki"), std::string(st::kSectionalTerms[fresh.terms[i].term].name));
            EXPECT_EQ(entry.at("at"), st::formatJstMinute(fresh.terms[i].ut)) << year << " #" << i;
        }
    }
}

TEST(Document, RendersValidJsonForAPartialRange) {
    const std::vector<st::YearTerms> years{erfaYear(1989), erfaYear(1990), erfaYear(1991)};
    st::CrossCheck check;
    check.library = "libnova test";
    check.maxDiffSeconds = 7.26;
    check.maxDiffAt = "1990年小暑";
    const std::string text = st::renderDocument({"2026-01-02T03:04:05.006Z", "vespera test", check}, years);
    const auto doc = nlohmann::ordered_json::parse(text);

    EXPECT_EQ(doc.at("meta").at("crossCheck"),
              (nlohmann::ordered_json{{"library", "libnova test"},
                                      {"maxDiffSeconds", 7.3},
                                      {"maxDiffAt", "1990年小暑"},
                                      {"toleranceSeconds", 120}}));
    EXPECT_EQ(doc.at("meta").at("range"), (nlohmann::ordered_json{{"from", 1989}, {"to", 1991}}));
    EXPECT_EQ(doc.at("meta").at("guaranteedRange"), (nlohmann::ordered_json{{"from", 1990}, {"to", 1990}}));
    EXPECT_EQ(doc.at("years").at(1).at("setsuiri").at(6),
              (nlohmann::ordered_json{{"sekki", "小暑"}, {"at", "1990-07-07T18:00+09:00"}, {"monthShi", 7}}));
}

}  // namespace
