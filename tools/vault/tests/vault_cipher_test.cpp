/*
 * Exercises the vault's key parsing and AES-256-GCM file format. One key, parsed once, serves
 * every test; round trips check the nonce, ciphertext and tag layout; single-bit tampering, a
 * wrong key and a short file must give no plaintext; and a fixed nonce gives a reproducible tag.
 */
#include <gtest/gtest.h>

#include "vault_cipher.hpp"

namespace vespera::vault {
namespace {

// The tail of the key is upper-case hex, so the check on byte 26 shows that A to F parse.
const Key kKey = *parseKey("000102030405060708090a0b0c0d0e0f101112131415161718191A1B1C1D1E1F");

TEST(VaultKey, SixtyFourHexDigits) {
  EXPECT_EQ(kKey[0], 0x00);
  EXPECT_EQ(kKey[26], 0x1A);
  EXPECT_EQ(kKey[31], 0x1F);
  // Rejected: empty, two digits, a non-hex digit, and 66 digits.
  for (const char* bad : {"", "00", "zz0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                          "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f00"})
    EXPECT_FALSE(parseKey(bad).has_value()) << bad;
}

TEST(VaultCipher, RoundTripAndLayout) {
  const std::string text = R"({"interpretation": {"CENTER_STAR_TEXTS": {"貫索星": "守りの星。"}}})";
  const Bytes file = encrypt(text, kKey);
  EXPECT_EQ(file.size(), kNonceSize + text.size() + kTagSize);
  EXPECT_EQ(decrypt(file, kKey), text);
  EXPECT_NE(encrypt(text, kKey), file);  // a fresh nonce every time

  const Bytes empty = encrypt("", kKey);
  // 28 = 12-byte nonce + 0 ciphertext bytes + 16-byte tag.
  EXPECT_EQ(empty.size(), 28u);
  EXPECT_EQ(decrypt(empty, kKey), std::string());
}

TEST(VaultCipher, AnyFlippedBitOrWrongKeyGivesNothing) {
  const Bytes file = encrypt("鑑定文", kKey);
  for (std::size_t i = 0; i < file.size(); ++i) {
    Bytes tampered = file;
    tampered[i] ^= 0x01;
    EXPECT_FALSE(decrypt(tampered, kKey).has_value()) << "byte " << i;
  }
  Key other = kKey;
  other[5] ^= 0x80;
  EXPECT_FALSE(decrypt(file, other).has_value());
  // 27 bytes is one short of nonce plus tag, so decrypt refuses before decrypting anything.
  EXPECT_FALSE(decrypt(Bytes(file.begin(), file.begin() + 27), kKey).has_value());
}

TEST(VaultCipher, KnownVector) {
  // AES-256-GCM with an all-zero key and nonce over an empty text gives this tag (NIST SP 800-38D test case 13).
  const Bytes file = encryptWithNonce("", Key{}, {});
  const Bytes expectedTag{0x53, 0x0f, 0x8a, 0xfb, 0xc7, 0x45, 0x36, 0xb9, 0xa9, 0x63, 0xb4, 0xf1, 0xc4, 0xcb, 0x73, 0x8b};
  EXPECT_EQ(Bytes(file.begin() + kNonceSize, file.end()), expectedTag);
}

}  // namespace
}  // namespace vespera::vault
