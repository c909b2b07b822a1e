// Commands that compute whole charts: the reader's bundle, the partner's chart, the register's tags.
#include <exception>

#include "commands.hpp"
#include "vespera/bundle.hpp"
#include "vespera/compatibility.hpp"
#include "vespera/decode.hpp"
#include "vespera/family.hpp"
#include "vespera/school_tag.hpp"

namespace vespera::entry {
namespace {

// The chart commands answer a reader mistake inside "ok", beside a null chart, so the page can show
// it next to the form; an unknown school is reported before anything about the birth.
template <class Result>
Answer chartResult(const char* chartField, const Result& chart, const std::optional<std::string>& error) {
  JsonWriter w;
  w.object([&] {
    w.field(chartField, chart);
    w.field("error", error);
  });
  return Answer::text(w.take());
}

Answer bundleCommand(const In& a) {
  const std::string school = schoolArg(a);
  auto decoded = chartInputFromJson(JsonIn::parse(a.value("input", In()).dump()));
  if (const auto* message = std::get_if<std::string>(&decoded))
    return Json{{"bundle", nullptr}, {"error", unknownSchoolError(school).value_or(*message)}};
  const BundleResult r = computeBundle(std::get<ChartInput>(decoded), school, overridesArg(a, "textOverrides"),
                                       toneArg(a), intArg(a, "nenunStartYear"));
  return chartResult("bundle", r.bundle, r.error);
}

Answer partnerChartCommand(const In& a) {
  const std::string school = schoolArg(a);
  if (auto error = unknownSchoolError(school)) return Json{{"meishiki", nullptr}, {"error", *error}};
  const PartnerChartResult r = computePartnerChart(inputArg(a), *findSchool(school), calendarIndex());
  return chartResult("meishiki", r.meishiki, r.error);
}

// Many register records in one call: the background tagging crosses into the engine once per batch.
Answer schoolTagsCommand(const In& a) {
  const auto list = a.find("inputs");
  if (list == a.end() || !list->is_array()) bad("inputs は配列で指定してください");
  Json result = Json::array();
  for (const In& item : *list) {
    const auto decoded = chartInputFromJson(JsonIn::parse(item.dump()));
    const ChartInput* input = std::get_if<ChartInput>(&decoded);
    Json tags = Json::object();
    for (const School& school : schoolRegistry()) {
      // A record whose birth cannot be read gets the empty tag, like a chart that fails.
      const SchoolTag tag = input ? schoolTag(*input, school, calendarIndex()) : SchoolTag{};
      tags[std::string(school.id)] = {{"nikkan", tag.nikkan}, {"kakuryoku", tag.kakuryoku}};
    }
    result.push_back(std::move(tags));
  }
  return result;
}

}  // namespace

void addChartCommands(Commands& commands) {
  commands.insert({
      {"computeBundle", bundleCommand},
      {"computePartnerChart", partnerChartCommand},
      {"schoolTags", schoolTagsCommand},
      {"schoolRegistry", [](const In&) { return written(schoolRegistry()); }},
      {"familyStems",
       [](const In& a) {
         const Meishiki m = chartArg(a);
         return written(familyStems(m.insen, m.input.gender));
       }},
  });
}

}  // namespace vespera::entry
