#pragma once
// Verification of minisign signatures (Ed25519; "ED" prehashed with BLAKE2b-512, legacy "Ed" over
// the bytes themselves), as update installers are signed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vespera::host {

struct MinisignPublicKey {
  std::array<std::uint8_t, 8> keyId{};
  std::array<std::uint8_t, 32> key{};
};

// Accepts the key line ("RWQ…"), the public-key file text, or that file text in base64 — the form
// the build setting uses.
std::optional<MinisignPublicKey> parseMinisignPublicKey(std::string_view text);

// `signature` is the .minisig file text, or that text in base64 as release manifests carry it.
// Checks the key id, the signature over the data and the signature over the trusted comment.
bool verifyMinisign(std::string_view data, std::string_view signature, const MinisignPublicKey& key);

std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace vespera::host
