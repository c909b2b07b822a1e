/*
 * Tests loading the encrypted text vault. The fixture writes texts.enc into a temporary directory,
 * either as raw bytes or as data sealed by vault::encrypt with the same hex key, and loadTextVault
 * must return the decrypted text or one exact error message. The cases cover success, the order in
 * which size, key format, decryption and text validity are checked, single-bit corruption, a
 * missing file, an unresolved directory, and how resourceDirectory chooses the vault's folder.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "vault.hpp"
#include "vault_cipher.hpp"

namespace vespera::host {
namespace {

// Sealing and loading both use this key, so decryption succeeds unless a case alters the file or
// passes a different key.
constexpr const char* kKeyHex = "8f4e2a1c9b7d6e5f0a1b2c3d4e5f60718293a4b5c6d7e8f90123456789abcdef";

class TextVault : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::filesystem::path root() const { return dir.path().toStdString(); }
  void write(const vault::Bytes& bytes) {
    std::ofstream(root() / "texts.enc", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                static_cast<std::streamsize>(bytes.size()));
  }
  // load passes an empty second argument. The unresolved-directory case below shows that this
  // argument carries the reason a directory could not be found.
  CommandResult load(const char* key = kKeyHex) { return loadTextVault(root(), {}, key); }
  vault::Bytes sealed(std::string_view text) { return vault::encrypt(text, *vault::parseKey(kKeyHex)); }
};

TEST_F(TextVault, DecryptsTheDocument) {
  const std::string document = R"({"interpretation": {"NO_KAKUKYOKU_TEXT": "通常命式。"}})";
  write(sealed(document));
  const CommandResult r = load();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, document);
}

// Each case passes one more check than the case before it. At 12 bytes the size check fails even
// with a non-hex key. At 13 bytes the size check passes, so the bad key is reported. With a valid
// key, 13 and 27 bytes reach decryption and fail there. Only correctly sealed files reach the
// content check, which rejects invalid UTF-8, including a character cut short.
TEST_F(TextVault, ChecksInOrderWithTheirMessages) {
  const std::string corrupt = "鑑定文データの復号に失敗しました（ファイル破損の可能性）";
  struct Case { vault::Bytes file; const char* key; std::string message; };
  const Case cases[] = {
      {vault::Bytes(12, 0x41), kKeyHex, "鑑定文データが破損しています（サイズ不正）"},
      {vault::Bytes(12, 0x41), "not hex", "鑑定文データが破損しています（サイズ不正）"},  // size is checked first
      {vault::Bytes(13, 0x41), "zz4e2a1c9b7d6e5f0a1b2c3d4e5f60718293a4b5c6d7e8f90123456789abcdef", "鑑定文データ鍵の形式が不正です"},
      {vault::Bytes(13, 0x41), kKeyHex, corrupt},
      {vault::Bytes(27, 0x41), kKeyHex, corrupt},
      {sealed("\xff\xfe invalid"), kKeyHex, "鑑定文データの内容が不正です"},
      {sealed("\xe3\x81"), kKeyHex, "鑑定文データの内容が不正です"},  // cut in the middle of a character
  };
  for (const Case& c : cases) {
    write(c.file);
    const CommandResult r = load(c.key);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.message) << c.file.size();
  }
}

TEST_F(TextVault, EmptyPlaintextIsAnEmptyString) {
  write(sealed(""));
  const CommandResult r = load();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, "");
}

// Flipping bit 0x20 at the first byte, byte 11, byte 12, the middle, 16 bytes before the end or
// the last byte must each fail at decryption, never with the size or content message.
TEST_F(TextVault, AFlippedBitAnywhereNeverReleasesText) {
  const vault::Bytes good = sealed("{\"interpretation\": {}}");
  for (const std::size_t index : {std::size_t{0}, std::size_t{11}, std::size_t{12}, good.size() / 2, good.size() - 16,
                                  good.size() - 1}) {
    vault::Bytes bad = good;
    bad[index] ^= 0x20;
    write(bad);
    const CommandResult r = load();
    EXPECT_FALSE(r.ok) << index;
    EXPECT_EQ(r.error, "鑑定文データの復号に失敗しました（ファイル破損の可能性）") << index;
  }
}

// The missing-file message ends with the system's error text after the colon.
TEST_F(TextVault, MissingFileAndUnresolvedDirectory) {
  const CommandResult missing = load();
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "鑑定文データを読み込めませんでした: No such file or directory");
  const CommandResult unresolved = loadTextVault({}, "resource directory unavailable", kKeyHex);
  EXPECT_EQ(unresolved.error, "鑑定文データの場所を特定できませんでした: resource directory unavailable");
}


// Where the program finds its vault: beside itself in the build tree, under share/ when installed.
TEST(ResourceDirectory, FindsTheVaultBesideOrUnderShare) {
  struct Case {
    const char* name;
    std::vector<const char*> vaults;  // texts.enc files that exist, relative to the scratch root
    const char* expected;             // relative to the scratch root
  };
  const Case cases[] = {
      {"build tree", {"app/resources/texts.enc"}, "app/resources"},
      {"installed", {"usr/share/vespera/resources/texts.enc"}, "usr/share/vespera/resources"},
      {"both: the one beside wins", {"usr/bin/resources/texts.enc", "usr/share/vespera/resources/texts.enc"},
       "usr/bin/resources"},
      {"none: beside, so the read reports the missing file", {}, "usr/bin/resources"},
  };
  // Each case builds its own scratch tree and creates the listed texts.enc files. It then asks for
  // the resource directory of a program placed in app (build tree) or usr/bin (installed).
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    for (const char* vault : c.vaults) {
      std::filesystem::create_directories((root / vault).parent_path());
      std::ofstream(root / vault) << "x";
    }
    // Only the build-tree case expects a path under app/, so the expected path also decides where
    // the program directory goes.
    const bool inBuildTree = std::string_view(c.expected).starts_with("app/");
    const std::filesystem::path program = root / (inBuildTree ? "app" : "usr/bin");
    std::filesystem::create_directories(program);
    // The expected path is normalized and paths compare element by element, so resourceDirectory
    // must return a path without ".." parts.
    EXPECT_EQ(resourceDirectory(program), (root / c.expected).lexically_normal()) << c.name;
  }
}

}  // namespace
}  // namespace vespera::host
