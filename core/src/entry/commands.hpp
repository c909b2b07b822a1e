#pragma once
// Shared by the command files of the engine entry: the answer type and the one set of argument
// readers, so that the same bad value gets the same answer from every command.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "vespera/chart_input.hpp"
#include "vespera/fortune.hpp"
#include "vespera/isohou.hpp"
#include "vespera/json_writer.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/serialize.hpp"
#include "vespera/terminology.hpp"
#include "vespera/texts.hpp"
#include "vespera/tone.hpp"

namespace vespera::entry {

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
using Commands = std::unordered_map<std::string, Handler>;

template <class T>
Answer written(const T& value) {
  return Answer::text(jsonText(value));
}

// Rejects the request with a reader-facing message.
[[noreturn]] void bad(const std::string& what);

// Required arguments: a missing or mistyped value throws EngineError naming the argument. A
// number with a fraction, or one outside int, is rejected like a string, never truncated.
int intArg(const In& args, const char* name);
std::vector<int> intListArg(const In& args, const char* name);  // a missing list is empty
std::string stringArg(const In& args, const char* name);
ChartInput inputArg(const In& args);
ByPillar<Pillar> pillarsArg(const In& args, const char* name);
Pillar pillarArg(const In& args, const char* name);

// The chart a fortune or calendar command reads against, recomputed from its birth: an unknown
// school, an unreadable birth or an impossible date throws with the chart's own message.
Meishiki chartArg(const In& args);
// The reader-facing message for a school id that is not registered, or nothing.
std::optional<std::string> unknownSchoolError(const std::string& schoolId);

// Optional arguments: missing, mistyped or unknown values fall back to the default.
std::string schoolArg(const In& args);  // kDefaultSchoolId
Tone toneArg(const In& args);           // Tone::standard
std::optional<AgeDisplayMode> ageModeArg(const In& args, const char* name);
TextOverrides overridesArg(const In& args, const char* name = "overrides");
LabelOverrides labelOverridesArg(const In& args);
ReplacementPairs pairsArg(const In& args);  // pairs without both strings are skipped
Paragraphs paragraphsArg(const In& args, const char* name);  // a non-string paragraph reads as empty
std::vector<GuestRelation> relationsArg(const In& args);     // unreadable relations are skipped

void addChartCommands(Commands& commands);
void addFortuneCommands(Commands& commands);
void addRelationCommands(Commands& commands);
void addTextCommands(Commands& commands);
void addTermCommands(Commands& commands);

}  // namespace vespera::entry
