#pragma once
// One JSON writer per record, with the record's own field names. The CLI and the page's engine
// entry print exactly this.

#include <nlohmann/json.hpp>

#include "vespera/bundle.hpp"
#include "vespera/calendar.hpp"
#include "vespera/chart_input.hpp"
#include "vespera/kanshi.hpp"
#include "vespera/koyomi.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/school.hpp"

namespace vespera {

using Json = nlohmann::ordered_json;

Json toJson(const Pillar& pillar);
Json toJson(const TimeOfDay& time);
Json toJson(const ChartInput& input);
Json toJson(const School& school);
Json toJson(const SolarTermPoint& point);
Json toJson(const Koyomi& koyomi);
Json toJson(const Insen& insen);
Json toJson(const Meishiki& meishiki);
Json toJson(const ChartBundle& bundle);
// {"ok": bundle} or {"error": message}
Json toJson(const BundleResult& result);

}  // namespace vespera
