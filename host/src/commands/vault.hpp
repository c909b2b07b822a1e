#pragma once
// load_text_vault: decrypts resources/texts.enc for the page, checking each step in order.

#include <filesystem>
#include <string_view>

#include "command_result.hpp"

namespace vespera::host {

// `resourceDirectory` is where the installation keeps its resource files; an empty path means it
// could not be resolved and `resolveError` says why.
CommandResult loadTextVault(const std::filesystem::path& resourceDirectory, std::string_view resolveError,
                            std::string_view keyHex);

}  // namespace vespera::host
