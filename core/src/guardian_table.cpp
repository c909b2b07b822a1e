#include "vespera/guardian_table.hpp"

#include <string>
#include <string_view>

#include "vespera/error.hpp"
#include "vespera/symbols.hpp"

namespace vespera {
namespace {

// Written as the discipline's table reads: one row per day stem, "primary secondary" per month
// branch 子 … 亥.
constexpr std::string_view kRows[10][12] = {
    {"丁庚", "丁庚", "丙癸", "庚丙", "庚壬", "癸庚", "癸庚", "癸庚", "庚丁", "庚丁", "庚丁", "庚丁"},
    {"丙戊", "丙戊", "丙癸", "丙癸", "癸丙", "癸丙", "癸丙", "癸丙", "丙癸", "癸丙", "癸辛", "丙戊"},
    {"壬戊", "壬甲", "壬庚", "壬己", "壬甲", "壬庚", "壬庚", "壬庚", "壬戊", "壬癸", "甲壬", "甲戊"},
    {"甲庚", "甲庚", "甲庚", "庚甲", "甲庚", "甲庚", "壬庚", "甲壬", "甲庚", "甲庚", "甲庚", "甲庚"},
    {"丙甲", "丙甲", "丙甲", "丙甲", "甲丙", "甲丙", "壬甲", "癸甲", "丙癸", "丙癸", "甲丙", "甲丙"},
    {"丙甲", "丙甲", "丙庚", "甲癸", "丙癸", "癸丙", "癸丙", "癸丙", "丙癸", "丙癸", "甲丙", "丙甲"},
    {"丁甲", "丙丁", "戊甲", "丁甲", "甲丁", "壬戊", "壬癸", "丁甲", "丁甲", "丁甲", "甲壬", "丁丙"},
    {"丙戊", "丙壬", "己壬", "壬甲", "壬甲", "壬甲", "壬己", "壬庚", "壬甲", "壬甲", "壬甲", "壬丙"},
    {"戊丙", "丙丁", "庚丙", "戊辛", "甲庚", "壬辛", "癸庚", "辛甲", "戊丁", "甲庚", "甲丙", "戊丙"},
    {"丙辛", "丙丁", "辛丙", "庚辛", "丙辛", "辛庚", "庚辛", "庚辛", "丁甲", "辛丙", "辛甲", "庚辛"},
};

// Every cell above is two stem names; a typo fails here on first use rather than as a wrong stem.
int stemOfCell(std::string_view name) {
  const auto stem = stemIndexOf(name);
  if (!stem) throw EngineError("守護神表に十干ではない文字があります: " + std::string(name));
  return *stem;
}

GuardianTable buildTable() {
  constexpr std::size_t kStemBytes = 3;  // every stem name is one three-byte UTF-8 character
  GuardianTable table;
  for (const auto& row : kRows) {
    GuardianRow cells;
    for (std::string_view cell : row) {
      cells.push_back(GuardianEntry{
          .primary = stemOfCell(cell.substr(0, kStemBytes)),
          .secondary = stemOfCell(cell.substr(kStemBytes, kStemBytes)),
          .imigamiOverride = std::nullopt,
      });
    }
    table.push_back(std::move(cells));
  }
  return table;
}

}  // namespace

const GuardianTable& standardGuardianTable() {
  static const GuardianTable table = buildTable();
  return table;
}

}  // namespace vespera
