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

Json toJson(const Pillar& pillar);
Json toJson(const TimeOfDay& time);
Json toJson(const ChartInput& input);
Json toJson(const School& school);
Json toJson(const SolarTermPoint& point);
Json toJson(const Koyomi& koyomi);
Json toJson(const Insen& insen);
Json toJson(const Yosen& yosen);
Json toJson(const Tenchusatsu& tenchusatsu);
Json toJson(const Suuriho& suuriho);
Json toJson(const Shugoshin& shugoshin);
Json toJson(const StemPresence& presence);
Json toJson(const Kakukyoku& pattern);
Json toJson(const Interpretation& interpretation);
Json toJson(const Meishiki& meishiki);
Json toJson(const Relation& relation);
Json toJson(const GuestRelation& relation);
Json toJson(const BranchMatch& match);
Json toJson(const PhaseRelationResult& relation);
Json toJson(const SoukokuGraph& graph);
Json toJson(const FortuneRow& row);
Json toJson(const DaiunPeriod& period);
Json toJson(const Daiun& daiun);
Json toJson(const Point& point);
Json toJson(const UchubanGeometry& geometry);
Json toJson(const DayMatch& match);
Json toJson(const CalendarDay& day);
Json toJson(const MonthCalendar& calendar);
Json toJson(const FamilyEntry& entry);
Json toJson(const FamilyStems& family);
Json toJson(const UchubanOverlap& overlap);
Json toJson(const NikkanRelation& relation);
Json toJson(const CrossMatch& match);
Json toJson(const CompatibilityResult& result);
Json toJson(const FortuneText& text);
Json toJson(const ResolvedFortuneItem& item);
Json toJson(const TextEntry& entry);
Json toJson(const StrongestRelation& relation);
Json toJson(const TermDefinition& term);
Json toJson(const ReplacementPair& pair);

template <class T>
Json toJsonList(const std::vector<T>& items) {
  Json list = Json::array();
  for (const T& item : items) list.push_back(toJson(item));
  return list;
}
Json toJson(const ChartBundle& bundle);
// {"ok": bundle} or {"error": message}
Json toJson(const BundleResult& result);

}  // namespace vespera
