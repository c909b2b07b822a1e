// Commands of the reading texts: installing the document, the catalogue, tones and mode texts.
#include "commands.hpp"

namespace vespera::entry {
namespace {

// The page passes the document itself inside the request, so it is parsed once; the command line
// passes its text.
Answer installTextsCommand(const In& a) {
  // A "texts" member takes precedence and is installed as an already parsed document. Only when it
  // is absent is "document" read as a string and handed to installTexts.
  const auto texts = a.find("texts");
  const std::optional<std::string> error =
      texts != a.end() ? installTextDocument(*texts) : installTexts(stringArg(a, "document"));
  // The reply always carries an "error" key: the message when installation returned one, or null
  // when it returned none.
  return Json{{"error", error ? Json(*error) : Json(nullptr)}};
}

Answer textCategoriesCommand(const In&) {
  Json list = Json::array();
  // Each category id is paired with its label from textCategoryLabel, in kTextCategories order.
  for (std::string_view c : kTextCategories) list.push_back({{"id", c}, {"label", textCategoryLabel(c)}});
  return list;
}

Answer tonesCommand(const In&) {
  Json list = Json::array();
  // Tones are listed in kTones order, with the id string produced by toneId rather than stored in
  // the table.
  for (const ToneInfo& t : kTones)
    list.push_back({{"id", toneId(t.tone)}, {"label", t.label}, {"description", t.description}, {"sample", t.sample}});
  return list;
}

}  // namespace

void addTextCommands(Commands& commands) {
  commands.insert({
      {"installTexts", installTextsCommand},
      {"textsInstalled", [](const In&) { return Json(textsInstalled()); }},
      {"textCatalogue", [](const In&) { return written(textCatalogue()); }},
      {"textCategories", textCategoriesCommand},
      {"tones", tonesCommand},
      {"resolveText",
       [](const In& a) {
         // The overrides are kept in a named local because resolveText takes their address, which
         // must stay valid for the whole call.
         const TextOverrides overrides = overridesArg(a);
         return Json(resolveText(stringArg(a, "id"), &overrides, toneArg(a)));
       }},
      {"aishoTypeText",
       [](const In& a) {
         const std::string type = stringArg(a, "relationshipType");
         return Json(aishoTypeText(type, stringArg(a, "mode")));
       }},
      {"nikkanModeText",
       [](const In& a) {
         const std::string relation = stringArg(a, "relation");
         // The fallback paragraphs are passed alongside relation and mode; reading relation into a
         // local first fixes the parse order.
         return Json(nikkanModeText(relation, stringArg(a, "mode"), paragraphsArg(a, "fallback")));
       }},
      {"ihouhoModeText",
       [](const In& a) {
         const std::string kind = stringArg(a, "kind");
         return Json(ihouhoModeText(kind, stringArg(a, "mode"), paragraphsArg(a, "fallback")));
       }},
  });
}

}  // namespace vespera::entry
