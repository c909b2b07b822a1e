/*
 * Implements the vault file format with OpenSSL. parseKey turns 64 hex digits into a 32-byte key,
 * encryptWithNonce writes nonce, ciphertext and tag into one buffer, encrypt supplies a random
 * nonce, and decrypt reads the same layout back and returns nothing unless the tag verifies.
 */
#include "vault_cipher.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace vespera::vault {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
  // The deleter frees the context on every return and on the throws below.
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw std::runtime_error("cannot allocate a cipher context");
  return context;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Key> parseKey(std::string_view hex) {
  // The length is checked first so that reading digits 2i and 2i+1 stays within the 64 characters.
  if (hex.size() != 64) return std::nullopt;
  Key key{};
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int high = hexValue(hex[2 * i]), low = hexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // High digit first: "1A" gives 1·16 + 10 = 26.
    key[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return key;
}

Bytes encryptWithNonce(std::string_view plaintext, const Key& key, const std::array<std::uint8_t, kNonceSize>& nonce) {
  CipherContext context = newContext();
  Bytes file(nonce.begin(), nonce.end());
  // resize keeps the nonce at the front and zero-fills room for the ciphertext and the tag.
  file.resize(kNonceSize + plaintext.size() + kTagSize);
  // GCM does not pad, so the ciphertext is exactly plaintext.size() bytes and the tag is written
  // straight after it.
  int written = 0, finished = 0;
  // The && chain stops at the first failing call. The cipher is chosen first, the nonce length is
  // set next, and key and nonce go in by a second init after that.
  const bool ok =
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
      EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce.data()) == 1 &&
      EVP_EncryptUpdate(context.get(), file.data() + kNonceSize, &written,
                        reinterpret_cast<const unsigned char*>(plaintext.data()), static_cast<int>(plaintext.size())) == 1 &&
      EVP_EncryptFinal_ex(context.get(), file.data() + kNonceSize + written, &finished) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                          file.data() + kNonceSize + plaintext.size()) == 1;
  if (!ok) throw std::runtime_error("AES-256-GCM encryption failed");
  return file;
}

Bytes encrypt(std::string_view plaintext, const Key& key) {
  std::array<std::uint8_t, kNonceSize> nonce{};
  if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1)
    throw std::runtime_error("no random nonce available");
  return encryptWithNonce(plaintext, key, nonce);
}

std::optional<std::string> decrypt(const Bytes& file, const Key& key) {
  // 28 bytes is the minimum: nonce plus tag with no ciphertext.
  if (file.size() < kNonceSize + kTagSize) return std::nullopt;
  // For example, a 31-byte file holds 3 ciphertext bytes.
  const std::size_t cipherSize = file.size() - kNonceSize - kTagSize;
  CipherContext context = newContext();
  std::string plaintext(cipherSize, '\0');
  Bytes tag(file.end() - kTagSize, file.end());
  int written = 0, finished = 0;
  // The chain stops at the first failing call. The nonce is read from the first 12 bytes of the
  // file, and the expected tag must be set before the final call.
  const bool ok =
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
      EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), file.data()) == 1 &&
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plaintext.data()), &written,
                        file.data() + kNonceSize, static_cast<int>(cipherSize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
      // The tag is checked here; a mismatch discards everything decrypted so far.
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plaintext.data()) + written, &finished) == 1;
  if (!ok) return std::nullopt;
  return plaintext;
}

}  // namespace vespera::vault
