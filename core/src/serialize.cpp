#include "vespera/serialize.hpp"

#include "vespera/symbols.hpp"

namespace vespera {
namespace {

template <class T, class F>
Json byPillar(const ByPillar<T>& value, F&& each) {
  return Json{{"year", each(value.year)}, {"month", each(value.month)}, {"day", each(value.day)}};
}

}  // namespace

Json toJson(const Pillar& pillar) {
  return Json{{"index", pillar.index}, {"kan", pillar.kan}, {"shi", pillar.shi}};
}

Json toJson(const TimeOfDay& time) { return Json{{"hour", time.hour}, {"minute", time.minute}}; }

Json toJson(const ChartInput& input) {
  return Json{
      {"date", {{"year", input.date.year}, {"month", input.date.month}, {"day", input.date.day}}},
      {"time", input.time ? toJson(*input.time) : Json(nullptr)},
      {"gender", genderId(input.gender)},
      {"name", input.name},
  };
}

Json toJson(const School& school) {
  Json table = Json::array();
  for (const ZokanEntry& entry : school.zokanTable) {
    Json segments = Json::array();
    for (const ZokanSegment& segment : entry.segments)
      segments.push_back({{"untilDay", segment.untilDay}, {"kan", segment.kan}});
    table.push_back({{"segments", std::move(segments)},
                     {"nijuhachigen", Json(std::vector<int>(entry.nijuhachigen.begin(),
                                                            entry.nijuhachigen.end()))}});
  }
  return Json{
      {"id", school.id},
      {"label", school.label},
      {"yearBoundary", school.yearBoundary},
      {"setsuiriPrecision", school.setsuiriPrecision},
      {"zokanTable", std::move(table)},
      {"unknownTimeFallback", toJson(school.unknownTimeFallback)},
      {"ritsuunRounding", school.ritsuunRounding},
      {"zokanDayCount", school.zokanDayCount},
  };
}

Json toJson(const SolarTermPoint& point) {
  return Json{{"atMs", point.atMs},
              {"monthShi", point.monthShi},
              {"sekki", point.sekki},
              {"calendarYear", point.calendarYear}};
}

Json toJson(const Koyomi& koyomi) {
  return Json{
      {"yearKanshi", toJson(koyomi.yearKanshi)},
      {"monthKanshi", toJson(koyomi.monthKanshi)},
      {"dayKanshi", toJson(koyomi.dayKanshi)},
      {"daysFromSetsuiri", koyomi.daysFromSetsuiri},
      {"governingSekki", {{"name", koyomi.governingSekki.name}, {"atMs", koyomi.governingSekki.atMs}}},
      {"setsunen", koyomi.setsunen},
  };
}

Json toJson(const Insen& insen) {
  return Json{
      {"pillars", byPillar(insen.pillars, [](const Pillar& p) { return toJson(p); })},
      {"zokan", byPillar(insen.zokan, [](int stem) { return Json(stem); })},
      {"nijuhachigen", byPillar(insen.nijuhachigen, [](const std::vector<int>& stems) { return Json(stems); })},
  };
}

Json toJson(const Yosen& yosen) {
  const YosenStars& s = yosen.stars;
  const YosenJusei& j = yosen.jusei;
  return Json{
      {"stars", {{"north", s.north}, {"center", s.center}, {"south", s.south}, {"east", s.east}, {"west", s.west}}},
      {"jusei", {{"early", j.early}, {"middle", j.middle}, {"late", j.late}}},
  };
}

Json toJson(const Tenchusatsu& t) {
  return Json{{"group", t.group},
              {"branches", Json::array({t.branches[0], t.branches[1]})},
              {"hasBirthYear", t.hasBirthYear},
              {"hasBirthMonth", t.hasBirthMonth}};
}

Json toJson(const Suuriho& suuriho) {
  Json scores = Json::object(), byGogyo = Json::object();
  for (std::size_t phase = 0; phase < 5; ++phase) {
    scores[std::string(kSuurihoScoreKeys[phase])] = suuriho.byGogyo[phase];
    byGogyo[std::string(kPhaseNames[phase])] = suuriho.byGogyo[phase];
  }
  Json breakdown = Json::array();
  for (const SuurihoRow& row : suuriho.breakdown)
    breakdown.push_back({{"source", row.source},
                         {"kan", row.kan},
                         {"gogyo", row.gogyo},
                         {"points", Json::array({row.points[0], row.points[1], row.points[2]})},
                         {"subtotal", row.subtotal}});
  return Json{{"total", suuriho.total},
              {"scores", std::move(scores)},
              {"byGogyo", std::move(byGogyo)},
              {"dominant", suuriho.dominant},
              {"breakdown", std::move(breakdown)}};
}

Json toJson(const StemPresence& presence) {
  return Json{{"target", presence.target}, {"tenkan", presence.tenkan}, {"zokan", presence.zokan}};
}

Json toJson(const Shugoshin& shugoshin) {
  return Json{
      {"primary", shugoshin.primary},
      {"secondary", shugoshin.secondary},
      {"imigami", shugoshin.imigami},
      {"presence",
       {{"primaryInMeishiki", shugoshin.presence.primaryInMeishiki},
        {"secondaryInMeishiki", shugoshin.presence.secondaryInMeishiki}}},
      {"detail",
       {{"primary", toJson(shugoshin.detail.primary)},
        {"secondary", toJson(shugoshin.detail.secondary)},
        {"imigami", toJsonList(shugoshin.detail.imigami)}}},
  };
}

Json toJson(const Kakukyoku& pattern) {
  return Json{{"id", pattern.id}, {"name", pattern.name}, {"type", pattern.type}, {"description", pattern.description}};
}

Json toJson(const Interpretation& interpretation) {
  Json sections = Json::array();
  for (const InterpretationSection& section : interpretation.sections)
    sections.push_back({{"id", section.id}, {"title", section.title}, {"paragraphs", section.paragraphs}});
  return Json{{"sections", std::move(sections)}};
}

Json toJson(const Meishiki& meishiki) {
  return Json{
      {"input", toJson(meishiki.input)},
      {"schoolId", meishiki.schoolId},
      {"koyomi", toJson(meishiki.koyomi)},
      {"insen", toJson(meishiki.insen)},
      {"yosen", toJson(meishiki.yosen)},
      {"tenchusatsu", toJson(meishiki.tenchusatsu)},
      {"suuriho", toJson(meishiki.suuriho)},
      {"shugoshin", toJson(meishiki.shugoshin)},
      {"kakukyoku", toJsonList(meishiki.kakukyoku)},
      {"interpretation", toJson(meishiki.interpretation)},
      {"warnings", meishiki.warnings},
  };
}

Json toJson(const Relation& relation) {
  Json json{{"kind", relation.kind}};
  if (relation.detail) json["detail"] = *relation.detail;
  return json;
}

Json toJson(const GuestRelation& relation) {
  Json json{{"kind", relation.kind}, {"pillars", relation.pillars}};
  if (relation.detail) json["detail"] = *relation.detail;
  return json;
}

Json toJson(const BranchMatch& match) { return Json{{"type", matchTypeId(match.type)}, {"name", match.name}}; }

Json toJson(const PhaseRelationResult& relation) {
  return Json{{"kind", phaseRelationKindId(relation.kind)}, {"from", phaseRelationFromId(relation.from)}};
}

Json toJson(const SoukokuGraph& graph) {
  Json nodes = Json::array(), edges = Json::array();
  for (const SoukokuNode& n : graph.nodes)
    nodes.push_back({{"id", n.id}, {"pillar", n.pillar}, {"layer", n.layer}, {"glyphIndex", n.glyphIndex},
                     {"gogyo", n.gogyo}, {"inyo", n.inyo}, {"pos", {{"x", n.x}, {"y", n.y}}}});
  for (const SoukokuEdge& e : graph.edges)
    edges.push_back({{"from", e.from}, {"to", e.to}, {"kind", phaseRelationKindId(e.kind)}, {"route", e.route}});
  return Json{{"nodes", std::move(nodes)},
              {"edges", std::move(edges)},
              {"counts", {{"hiwa", graph.counts.hiwa}, {"sousei", graph.counts.sousei}, {"soukoku", graph.counts.soukoku}}}};
}

Json toJson(const FortuneRow& row) {
  Json at{{"year", row.at.year}};
  if (row.at.month) at["month"] = *row.at.month;
  if (row.at.day) at["day"] = *row.at.day;
  Json json{{"kanshi", toJson(row.kanshi)}, {"at", std::move(at)}};
  if (row.startAge) json["startAge"] = *row.startAge;
  json["shusei"] = row.shusei;
  json["jusei"] = row.jusei;
  json["isohou"] = toJsonList(row.isohou);
  json["isTenchusatsu"] = row.isTenchusatsu;
  return json;
}

Json toJson(const DaiunPeriod& period) {
  return Json{{"kanshi", toJson(period.kanshi)}, {"startAge", period.startAge}, {"shusei", period.shusei},
              {"jusei", period.jusei}, {"isohou", toJsonList(period.isohou)},
              {"isTenchusatsu", period.isTenchusatsu}};
}

Json toJson(const Daiun& daiun) {
  const KakeFlags& f = daiun.kake.flags;
  return Json{
      {"direction", daiun.direction},
      {"ritsuun", daiun.ritsuun},
      {"preRitsuun", {{"kanshi", toJson(daiun.preRitsuun)}}},
      {"periods", toJsonList(daiun.periods)},
      {"tenchusatsuPeriodIndices", daiun.tenchusatsuPeriodIndices},
      {"kake",
       {{"type", daiun.kake.type},
        {"flags",
         {{"firstPeriodTenchusatsu", f.firstPeriodTenchusatsu},
          {"nichizaTenchusatsu", f.nichizaTenchusatsu},
          {"taihankaiWithDay", f.taihankaiWithDay},
          {"ritchinWithDay", f.ritchinWithDay},
          {"natchinWithDay", f.natchinWithDay}}}}},
  };
}

Json toJson(const Point& point) { return Json{{"x", point.x}, {"y", point.y}}; }

Json toJson(const UchubanGeometry& g) {
  return Json{
      {"radius", g.radius},
      {"points", byPillar(g.points, [](const Point& p) { return toJson(p); })},
      {"angles", byPillar(g.angles, [](double a) { return Json(a); })},
      {"triangle",
       {{"area", g.triangle.area},
        {"areaRatio", g.triangle.areaRatio},
        {"centroid", toJson(g.triangle.centroid)},
        {"perimeter", g.triangle.perimeter},
        {"isDegenerate", g.triangle.isDegenerate}}},
  };
}

Json toJson(const DayMatch& match) {
  return Json{{"type", matchTypeId(match.type)}, {"name", match.name}, {"against", match.against},
              {"isHoushoukyu", match.isHoushoukyu}};
}

Json toJson(const CalendarDay& day) {
  return Json{{"dateString", day.dateString}, {"dayNum", day.dayNum}, {"isCurrentMonth", day.isCurrentMonth},
              {"kanjiKake", day.kanjiKake}, {"isTenchusatsu", day.isTenchusatsu},
              {"isMonthTenchusatsu", day.isMonthTenchusatsu}, {"juudaiStar", day.juudaiStar},
              {"juunidaiStar", day.juunidaiStar}, {"ihouhoMatches", toJsonList(day.ihouhoMatches)}};
}

Json toJson(const MonthCalendar& calendar) {
  return Json{{"year", calendar.year}, {"month", calendar.month},
              {"isMonthTenchusatsu", calendar.isMonthTenchusatsu}, {"days", toJsonList(calendar.days)}};
}

Json toJson(const FamilyEntry& e) {
  return Json{{"id", e.id}, {"label", e.label}, {"kan", e.kan}, {"gogyo", e.gogyo}, {"inyo", e.inyo},
              {"shusei", e.shusei}, {"derivation", e.derivation}, {"presence", e.presence},
              {"generation", e.generation}};
}

Json toJson(const FamilyStems& family) {
  return Json{{"gender", genderId(family.gender)}, {"dayKan", family.dayKan},
              {"entries", toJsonList(family.entries)}, {"presentCount", family.presentCount}};
}

Json toJson(const UchubanOverlap& o) {
  return Json{{"person1Area", o.person1Area}, {"person2Area", o.person2Area}, {"overlapArea", o.overlapArea},
              {"overlapRatio", o.overlapRatio}, {"relationshipType", o.relationshipType},
              {"person1", toJson(o.person1)}, {"person2", toJson(o.person2)},
              {"overlapPolygon", toJsonList(o.overlapPolygon)}};
}

Json toJson(const NikkanRelation& r) {
  return Json{{"type", r.type}, {"label", r.label}, {"description", r.description}, {"detail", r.detail}};
}

Json toJson(const CrossMatch& m) {
  return Json{{"combination", m.combination}, {"type", matchTypeId(m.type)}, {"name", m.name},
              {"isHoushoukyu", m.isHoushoukyu}};
}

Json toJson(const CompatibilityResult& result) {
  return Json{{"uchuban", toJson(result.uchuban)},
              {"nikkanRelation", toJson(result.nikkanRelation)},
              {"ihouhoMatches", toJsonList(result.ihouhoMatches)}};
}

Json toJson(const FortuneText& text) { return Json{{"label", text.label}, {"paragraphs", text.paragraphs}}; }

Json toJson(const ResolvedFortuneItem& item) {
  return Json{{"heading", item.heading}, {"paragraphs", item.paragraphs}, {"isCustom", item.isCustom}};
}

Json toJson(const TextEntry& entry) {
  return Json{{"id", entry.id}, {"category", entry.category}, {"label", entry.label},
              {"defaultParagraphs", entry.defaultParagraphs}};
}

Json toJson(const StrongestRelation& r) {
  return Json{{"name", r.name}, {"category", r.category}, {"against", r.against}, {"phenomenon", r.phenomenon}};
}

Json toJson(const TermDefinition& term) {
  return Json{{"key", term.key}, {"defaultLabel", term.defaultLabel}, {"hint", term.hint}, {"group", term.group}};
}

Json toJson(const ReplacementPair& pair) { return Json{{"from", pair.from}, {"to", pair.to}}; }

Json toJson(const ChartBundle& bundle) {
  return Json{
      {"meishiki", toJson(bundle.meishiki)},
      {"daiun", toJson(bundle.daiun)},
      {"nenun", toJsonList(bundle.nenun)},
      {"uchuban", toJson(bundle.uchuban)},
  };
}

Json toJson(const BundleResult& result) {
  if (result.bundle) return Json{{"ok", toJson(*result.bundle)}};
  return Json{{"error", result.error.value_or("計算中に不明なエラーが発生しました")}};
}

}  // namespace vespera
