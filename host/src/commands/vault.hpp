#pragma once
// load_text_vault: decrypts resources/texts.enc for the page, checking each step in order.

#include <filesystem>
#include <string_view>

#include "command_result.hpp"

namespace vespera::host {

// `resourceDirectory` is where the installation keeps its resource files; an empty path means it
// could not be resolved and `resolveError` says why.
// The folder that holds texts.enc for a program in `programDirectory`: `resources/` beside it (the
// build tree), or `../share/vespera/resources/` when it is installed under a prefix (`/usr/bin`).
// The first folder that has the file wins; when none has it, the one beside the program, so the
// read step reports the missing file.
std::filesystem::path resourceDirectory(const std::filesystem::path& programDirectory);

CommandResult loadTextVault(const std::filesystem::path& resourceDirectory, std::string_view resolveError,
                            std::string_view keyHex);

}  // namespace vespera::host
