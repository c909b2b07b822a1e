# Turns the calendar document into a C++ source so that nothing is read from disk at run time.
# Usage: cmake -DINPUT=... -DOUTPUT=... -DSYMBOL=... -P embed_document.cmake
file(READ "${INPUT}" content)
string(FIND "${content}" ")vesperadoc\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT}; edit the document, not this file.\n#include <string_view>\n\nnamespace vespera {\n\nstd::string_view ${SYMBOL}() {\n  static constexpr char kDocument[] = R\"vesperadoc(${content})vesperadoc\";\n  return {kDocument, sizeof(kDocument) - 1};\n}\n\n}  // namespace vespera\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
