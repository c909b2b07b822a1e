#pragma once
// The engine's one entry for the page: a JSON request {"cmd", "args"} in, {"ok": …} or
// {"error": "…"} out. Commands carry the names of the engine functions they run.

#include <string>
#include <string_view>

namespace vespera {

std::string callEngine(std::string_view requestJson);

}  // namespace vespera
