#pragma once
// Reading records back from JSON, for callers that hand the engine its own output or a request.

#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "vespera/chart_input.hpp"
#include "vespera/isohou.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/terminology.hpp"
#include "vespera/tone.hpp"

namespace vespera {

using JsonIn = nlohmann::json;

// A ChartInput record ({date, time, gender, name}). A date part that is missing or not an integer
// gives the reader's message "生年月日が未入力です"; other shape faults a description.
std::variant<ChartInput, std::string> chartInputFromJson(const JsonIn& json);
std::optional<Pillar> pillarFromJson(const JsonIn& json);
std::optional<ByPillar<Pillar>> pillarsFromJson(const JsonIn& json);
std::optional<GuestRelation> guestRelationFromJson(const JsonIn& json);
TextOverrides textOverridesFromJson(const JsonIn& json);
// Keeps the object's own key order, which decides the order of replacement pairs.
LabelOverrides labelOverridesFromJson(const nlohmann::ordered_json& json);

}  // namespace vespera
