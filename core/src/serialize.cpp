#include "vespera/serialize.hpp"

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

Json toJson(const Meishiki& meishiki) {
  // Records whose computation has not been built yet are written as null or empty, so readers
  // can already rely on every member being present.
  return Json{
      {"input", toJson(meishiki.input)},
      {"schoolId", meishiki.schoolId},
      {"koyomi", toJson(meishiki.koyomi)},
      {"insen", toJson(meishiki.insen)},
      {"yosen", nullptr},
      {"tenchusatsu", nullptr},
      {"suuriho", nullptr},
      {"shugoshin", nullptr},
      {"kakukyoku", Json::array()},
      {"interpretation", {{"sections", Json::array()}}},
      {"warnings", meishiki.warnings},
  };
}

Json toJson(const ChartBundle& bundle) {
  return Json{
      {"meishiki", toJson(bundle.meishiki)},
      {"daiun", nullptr},
      {"nenun", Json::array()},
      {"uchuban", nullptr},
  };
}

Json toJson(const BundleResult& result) {
  if (result.bundle) return Json{{"ok", toJson(*result.bundle)}};
  return Json{{"error", result.error.value_or("計算中に不明なエラーが発生しました")}};
}

}  // namespace vespera
