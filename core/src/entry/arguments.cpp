/*
 * Implements the shared argument readers. The required readers throw EngineError through bad, with
 * a message that names the argument. The optional readers fall back to defaults, and the list
 * readers skip or blank items they cannot read. Values from the ordered request are dumped and
 * re-parsed as JsonIn before the decode helpers read them.
 */
#include <limits>

#include "commands.hpp"
#include "vespera/bundle.hpp"
#include "vespera/calendar.hpp"
#include "vespera/decode.hpp"
#include "vespera/error.hpp"
#include "vespera/school.hpp"

namespace vespera::entry {
namespace {

// The whole number a JSON value holds, or nothing for any other value (1.5, "3", 1e12).
std::optional<int> wholeNumber(const In& value) {
  // Example: 3.0 gives 3, and 3.5 gives nothing.
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The range first: converting a double outside it to an integer is undefined.
  if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) ||
      number != static_cast<double>(static_cast<int>(number)))
    return std::nullopt;
  return static_cast<int>(number);
}

// A missing key yields one shared null value, so callers test its type instead of catching a
// lookup failure.
const In& member(const In& args, const char* name) {
  static const In absent;
  const auto found = args.find(name);
  return found == args.end() ? absent : *found;
}

}  // namespace

void bad(const std::string& what) { throw EngineError(what); }

int intArg(const In& args, const char* name) {
  const auto number = wholeNumber(member(args, name));
  if (!number) bad(std::string(name) + " は整数で指定してください");
  return *number;
}

// A missing or non-array list gives an empty result, but a single non-integer item rejects the
// whole list.
std::vector<int> intListArg(const In& args, const char* name) {
  std::vector<int> numbers;
  const In& list = member(args, name);
  if (!list.is_array()) return numbers;
  for (const In& item : list) {
    const auto number = wholeNumber(item);
    if (!number) bad(std::string(name) + " は整数の配列で指定してください");
    numbers.push_back(*number);
  }
  return numbers;
}

std::string stringArg(const In& args, const char* name) {
  const In& value = member(args, name);
  if (!value.is_string()) bad(std::string(name) + " は文字列で指定してください");
  return value.get<std::string>();
}

ChartInput inputArg(const In& args) {
  // A missing input is dumped as null, so it and every other decode failure throw with the
  // decoder's own message.
  auto decoded = chartInputFromJson(JsonIn::parse(member(args, "input").dump()));
  if (auto* message = std::get_if<std::string>(&decoded)) bad(*message);
  return std::get<ChartInput>(decoded);
}

ByPillar<Pillar> pillarsArg(const In& args, const char* name) {
  const auto pillars = pillarsFromJson(JsonIn::parse(member(args, name).dump()));
  if (!pillars) bad(std::string(name) + " は年・月・日の柱で指定してください");
  return *pillars;
}

Pillar pillarArg(const In& args, const char* name) {
  const auto pillar = pillarFromJson(JsonIn::parse(member(args, name).dump()));
  if (!pillar) bad(std::string(name) + " は干支（index）で指定してください");
  return *pillar;
}

std::optional<std::string> unknownSchoolError(const std::string& schoolId) {
  if (findSchool(schoolId)) return std::nullopt;
  return "未知の流派です: " + schoolId;
}

// The school is checked first, then the input is decoded, then the date is checked, so an unknown
// school is reported before anything about the birth.
Meishiki chartArg(const In& args) {
  const std::string schoolId = schoolArg(args);
  if (auto error = unknownSchoolError(schoolId)) bad(*error);
  ChartInput input = inputArg(args);
  if (auto error = birthDateError(input.date)) bad(*error);
  return computeMeishiki(input, *findSchool(schoolId), calendarIndex());
}

// Only the type is checked here; an unregistered id passes through to unknownSchoolError.
std::string schoolArg(const In& args) {
  const In& value = member(args, "schoolId");
  return value.is_string() ? value.get<std::string>() : std::string(kDefaultSchoolId);
}

Tone toneArg(const In& args) {
  const In& value = member(args, "tone");
  if (!value.is_string()) return Tone::standard;
  // Both a non-string and an unknown tone id fall back to standard.
  return parseTone(value.get<std::string>()).value_or(Tone::standard);
}

// A non-string gives nothing; a string is left to parseAgeDisplayMode.
std::optional<AgeDisplayMode> ageModeArg(const In& args, const char* name) {
  const In& value = member(args, name);
  if (!value.is_string()) return std::nullopt;
  return parseAgeDisplayMode(value.get<std::string>());
}

TextOverrides overridesArg(const In& args, const char* name) {
  return textOverridesFromJson(JsonIn::parse(member(args, name).dump()));
}

LabelOverrides labelOverridesArg(const In& args) {
  // Passed straight through, without a re-parse, because labelOverridesFromJson reads ordered_json
  // itself.
  return labelOverridesFromJson(member(args, "labelOverrides"));
}

ReplacementPairs pairsArg(const In& args) {
  ReplacementPairs pairs;
  const In& list = member(args, "pairs");
  if (!list.is_array()) return pairs;
  for (const In& pair : list)
    if (pair.is_object() && member(pair, "from").is_string() && member(pair, "to").is_string())
      pairs.push_back({pair["from"].get<std::string>(), pair["to"].get<std::string>()});
  return pairs;
}

Paragraphs paragraphsArg(const In& args, const char* name) {
  Paragraphs paragraphs;
  const In& list = member(args, name);
  if (!list.is_array()) return paragraphs;
  // A non-string item becomes an empty paragraph, so positions stay aligned with the request list.
  for (const In& p : list) paragraphs.push_back(p.is_string() ? p.get<std::string>() : std::string());
  return paragraphs;
}

std::vector<GuestRelation> relationsArg(const In& args) {
  std::vector<GuestRelation> relations;
  const In& list = member(args, "relations");
  if (!list.is_array()) return relations;
  for (const In& item : list)
    if (auto relation = guestRelationFromJson(JsonIn::parse(item.dump()))) relations.push_back(*relation);
  return relations;
}

}  // namespace vespera::entry
