#pragma once
// The text vault's file layout: 12-byte nonce, AES-256-GCM ciphertext, 16-byte tag, no associated data.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vespera::vault {

using Bytes = std::vector<std::uint8_t>;
using Key = std::array<std::uint8_t, 32>;

inline constexpr std::size_t kNonceSize = 12;
inline constexpr std::size_t kTagSize = 16;

// 64 hexadecimal digits, high digit first; nothing for any other text.
std::optional<Key> parseKey(std::string_view hex);

// A fresh random nonce from the system's generator; throws std::runtime_error if none is available.
Bytes encrypt(std::string_view plaintext, const Key& key);
Bytes encryptWithNonce(std::string_view plaintext, const Key& key, const std::array<std::uint8_t, kNonceSize>& nonce);

// The plaintext, or nothing when the file is too short or its tag does not verify. No partial
// plaintext is ever returned.
std::optional<std::string> decrypt(const Bytes& file, const Key& key);

}  // namespace vespera::vault
