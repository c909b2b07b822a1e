/*
 * Reads engine inputs out of parsed JSON and tolerates slips where it can. chartInputFromJson
 * returns either the input or a reader-facing message. The pillar readers return nothing when any
 * part is unreadable. The override readers skip entries of the wrong type instead of failing.
 * Every integer field goes through one helper that also accepts whole-valued floats.
 */
#include "vespera/decode.hpp"

namespace vespera {
namespace {

// Returns nothing for a non-object, a missing key, a fraction, or a float at or beyond ±1e9; JSON
// integers go straight to get<int>.
std::optional<int> integer(const JsonIn& object, const char* name) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(name);
  if (found == object.end()) return std::nullopt;
  if (found->is_number_integer()) return found->get<int>();
  // JavaScript numbers such as 1990.0 still count; 1990.5 does not.
  if (found->is_number_float()) {
    const double value = found->get<double>();
    if (value == static_cast<double>(static_cast<long long>(value)) && value > -1e9 && value < 1e9)
      return static_cast<int>(value);
  }
  return std::nullopt;
}

}  // namespace

std::variant<ChartInput, std::string> chartInputFromJson(const JsonIn& json) {
  if (!json.is_object()) return std::string("入力の形式が不正です");
  // A missing date becomes null, so integer() returns nothing and the missing-birth message
  // follows; the date values are not range-checked here.
  const JsonIn date = json.value("date", JsonIn());
  const auto year = integer(date, "year"), month = integer(date, "month"), day = integer(date, "day");
  if (!year || !month || !day) return std::string("生年月日が未入力です");

  // Defaults before the optional fields: time unknown, female, empty name.
  ChartInput input{.date = {*year, *month, *day}, .time = std::nullopt, .gender = Gender::female, .name = ""};
  // An absent or null time stays unknown. A present time needs both hour 0–23 and minute 0–59, so
  // {"hour": 9.0, "minute": 30} is read as 9:30.
  if (const auto time = json.find("time"); time != json.end() && !time->is_null()) {
    const auto hour = integer(*time, "hour"), minute = integer(*time, "minute");
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
      return std::string("出生時刻は 0:00〜23:59 で指定してください");
    input.time = TimeOfDay{*hour, *minute};
  }
  // An absent or null gender keeps female, but a non-string or an unknown id is an error rather
  // than a fallback.
  if (const auto gender = json.find("gender"); gender != json.end() && !gender->is_null()) {
    const auto parsed = gender->is_string() ? parseGender(gender->get<std::string>()) : std::nullopt;
    if (!parsed) return std::string("性別は male または female で指定してください");
    input.gender = *parsed;
  }
  // A name that is not a string is ignored without an error.
  if (const auto name = json.find("name"); name != json.end() && name->is_string()) input.name = name->get<std::string>();
  return input;
}

std::optional<Pillar> pillarFromJson(const JsonIn& json) {
  const auto index = integer(json, "index");
  if (!index) return std::nullopt;
  // The index is not range-checked here; kanshiFromIndex receives it as given.
  return kanshiFromIndex(*index);
}

std::optional<ByPillar<Pillar>> pillarsFromJson(const JsonIn& json) {
  if (!json.is_object()) return std::nullopt;
  const auto year = pillarFromJson(json.value("year", JsonIn()));
  const auto month = pillarFromJson(json.value("month", JsonIn()));
  const auto day = pillarFromJson(json.value("day", JsonIn()));
  // All three pillars are required; one bad pillar rejects the set.
  if (!year || !month || !day) return std::nullopt;
  return ByPillar<Pillar>{*year, *month, *day};
}

std::optional<GuestRelation> guestRelationFromJson(const JsonIn& json) {
  // A string kind is required. Non-string entries in pillars are dropped, and a non-string detail
  // leaves detail empty.
  if (!json.is_object() || !json.contains("kind") || !json["kind"].is_string()) return std::nullopt;
  GuestRelation relation{.kind = json["kind"].get<std::string>(), .pillars = {}, .detail = std::nullopt};
  if (const auto pillars = json.find("pillars"); pillars != json.end() && pillars->is_array())
    for (const JsonIn& p : *pillars)
      if (p.is_string()) relation.pillars.push_back(p.get<std::string>());
  if (const auto detail = json.find("detail"); detail != json.end() && detail->is_string())
    relation.detail = detail->get<std::string>();
  return relation;
}

TextOverrides textOverridesFromJson(const JsonIn& json) {
  TextOverrides overrides;
  if (!json.is_object()) return overrides;
  // Keys whose value is not an array are skipped, and non-string paragraphs inside an array are
  // dropped.
  for (const auto& [id, paragraphs] : json.items()) {
    if (!paragraphs.is_array()) continue;
    std::vector<std::string> list;
    for (const JsonIn& p : paragraphs)
      if (p.is_string()) list.push_back(p.get<std::string>());
    overrides[id] = std::move(list);
  }
  return overrides;
}

// Takes ordered_json so the pairs keep the key order of the request.
LabelOverrides labelOverridesFromJson(const nlohmann::ordered_json& json) {
  LabelOverrides overrides;
  if (!json.is_object()) return overrides;
  for (const auto& [key, label] : json.items())
    if (label.is_string()) overrides.emplace_back(key, label.get<std::string>());
  return overrides;
}

}  // namespace vespera
