/*
 * Reads string arguments from a command's JSON and words the message used when one is absent or
 * not a string.
 */
#include "command_result.hpp"

namespace vespera::host {

// Returns a pointer into `args`, valid while args lives; null for a non-object, an absent key or a
// non-string value.
const std::string* stringArgument(const Json& args, const char* name) {
  if (!args.is_object()) return nullptr;
  const auto found = args.find(name);
  return found != args.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

std::string missingArgument(const char* command, const char* name) {
  return std::string("コマンド ") + command + " の引数 " + name + " が不正です: 文字列が必要です";
}

}  // namespace vespera::host
