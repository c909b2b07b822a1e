/*
 * Declares one writeJson overload per engine record, each writing that record's fields into a
 * JsonWriter passed in by the caller, plus templates built on top of them. The ByPillar template
 * writes its three members under fixed keys through w.field. jsonText runs any value through a
 * fresh writer and returns the text. toJson and toJsonList parse that text back into an nlohmann
 * ordered_json document, so keys keep the order the writer produced them in.
 */
#pragma once
// One JSON writer per record, with the record's own field names. The CLI and the page's engine
// entry print exactly this.

#include <nlohmann/json.hpp>

#include "vespera/bundle.hpp"
#include "vespera/calendar.hpp"
#include "vespera/chart_input.hpp"
#include "vespera/compatibility.hpp"
#include "vespera/daiun.hpp"
#include "vespera/family.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/fortune.hpp"
#include "vespera/isohou.hpp"
#include "vespera/json_writer.hpp"
#include "vespera/kanshi.hpp"
#include "vespera/koyomi.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/month_calendar.hpp"
#include "vespera/relation_strength.hpp"
#include "vespera/terminology.hpp"
#include "vespera/texts.hpp"
#include "vespera/school.hpp"
#include "vespera/uchuban.hpp"

namespace vespera {

using Json = nlohmann::ordered_json;

void writeJson(JsonWriter& w, const Pillar& pillar);
void writeJson(JsonWriter& w, const TimeOfDay& time);
void writeJson(JsonWriter& w, const ChartInput& input);
void writeJson(JsonWriter& w, const School& school);
void writeJson(JsonWriter& w, const SolarTermPoint& point);
void writeJson(JsonWriter& w, const Koyomi& koyomi);
void writeJson(JsonWriter& w, const Insen& insen);
void writeJson(JsonWriter& w, const Yosen& yosen);
void writeJson(JsonWriter& w, const Tenchusatsu& tenchusatsu);
void writeJson(JsonWriter& w, const Suuriho& suuriho);
void writeJson(JsonWriter& w, const Shugoshin& shugoshin);
void writeJson(JsonWriter& w, const StemPresence& presence);
void writeJson(JsonWriter& w, const Kakukyoku& pattern);
void writeJson(JsonWriter& w, const Interpretation& interpretation);
void writeJson(JsonWriter& w, const Meishiki& meishiki);
void writeJson(JsonWriter& w, const Relation& relation);
void writeJson(JsonWriter& w, const GuestRelation& relation);
void writeJson(JsonWriter& w, const BranchMatch& match);
void writeJson(JsonWriter& w, const PhaseRelationResult& relation);
void writeJson(JsonWriter& w, const SoukokuGraph& graph);
void writeJson(JsonWriter& w, const FortuneRow& row);
void writeJson(JsonWriter& w, const DaiunPeriod& period);
void writeJson(JsonWriter& w, const Daiun& daiun);
void writeJson(JsonWriter& w, const Point& point);
void writeJson(JsonWriter& w, const UchubanGeometry& geometry);
void writeJson(JsonWriter& w, const DayMatch& match);
void writeJson(JsonWriter& w, const CalendarDay& day);
void writeJson(JsonWriter& w, const MonthCalendar& calendar);
void writeJson(JsonWriter& w, const FamilyEntry& entry);
void writeJson(JsonWriter& w, const FamilyStems& family);
void writeJson(JsonWriter& w, const UchubanOverlap& overlap);
void writeJson(JsonWriter& w, const NikkanRelation& relation);
void writeJson(JsonWriter& w, const CrossMatch& match);
void writeJson(JsonWriter& w, const CompatibilityResult& result);
void writeJson(JsonWriter& w, const FortuneText& text);
void writeJson(JsonWriter& w, const ResolvedFortuneItem& item);
void writeJson(JsonWriter& w, const TextEntry& entry);
void writeJson(JsonWriter& w, const StrongestRelation& relation);
void writeJson(JsonWriter& w, const TermDefinition& term);
void writeJson(JsonWriter& w, const ReplacementPair& pair);
// The bundle record as a whole; BundleResult below wraps it with the error alternative.
void writeJson(JsonWriter& w, const ChartBundle& bundle);
// {"ok": bundle} or {"error": message}
void writeJson(JsonWriter& w, const BundleResult& result);

// Keys always come out as year, month, day, whatever T is; T must itself be writable, for example
// Point or double in the uchuban geometry's ByPillar<Point> and ByPillar<double>.
template <class T>
void writeJson(JsonWriter& w, const ByPillar<T>& value) {
  w.object([&] {
    w.field("year", value.year);
    w.field("month", value.month);
    w.field("day", value.day);
  });
}

// The JSON text of a record, a list of records or a scalar.
template <class T>
std::string jsonText(const T& value) {
  // A new writer on every call, so no output is carried over from an earlier value.
  JsonWriter w;
  w.value(value);
  return w.take();
}

// The same as a document, for callers that add to it or pick from it.
template <class T>
Json toJson(const T& value) {
  // A round trip through text: the value is serialised by jsonText and then parsed as
  // ordered_json, which keeps the writer's key order instead of sorting keys. Any parse failure
  // would surface as nlohmann's parse exception.
  return Json::parse(jsonText(value));
}
template <class T>
Json toJsonList(const std::vector<T>& items) {
  // Only forwards to toJson; the vector goes through the same writer path as any other value.
  return toJson(items);
}

}  // namespace vespera
