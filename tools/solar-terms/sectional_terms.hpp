#pragma once

#include <array>
#include <string_view>

namespace vespera::solar_terms {

// The twelve sectional terms (節) that open each chart month, in the order they
// fall within a civil year: 小寒 in early January through 大雪 in early December.
struct SectionalTerm {
    std::string_view name;
    double longitudeDeg;  // apparent solar longitude the Sun reaches at the term
    int monthShi;         // branch of the month the term opens, 子=0 … 亥=11
};

inline constexpr std::array<SectionalTerm, 12> kSectionalTerms{{
    {"小寒", 285.0, 1},
    {"立春", 315.0, 2},
    {"啓蟄", 345.0, 3},
    {"清明", 15.0, 4},
    {"立夏", 45.0, 5},
    {"芒種", 75.0, 6},
    {"小暑", 105.0, 7},
    {"立秋", 135.0, 8},
    {"白露", 165.0, 9},
    {"寒露", 195.0, 10},
    {"立冬", 225.0, 11},
    {"大雪", 255.0, 0},
}};

}  // namespace vespera::solar_terms
