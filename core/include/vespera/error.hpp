#pragma once
// How the engine reports that something did not work. One convention throughout:
//
// - A look-up (a name to its index, an id to its table row, a key to its text) returns
//   std::optional or a null pointer: "not there" is an ordinary answer, never -1 or a throw.
// - A validator (a birth date, a text document, a table check) returns
//   std::optional<std::string>: nothing when the value is good, else the reader-facing message.
// - A computation (a chart, a calendar, a fortune table) throws EngineError with the
//   reader-facing message when it cannot give its result.
// - Only the boundaries catch: the entry (callEngine) and the calls that hand the page a result
//   together with its message — computeBundle, computePartnerChart and schoolTag, which never
//   throw. A validator may turn the failure of its own parsing step into its message.

#include <stdexcept>
#include <string>

namespace vespera {

// A computation failure whose message is shown to the reader as it stands.
class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vespera
