/*
 * Verifies minisign signatures with OpenSSL. Keys and signatures may come as file text or as
 * base64 of that text; both are unwrapped with decodeBase64 and split into lines. A signature
 * passes only when three checks hold. Its key id must match. The Ed25519 signature over the data,
 * or over its BLAKE2b-512 digest for "ED", must verify. A second signature, over the first one
 * plus the trusted comment, must also verify, so the comment cannot be changed on its own.
 */
#include "minisign.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vespera::host {
namespace {

// Text that is only whitespace gives an empty string.
std::string trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

// Splits on \n, strips one trailing \r per line and keeps empty lines: "a\r\nb\n" gives ["a", "b",
// ""].
std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

// The signature is read as exactly 64 bytes; both callers point into buffers whose length was
// checked first. The unique_ptrs free both OpenSSL objects on every return.
bool ed25519Verify(const std::uint8_t* signature, std::string_view message, const std::array<std::uint8_t, 32>& key) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), &EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!pkey || !context) return false;
  if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), signature, 64, reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

std::optional<std::string> blake2b512(std::string_view data) {
  unsigned char digest[64];
  unsigned int length = 0;
  // A call that succeeds but reports any length other than 64 is treated as failure too.
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_blake2b512(), nullptr) != 1 || length != 64)
    return std::nullopt;
  return std::string(reinterpret_cast<char*>(digest), length);
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
  const std::string compact = [&] {
    std::string s;
    for (char c : text)
      if (c != '\n' && c != '\r' && c != ' ' && c != '\t') s += c;
    return s;
  }();
  // Whitespace is removed first, so base64 wrapped over several lines still decodes; a length that
  // is not a multiple of 4, such as unpadded base64, is rejected.
  if (compact.size() % 4 != 0) return std::nullopt;
  // Three bytes per four characters is the most the decode can write.
  std::string out(compact.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as data; drop one byte per '='.
  std::size_t size = static_cast<std::size_t>(n);
  // For example, 8 characters ending in "=" report 6 bytes, and dropping one per '=' leaves 5.
  for (auto it = compact.rbegin(); it != compact.rend() && *it == '='; ++it) --size;
  out.resize(size);
  return out;
}

std::optional<MinisignPublicKey> parseMinisignPublicKey(std::string_view text) {
  std::string keyLine = trim(text);
  // Text that already holds a comment line is kept; otherwise it is tried as base64, and the
  // decoded form is used only if it turns out to be key-file text.
  if (keyLine.find("untrusted comment:") == std::string::npos) {
    // The base64 of a whole key file, or the key line itself.
    if (const auto decoded = decodeBase64(keyLine); decoded && decoded->find("untrusted comment:") != std::string::npos)
      keyLine = *decoded;
  }
  if (keyLine.find("untrusted comment:") != std::string::npos) {
    const auto all = lines(keyLine);
    // The key is the first non-blank line that is not the untrusted comment.
    const auto line = std::find_if(all.begin(), all.end(), [](const std::string& l) {
      return !trim(l).empty() && !l.starts_with("untrusted comment:");
    });
    if (line == all.end()) return std::nullopt;
    keyLine = trim(*line);
  }
  const auto raw = decodeBase64(keyLine);
  // A key decodes to 42 bytes: a two-byte algorithm tag, an 8-byte key id, then the 32-byte
  // Ed25519 key.
  if (!raw || raw->size() != 42 || raw->substr(0, 2) != "Ed") return std::nullopt;
  MinisignPublicKey key;
  std::copy_n(raw->begin() + 2, 8, key.keyId.begin());
  std::copy_n(raw->begin() + 10, 32, key.key.begin());
  return key;
}

bool verifyMinisign(std::string_view data, std::string_view signature, const MinisignPublicKey& key) {
  std::string text(signature);
  // A signature without a comment line must decode from base64, or the check fails.
  if (text.find("untrusted comment:") == std::string::npos) {
    const auto decoded = decodeBase64(text);
    if (!decoded) return false;
    text = *decoded;
  }
  const auto all = lines(text);
  // untrusted comment, signature, trusted comment, global signature
  if (all.size() < 4 || !all[0].starts_with("untrusted comment:") || !all[2].starts_with("trusted comment: "))
    return false;
  const auto sig = decodeBase64(all[1]);
  const auto global = decodeBase64(all[3]);
  // The signature line decodes to 74 bytes (2-byte algorithm, 8-byte key id, 64-byte signature),
  // and the global signature to a bare 64 bytes.
  if (!sig || sig->size() != 74 || !global || global->size() != 64) return false;

  const std::string algorithm = sig->substr(0, 2);
  if (algorithm != "Ed" && algorithm != "ED") return false;
  // A signature made under a different key id is rejected before any cryptography runs.
  if (!std::equal(key.keyId.begin(), key.keyId.end(), reinterpret_cast<const std::uint8_t*>(sig->data() + 2)))
    return false;
  const auto* signatureBytes = reinterpret_cast<const std::uint8_t*>(sig->data() + 10);

  std::string message(data);
  if (algorithm == "ED") {
    const auto digest = blake2b512(data);
    if (!digest) return false;
    message = *digest;
  }
  if (!ed25519Verify(signatureBytes, message, key.key)) return false;

  const std::string trustedComment = all[2].substr(std::string_view("trusted comment: ").size());
  // The global signature covers the 64 signature bytes followed by the comment text after its
  // prefix.
  const std::string globalMessage = sig->substr(10, 64) + trustedComment;
  return ed25519Verify(reinterpret_cast<const std::uint8_t*>(global->data()), globalMessage, key.key);
}

}  // namespace vespera::host
