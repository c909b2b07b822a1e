#pragma once
// What every host command answers: a JSON value, or the plain message the page's call rejects with.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace vespera::host {

using Json = nlohmann::json;

struct CommandResult {
  bool ok = true;
  Json value;
  std::string error;

  static CommandResult success(Json value = nullptr) { return {true, std::move(value), {}}; }
  static CommandResult failure(std::string message) { return {false, nullptr, std::move(message)}; }
};

// Reads a required string argument; the message names the argument like the page's own checks do.
const std::string* stringArgument(const Json& args, const char* name);
std::string missingArgument(const char* command, const char* name);

}  // namespace vespera::host
