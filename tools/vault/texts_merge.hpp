#pragma once
// Merges the reading-text sources under content/texts/ into the one document the vault holds.

#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace vespera::vault {

class MergeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws MergeError naming the file when a required source is missing or is not valid JSON.
nlohmann::ordered_json mergeTextSources(const std::filesystem::path& contentDir);

}  // namespace vespera::vault
