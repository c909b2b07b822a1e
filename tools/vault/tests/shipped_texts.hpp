#pragma once
// The shipped reading texts, merged from content/texts and installed through the engine exactly as
// the vault's document is.

#include <gtest/gtest.h>

#include "texts_merge.hpp"
#include "vespera/texts.hpp"

namespace vespera {

inline const nlohmann::ordered_json& shippedDocument() {
  static const nlohmann::ordered_json merged = vault::mergeTextSources(VESPERA_CONTENT_DIR);
  return merged;
}

inline void installShippedTexts() {
  static const std::optional<std::string> error = installTexts(shippedDocument().dump());
  ASSERT_FALSE(error.has_value()) << *error;
}

}  // namespace vespera
