// Commands of the fortune tables, the month calendar, the ages and the diagnosis modules.
#include "commands.hpp"
#include "vespera/bundle.hpp"
#include "vespera/error.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/month_calendar.hpp"

#include <optional>
#include <string>

namespace vespera::entry {
namespace {

Answer dayRowsCommand(const In& a) {
  const In date = a.value("date", In::object());
  const int year = intArg(date, "year"), month = intArg(date, "month"), day = intArg(date, "day");
  const int count = intArg(a, "count");
  return written(dayFortuneRows(chartArg(a), year, month, day, count));
}

// With "pillars" the chart is not computed again from its birth: the calendar reads nothing else.
Answer monthCalendarCommand(const In& a) {
  const int year = intArg(a, "year"), month = intArg(a, "month");
  if (a.contains("pillars")) return written(monthCalendar(year, month, pillarsArg(a, "pillars")));
  return written(monthCalendar(year, month, chartArg(a)));
}

// One age, or with "years" the age column of a whole table in one call.
Answer displayAgeCommand(const In& a, bool column) {
  const AgeDisplayMode mode = ageModeArg(a, "mode").value_or(AgeDisplayMode::manNenrei);
  const int civilBirthYear = intArg(a, "civilBirthYear"), setsunen = intArg(a, "setsunen");
  if (!column) return Json(displayAge(intArg(a, "year"), civilBirthYear, setsunen, mode));
  Json ages = Json::array();
  for (const int year : intListArg(a, "years")) ages.push_back(displayAge(year, civilBirthYear, setsunen, mode));
  return ages;
}

Answer fortuneModulesCommand(const In&) {
  Json list = Json::array();
  for (const FortuneModuleInfo& m : kFortuneModules)
    list.push_back({{"id", m.id}, {"title", m.title}, {"displayTitle", displayModuleTitle(m.title)},
                    {"description", m.description}, {"basis", m.basis}});
  return list;
}

// The page asks for every module of one chart in a row, each with the same context: the chart is
// computed once for them rather than once per module. The modules read only the chart's pillars,
// stars, cycles and rows, none of which depend on the installed texts.
const BundleResult& contextBundle(const In& context) {
  thread_local std::string lastKey;
  thread_local std::optional<BundleResult> last;
  std::string key = Json::array({context.value("input", In()), context.value("schoolId", In()),
                                 context.value("nenunStartYear", In())})
                        .dump();
  if (!last || key != lastKey) {
    last = computeBundle(inputArg(context), schoolArg(context), {}, Tone::standard, intArg(context, "nenunStartYear"));
    lastKey = std::move(key);
  }
  return *last;
}

// Without a "context" the module's fallback text; with one, the module read from that birth.
Answer fortuneItemCommand(const In& a) {
  CustomTexts custom;
  for (auto& [id, paragraphs] : overridesArg(a, "customTexts")) custom[id] = paragraphs;
  const ReplacementPairs pairs = buildReplacementPairs(labelOverridesArg(a));
  const In context = a.value("context", In());
  if (!context.is_object())
    return written(resolveFortuneItem(stringArg(a, "moduleId"), nullptr, custom, toneArg(a), pairs));
  const BundleResult& r = contextBundle(context);
  if (!r.bundle) bad(*r.error);
  const In today = context.value("today", In::object());
  const FortuneContext fortune{
      .meishiki = &r.bundle->meishiki, .daiun = &r.bundle->daiun, .nenun = &r.bundle->nenun,
      .ageDisplayMode = ageModeArg(context, "ageDisplayMode"),
      .today = {intArg(today, "year"), intArg(today, "month"), intArg(today, "day")}};
  return written(resolveFortuneItem(stringArg(a, "moduleId"), &fortune, custom, toneArg(a), pairs));
}

Answer enabledModulesCommand(const In& a) {
  std::map<std::string, bool, std::less<>> settings;
  if (const auto found = a.find("outputSettings"); found != a.end() && found->is_object())
    for (const auto& [id, on] : found->items()) settings[id] = on.is_boolean() ? on.get<bool>() : true;
  return Json(enabledModuleIds(settings));
}

}  // namespace

void addFortuneCommands(Commands& commands) {
  commands.insert({
      {"yearFortuneRows",
       [](const In& a) {
         const int firstYear = intArg(a, "firstYear"), count = intArg(a, "count");
         // With "pillars" and "setsunen" the chart is not computed again from its birth.
         if (a.contains("pillars"))
           return written(yearFortuneRows(pillarsArg(a, "pillars"), intArg(a, "setsunen"), firstYear, count));
         return written(yearFortuneRows(chartArg(a), firstYear, count));
       }},
      {"monthFortuneRows",
       [](const In& a) {
         const int year = intArg(a, "year"), firstMonth = intArg(a, "firstMonth"), count = intArg(a, "count");
         return written(monthFortuneRows(chartArg(a), year, firstMonth, count));
       }},
      {"dayFortuneRows", dayRowsCommand},
      {"displayAge", [](const In& a) { return displayAgeCommand(a, false); }},
      {"displayAges", [](const In& a) { return displayAgeCommand(a, true); }},
      {"monthCalendar", monthCalendarCommand},
      {"fortuneModules", fortuneModulesCommand},
      {"resolveFortuneItem", fortuneItemCommand},
      {"enabledModuleIds", enabledModulesCommand},
  });
}

}  // namespace vespera::entry
