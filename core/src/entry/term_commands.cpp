// Commands of the terminology: definitions, the reader's own labels and their replacement in texts.
#include "commands.hpp"

namespace vespera::entry {

// Each command hands its arguments straight to one terminology function, and label overrides
// always come through labelOverridesArg. replaceTerms and replaceTermsInParagraphs instead take
// already built pairs through pairsArg, so the output of buildReplacementPairs can be passed back
// in.
void addTermCommands(Commands& commands) {
  commands.insert({
      {"termDefinitions", [](const In&) { return written(termDefinitions()); }},
      {"termLabel", [](const In& a) { return Json(termLabel(stringArg(a, "key"), labelOverridesArg(a))); }},
      {"starLabel", [](const In& a) { return Json(starLabel(stringArg(a, "name"), labelOverridesArg(a))); }},
      {"buildReplacementPairs", [](const In& a) { return written(buildReplacementPairs(labelOverridesArg(a))); }},
      {"replaceTerms", [](const In& a) { return Json(replaceTerms(stringArg(a, "text"), pairsArg(a))); }},
      {"replaceTermsInParagraphs",
       [](const In& a) { return Json(replaceTermsInParagraphs(paragraphsArg(a, "paragraphs"), pairsArg(a))); }},
  });
}

}  // namespace vespera::entry
