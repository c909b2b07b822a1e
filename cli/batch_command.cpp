/*
 * Runs one chart computation for each line of a JSON-lines stream and writes one compact JSON
 * result per non-blank input line, in input order. runBatch reads each line and parses it without
 * exceptions. It hands each object to decodeLine, which returns either a BatchRequest or an error
 * message; a request then goes to computeBundle and the bundle is serialized with toJson. Each
 * output line is either that result or {"error": message}. The year-fortune start year is read
 * from the clock once, before the loop, so every line uses the same year.
 */
#include <istream>
#include <ostream>
#include <string>
#include <variant>

#include "birth_fields.hpp"
#include "commands.hpp"
#include "vespera/bundle.hpp"
#include "vespera/serialize.hpp"

namespace vespera::cli {
namespace {

// One decoded input line; schoolId starts as kDefaultSchoolId and is replaced only when the line
// has a "school" member.
struct BatchRequest {
  ChartInput input;
  std::string schoolId;
};

// Treats an absent key and an explicit null the same way (nullptr), so "time": null means an
// unknown time, just as leaving the key out does.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Checks fields in the order the compute entry reports them: school, then date.
std::variant<BatchRequest, std::string> decodeLine(const nlohmann::json& line) {
  // Arrays, numbers and strings are rejected before any field is read.
  if (!line.is_object()) return std::string("入力行は JSON オブジェクトで指定してください");
  BatchRequest request{.input = {}, .schoolId = std::string(kDefaultSchoolId)};

  if (const auto* school = member(line, "school")) {
    if (!school->is_string()) return std::string("流派は文字列で指定してください");
    request.schoolId = school->get<std::string>();
    // An unknown school stops decoding here, so a line with both a bad school and a bad gender
    // reports only the school.
    if (!findSchool(request.schoolId)) return "未知の流派です: " + request.schoolId;
  }

  const auto* date = member(line, "date");
  // A date that is missing, null, not a string, or not three digit groups all produce the same
  // "not entered" message. Calendar checks such as 2023-02-29 are left to computeBundle, which
  // reports them as a computation error.
  const auto parsedDate = date && date->is_string() ? parseDate(date->get<std::string>()) : std::nullopt;
  if (!parsedDate) return std::string("生年月日が未入力です");
  request.input.date = *parsedDate;

  // An empty time string counts as unknown, like null. Any other value must parse as H:MM or
  // HH:MM, and a non-string value fails with the same format message.
  if (const auto* time = member(line, "time"); time && !(time->is_string() && time->get<std::string>().empty())) {
    const auto parsedTime = time->is_string() ? parseTime(time->get<std::string>()) : std::nullopt;
    if (!parsedTime) return std::string(kTimeFormatMessage);
    request.input.time = *parsedTime;
  }

  if (const auto* gender = member(line, "gender")) {
    // A non-string gender gets the same message as an unrecognised string.
    const auto parsed = gender->is_string() ? parseGender(gender->get<std::string>()) : std::nullopt;
    if (!parsed) return std::string(kGenderMessage);
    request.input.gender = *parsed;
  }

  if (const auto* name = member(line, "name")) {
    if (!name->is_string()) return std::string("名前は文字列で指定してください");
    request.input.name = name->get<std::string>();
  }
  return request;
}

}  // namespace

int runBatch(std::istream& in, std::ostream& out) {
  const int nenunStartYear = nenunStartYearFromClock();
  bool anyError = false;
  std::string text;
  // lineNumber also counts blank lines, so the number in a parse error matches the physical line
  // of the input.
  for (long lineNumber = 1; std::getline(in, text); ++lineNumber) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank lines carry no input

    Json result;
    // With exceptions off, a malformed line yields a discarded value and the loop continues with
    // the next line.
    const auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
      result = Json{{"error", std::to_string(lineNumber) + "行目を JSON として読めません"}};
    } else {
      const auto decoded = decodeLine(parsed);
      if (const auto* message = std::get_if<std::string>(&decoded)) {
        result = Json{{"error", *message}};
      } else {
        const auto& request = std::get<BatchRequest>(decoded);
        // Batch lines get no text overrides and always use the standard tone; only the fields read
        // in decodeLine can vary per line.
        result = toJson(computeBundle(request.input, request.schoolId, TextOverrides{},
                                      Tone::standard, nenunStartYear));
      }
    }
    // Decode failures and engine failures both leave an "error" key, so either kind makes the
    // batch exit with kExitComputationError.
    anyError = anyError || result.contains("error");
    // An indent of -1 keeps each result on one line, so output lines map one to one to input
    // lines; invalid UTF-8 is replaced instead of making dump throw.
    out << result.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
  }
  out.flush();
  return anyError ? kExitComputationError : kExitOk;
}

}  // namespace vespera::cli
