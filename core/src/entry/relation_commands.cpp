// Commands that read pillars against pillars: the board, the phase graph, meetings and compatibility.
#include "commands.hpp"
#include "vespera/compatibility.hpp"
#include "vespera/relation_strength.hpp"
#include "vespera/symbols.hpp"
#include "vespera/uchuban.hpp"

namespace vespera::entry {
namespace {

// Builds an Insen from the request's "pillars" alone; every other member of Insen keeps its
// default value, so the commands below that take an Insen read nothing else about the chart.
Insen insenArg(const In& a) {
  Insen insen;
  insen.pillars = pillarsArg(a, "pillars");
  return insen;
}

// The fixed symbol tables, read once by the page so its drawings never retype them.
Answer symbolTablesCommand(const In&) {
  // "phases" is filled in kPhaseNames order, so the integer "phase" written for each stem and
  // branch is an index into that same array on the page.
  Json stems = Json::array(), branches = Json::array(), energy = Json::object(), phases = Json::array();
  for (const auto phase : kPhaseNames) phases.push_back(std::string(phase));
  // Ten stems, each with its phase index, the phase name looked up through that index, and its
  // polarity name.
  for (int k = 0; k < 10; ++k)
    stems.push_back({{"name", std::string(kStemNames[k])}, {"phase", kStemPhase[k]},
                     {"gogyo", std::string(kPhaseNames[kStemPhase[k]])}, {"inyo", std::string(kStemPolarityNames[k])}});
  // The twelve branches are built the same way as the stems.
  for (int s = 0; s < 12; ++s)
    branches.push_back({{"name", std::string(kBranchNames[s])}, {"phase", kBranchPhase[s]},
                        {"gogyo", std::string(kPhaseNames[kBranchPhase[s]])},
                        {"inyo", std::string(kBranchPolarityNames[s])}});
  // kSubordinateStarNames and kSubordinateStarEnergy are read as parallel arrays at the same index
  // i, giving a map from star name to its energy points.
  for (std::size_t i = 0; i < kSubordinateStarNames.size(); ++i)
    energy[std::string(kSubordinateStarNames[i])] = kSubordinateStarEnergy[i];
  return Json{{"phases", phases}, {"stems", stems}, {"branches", branches}, {"juseiEnergy", energy}};
}

}  // namespace

void addRelationCommands(Commands& commands) {
  commands.insert({
      {"uchubanGeometry", [](const In& a) { return written(uchubanGeometry(pillarsArg(a, "pillars"))); }},
      {"soukokuGraph", [](const In& a) { return written(soukokuGraph(insenArg(a))); }},
      {"guestRelations",
       [](const In& a) {
         const Insen insen = insenArg(a);
         return written(guestRelations(insen, pillarArg(a, "guest")));
       }},
      {"pairRelations",
       [](const In& a) {
         // Reading "a" into a local before the call fixes that it is parsed before "b"; C++ leaves
         // the order of call arguments unspecified.
         const Pillar first = pillarArg(a, "a");
         return written(pairRelations(first, pillarArg(a, "b")));
       }},
      {"branchMatches",
       [](const In& a) {
         const Pillar natal = pillarArg(a, "natal");
         return written(branchMatches(natal, pillarArg(a, "other")));
       }},
      {"phaseRelation",
       [](const In& a) {
         const int first = intArg(a, "a");
         return written(phaseRelation(first, intArg(a, "b")));
       }},
      {"symbolTables", symbolTablesCommand},
      {"strongestRelation", [](const In& a) { return written(strongestRelation(relationsArg(a))); }},
      {"dayCardReading",
       [](const In& a) {
         // The relations are parsed before "dayStem" for the same reason of ordering.
         const std::vector<GuestRelation> relations = relationsArg(a);
         return Json(dayCardReading(relations, intArg(a, "dayStem")));
       }},
      {"compareCharts",
       [](const In& a) {
         // Both people are parsed as full pillar sets, and the same request also supplies the
         // overrides read by overridesArg.
         const ByPillar<Pillar> person1 = pillarsArg(a, "person1");
         return written(compareCharts(person1, pillarsArg(a, "person2"), overridesArg(a)));
       }},
  });
}

}  // namespace vespera::entry
