#include "vespera/entry.hpp"

#include <functional>
#include <unordered_map>

#include "vespera/bundle.hpp"
#include "vespera/compatibility.hpp"
#include "vespera/decode.hpp"
#include "vespera/error.hpp"
#include "vespera/json_writer.hpp"
#include "vespera/family.hpp"
#include "vespera/fortune_modules.hpp"
#include "vespera/month_calendar.hpp"
#include "vespera/relation_strength.hpp"
#include "vespera/school_tag.hpp"
#include "vespera/serialize.hpp"
#include "vespera/symbols.hpp"
#include "vespera/terminology.hpp"
#include "vespera/texts.hpp"

namespace vespera {
namespace {

using In = nlohmann::ordered_json;

// A command's answer: a document, or JSON text written directly (the chart goes out on every
// keystroke, and writing it as text is many times cheaper than building a document first).
struct Answer {
  Answer(Json value) : document(std::move(value)) {}
  static Answer text(std::string json) {
    Answer answer(nullptr);
    answer.written = std::move(json);
    return answer;
  }
  Json document;
  std::optional<std::string> written;
};
using Handler = std::function<Answer(const In&)>;

template <class T>
Answer written(const T& value) {
  return Answer::text(jsonText(value));
}

[[noreturn]] void bad(const std::string& what) { throw EngineError(what); }

int intArg(const In& args, const char* name) {
  const auto found = args.find(name);
  if (found == args.end() || !found->is_number()) bad(std::string(name) + " は数値で指定してください");
  return static_cast<int>(found->get<double>());
}

std::string stringArg(const In& args, const char* name) {
  const auto found = args.find(name);
  if (found == args.end() || !found->is_string()) bad(std::string(name) + " は文字列で指定してください");
  return found->get<std::string>();
}

Tone toneArg(const In& args) {
  const auto found = args.find("tone");
  if (found == args.end() || !found->is_string()) return Tone::standard;
  return parseTone(found->get<std::string>()).value_or(Tone::standard);
}

std::string schoolArg(const In& args) {
  const auto found = args.find("schoolId");
  return found != args.end() && found->is_string() ? found->get<std::string>() : std::string(kDefaultSchoolId);
}

ChartInput inputArg(const In& args) {
  auto decoded = chartInputFromJson(JsonIn::parse(args.value("input", In()).dump()));
  if (auto* message = std::get_if<std::string>(&decoded)) bad(*message);
  return std::get<ChartInput>(decoded);
}

ByPillar<Pillar> pillarsArg(const In& args, const char* name) {
  const auto pillars = pillarsFromJson(JsonIn::parse(args.value(name, In()).dump()));
  if (!pillars) bad(std::string(name) + " は年・月・日の柱で指定してください");
  return *pillars;
}

Pillar pillarArg(const In& args, const char* name) {
  const auto pillar = pillarFromJson(JsonIn::parse(args.value(name, In()).dump()));
  if (!pillar) bad(std::string(name) + " は干支（index）で指定してください");
  return *pillar;
}

TextOverrides overridesArg(const In& args, const char* name = "overrides") {
  return textOverridesFromJson(JsonIn::parse(args.value(name, In::object()).dump()));
}

// The chart a fortune or calendar command reads against, recomputed from its birth.
Meishiki chartArg(const In& args) {
  const School* school = findSchool(schoolArg(args));
  if (!school) bad("未知の流派です: " + schoolArg(args));
  ChartInput input = inputArg(args);
  if (auto error = birthDateError(input.date)) bad(*error);
  return computeMeishiki(input, *school, calendarIndex());
}

ReplacementPairs pairsArg(const In& args) {
  ReplacementPairs pairs;
  if (const auto found = args.find("pairs"); found != args.end() && found->is_array())
    for (const In& pair : *found)
      if (pair.is_object() && pair.value("from", In()).is_string() && pair.value("to", In()).is_string())
        pairs.push_back({pair["from"].get<std::string>(), pair["to"].get<std::string>()});
  return pairs;
}

Paragraphs paragraphsArg(const In& args, const char* name) {
  Paragraphs paragraphs;
  if (const auto list = args.find(name); list != args.end() && list->is_array())
    for (const In& p : *list) paragraphs.push_back(p.is_string() ? p.get<std::string>() : std::string());
  return paragraphs;
}

Json optional(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

const std::unordered_map<std::string, Handler>& handlers() {
  static const std::unordered_map<std::string, Handler> table = {
      {"computeBundle",
       [](const In& a) -> Answer {
         const std::string school = schoolArg(a);
         auto decoded = chartInputFromJson(JsonIn::parse(a.value("input", In()).dump()));
         if (const auto* message = std::get_if<std::string>(&decoded))  // the school is reported first
           return Json{{"bundle", nullptr}, {"error", findSchool(school) ? *message : "未知の流派です: " + school}};
         const BundleResult r = computeBundle(std::get<ChartInput>(decoded), school, overridesArg(a, "textOverrides"),
                                              toneArg(a), intArg(a, "nenunStartYear"));
         JsonWriter w;
         w.object([&] {
           w.field("bundle", r.bundle);
           w.field("error", r.error);
         });
         return Answer::text(w.take());
       }},
      {"computePartnerChart",
       [](const In& a) {
         const School* school = findSchool(schoolArg(a));
         const PartnerChartResult r = computePartnerChart(inputArg(a), school ? *school : *findSchool(kDefaultSchoolId),
                                                          calendarIndex());
         JsonWriter w;
         w.object([&] {
           w.field("meishiki", r.meishiki);
           w.field("error", r.error);
         });
         return Answer::text(w.take());
       }},
      // Many register records in one call: the background tagging crosses into the engine once per batch.
      {"schoolTags",
       [](const In& a) {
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
       }},
      {"schoolRegistry",
       [](const In&) {
         return written(schoolRegistry());
       }},
      {"yearFortuneRows",
       [](const In& a) { return written(yearFortuneRows(chartArg(a), intArg(a, "firstYear"), intArg(a, "count"))); }},
      {"monthFortuneRows",
       [](const In& a) {
         return written(monthFortuneRows(chartArg(a), intArg(a, "year"), intArg(a, "firstMonth"), intArg(a, "count")));
       }},
      {"dayFortuneRows",
       [](const In& a) {
         const In date = a.value("date", In::object());
         return written(dayFortuneRows(chartArg(a), intArg(date, "year"), intArg(date, "month"), intArg(date, "day"),
                                          intArg(a, "count")));
       }},
      {"displayAge",
       [](const In& a) {
         const auto mode = parseAgeDisplayMode(a.value("mode", std::string("man-nenrei"))).value_or(AgeDisplayMode::manNenrei);
         return Json(displayAge(intArg(a, "year"), intArg(a, "civilBirthYear"), intArg(a, "setsunen"), mode));
       }},
      // The age column of a whole table in one call: one age per given year.
      {"displayAges",
       [](const In& a) {
         const auto mode = parseAgeDisplayMode(a.value("mode", std::string("man-nenrei"))).value_or(AgeDisplayMode::manNenrei);
         const int civilBirthYear = intArg(a, "civilBirthYear"), setsunen = intArg(a, "setsunen");
         Json ages = Json::array();
         if (const auto years = a.find("years"); years != a.end() && years->is_array())
           for (const In& year : *years) {
             if (!year.is_number()) bad("years は数値の配列で指定してください");
             ages.push_back(displayAge(static_cast<int>(year.get<double>()), civilBirthYear, setsunen, mode));
           }
         return ages;
       }},
      {"monthCalendar",
       [](const In& a) {
         const auto year = a.find("year"), month = a.find("month");
         const auto whole = [](const In& v) { return v.is_number() && v.get<double>() == static_cast<int>(v.get<double>()); };
         if (year == a.end() || month == a.end() || !whole(*year) || !whole(*month))
           bad("不正な年月です: " + (year == a.end() ? std::string("undefined") : year->dump()) + "-" +
               (month == a.end() ? std::string("undefined") : month->dump()));
         return written(monthCalendar(year->get<int>(), month->get<int>(), chartArg(a)));
       }},
      {"familyStems",
       [](const In& a) {
         const Meishiki m = chartArg(a);
         return written(familyStems(m.insen, m.input.gender));
       }},
      {"uchubanGeometry", [](const In& a) { return written(uchubanGeometry(pillarsArg(a, "pillars"))); }},
      {"soukokuGraph",
       [](const In& a) {
         Insen insen;
         insen.pillars = pillarsArg(a, "pillars");
         return written(soukokuGraph(insen));
       }},
      {"guestRelations",
       [](const In& a) {
         Insen insen;
         insen.pillars = pillarsArg(a, "pillars");
         return written(guestRelations(insen, pillarArg(a, "guest")));
       }},
      {"pairRelations", [](const In& a) { return written(pairRelations(pillarArg(a, "a"), pillarArg(a, "b"))); }},
      {"branchMatches", [](const In& a) { return written(branchMatches(pillarArg(a, "natal"), pillarArg(a, "other"))); }},
      {"phaseRelation", [](const In& a) { return written(phaseRelation(intArg(a, "a"), intArg(a, "b"))); }},
      // The fixed symbol tables, read once by the page so its drawings never retype them.
      {"symbolTables",
       [](const In&) {
         Json stems = Json::array(), branches = Json::array(), energy = Json::object(), phases = Json::array();
         for (const auto phase : kPhaseNames) phases.push_back(std::string(phase));
         for (int k = 0; k < 10; ++k)
           stems.push_back({{"name", std::string(kStemNames[k])}, {"phase", kStemPhase[k]},
                            {"gogyo", std::string(kPhaseNames[kStemPhase[k]])}, {"inyo", std::string(kStemPolarityNames[k])}});
         for (int s = 0; s < 12; ++s)
           branches.push_back({{"name", std::string(kBranchNames[s])}, {"phase", kBranchPhase[s]},
                               {"gogyo", std::string(kPhaseNames[kBranchPhase[s]])},
                               {"inyo", std::string(kBranchPolarityNames[s])}});
         for (std::size_t i = 0; i < kSubordinateStarNames.size(); ++i)
           energy[std::string(kSubordinateStarNames[i])] = kSubordinateStarEnergy[i];
         return Json{{"phases", phases}, {"stems", stems}, {"branches", branches}, {"juseiEnergy", energy}};
       }},
      {"strongestRelation",
       [](const In& a) {
         std::vector<GuestRelation> relations;
         if (const auto list = a.find("relations"); list != a.end() && list->is_array())
           for (const In& item : *list)
             if (auto relation = guestRelationFromJson(JsonIn::parse(item.dump()))) relations.push_back(*relation);
         const auto strongest = strongestRelation(relations);
         return written(strongest);
       }},
      {"dayCardReading",
       [](const In& a) {
         std::vector<GuestRelation> relations;
         if (const auto list = a.find("relations"); list != a.end() && list->is_array())
           for (const In& item : *list)
             if (auto relation = guestRelationFromJson(JsonIn::parse(item.dump()))) relations.push_back(*relation);
         return Json(dayCardReading(relations, intArg(a, "dayStem")));
       }},
      {"compareCharts",
       [](const In& a) {
         return written(compareCharts(pillarsArg(a, "person1"), pillarsArg(a, "person2"), overridesArg(a)));
       }},
      {"installTexts",
       [](const In& a) {
         // The page passes the document itself inside the request, so it is parsed once.
         const auto texts = a.find("texts");
         return Json{{"error", optional(texts != a.end() ? installTextDocument(*texts) : installTexts(stringArg(a, "document")))}};
       }},
      {"textsInstalled", [](const In&) { return Json(textsInstalled()); }},
      {"textCatalogue", [](const In&) { return written(textCatalogue()); }},
      {"textCategories",
       [](const In&) {
         Json list = Json::array();
         for (std::string_view c : kTextCategories) list.push_back({{"id", c}, {"label", textCategoryLabel(c)}});
         return list;
       }},
      {"tones",
       [](const In&) {
         Json list = Json::array();
         for (const ToneInfo& t : kTones)
           list.push_back({{"id", toneId(t.tone)}, {"label", t.label}, {"description", t.description}, {"sample", t.sample}});
         return list;
       }},
      {"resolveText",
       [](const In& a) {
         const TextOverrides overrides = overridesArg(a);
         return Json(resolveText(stringArg(a, "id"), &overrides, toneArg(a)));
       }},
      {"fortuneModules",
       [](const In&) {
         Json list = Json::array();
         for (const FortuneModuleInfo& m : kFortuneModules)
           list.push_back({{"id", m.id}, {"title", m.title}, {"displayTitle", displayModuleTitle(m.title)},
                           {"description", m.description}, {"basis", m.basis}});
         return list;
       }},
      {"resolveFortuneItem",
       [](const In& a) {
         CustomTexts custom;
         for (auto& [id, paragraphs] : overridesArg(a, "customTexts")) custom[id] = paragraphs;
         const ReplacementPairs pairs = buildReplacementPairs(labelOverridesFromJson(a.value("labelOverrides", In::object())));
         const In context = a.value("context", In());
         if (!context.is_object())
           return written(resolveFortuneItem(stringArg(a, "moduleId"), nullptr, custom, toneArg(a), pairs));
         const BundleResult r = computeBundle(inputArg(context), schoolArg(context), {}, Tone::standard,
                                              intArg(context, "nenunStartYear"));
         if (!r.bundle) bad(*r.error);
         const In today = context.value("today", In::object());
         const FortuneContext fortune{
             .meishiki = &r.bundle->meishiki, .daiun = &r.bundle->daiun, .nenun = &r.bundle->nenun,
             .ageDisplayMode = parseAgeDisplayMode(context.value("ageDisplayMode", std::string())),
             .today = {intArg(today, "year"), intArg(today, "month"), intArg(today, "day")}};
         return written(resolveFortuneItem(stringArg(a, "moduleId"), &fortune, custom, toneArg(a), pairs));
       }},
      {"enabledModuleIds",
       [](const In& a) {
         std::map<std::string, bool, std::less<>> settings;
         if (const auto found = a.find("outputSettings"); found != a.end() && found->is_object())
           for (const auto& [id, on] : found->items()) settings[id] = on.is_boolean() ? on.get<bool>() : true;
         return Json(enabledModuleIds(settings));
       }},
      {"termDefinitions", [](const In&) { return written(termDefinitions()); }},
      {"termLabel",
       [](const In& a) {
         return Json(termLabel(stringArg(a, "key"), labelOverridesFromJson(a.value("labelOverrides", In::object()))));
       }},
      {"starLabel",
       [](const In& a) {
         return Json(starLabel(stringArg(a, "name"), labelOverridesFromJson(a.value("labelOverrides", In::object()))));
       }},
      {"buildReplacementPairs",
       [](const In& a) {
         return written(buildReplacementPairs(labelOverridesFromJson(a.value("labelOverrides", In::object()))));
       }},
      {"replaceTerms", [](const In& a) { return Json(replaceTerms(stringArg(a, "text"), pairsArg(a))); }},
      {"replaceTermsInParagraphs",
       [](const In& a) { return Json(replaceTermsInParagraphs(paragraphsArg(a, "paragraphs"), pairsArg(a))); }},
      {"aishoTypeText",
       [](const In& a) { return Json(aishoTypeText(stringArg(a, "relationshipType"), stringArg(a, "mode"))); }},
      {"nikkanModeText",
       [](const In& a) {
         return Json(nikkanModeText(stringArg(a, "relation"), stringArg(a, "mode"), paragraphsArg(a, "fallback")));
       }},
      {"ihouhoModeText",
       [](const In& a) {
         return Json(ihouhoModeText(stringArg(a, "kind"), stringArg(a, "mode"), paragraphsArg(a, "fallback")));
       }},
  };
  return table;
}

}  // namespace

std::string callEngine(std::string_view requestJson) {
  JsonWriter response;
  try {
    const In request = In::parse(requestJson);
    const std::string cmd = request.value("cmd", std::string());
    const auto handler = handlers().find(cmd);
    if (handler == handlers().end()) throw EngineError("未知のエンジン命令です: " + cmd);
    static const In noArguments = In::object();
    const auto args = request.find("args");
    const Answer answer = handler->second(args != request.end() ? *args : noArguments);
    response.object([&] {
      response.key("ok");
      response.raw(answer.written ? *answer.written
                                  : answer.document.dump(-1, ' ', false, Json::error_handler_t::replace));
    });
  } catch (const std::exception& e) {
    const std::string message = e.what();
    response = JsonWriter();
    response.object([&] { response.field("error", message.empty() ? "計算中に不明なエラーが発生しました" : message); });
  }
  return response.take();
}

}  // namespace vespera
