#pragma once

#include <stdexcept>
#include <string>

namespace vespera {

// A computation failure whose message is shown to the reader as it stands.
class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vespera
