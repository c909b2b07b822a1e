// The page's WebAssembly door to the engine: JSON in, JSON out, one call at a time.
#include <emscripten/emscripten.h>

#include <string>

#include "vespera/entry.hpp"

namespace {
std::string lastResponse;  // kept until the next call; the page copies it out at once
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vespera_call(const char* requestJson) {
  lastResponse = vespera::callEngine(requestJson ? requestJson : "");
  return lastResponse.c_str();
}

// The byte length of that response, so the page decodes it in one step instead of searching for its end.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t vespera_response_length() { return lastResponse.size(); }
