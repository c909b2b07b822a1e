/*
 * Finds the folder that holds the encrypted text file and turns that file into validated UTF-8
 * text for the page. resourceDirectory picks the folder. loadTextVault then reads the file, checks
 * its size, parses the hex key, decrypts through vault::decrypt and rejects plaintext that is not
 * well-formed UTF-8, each failure with its own message.
 */
#include "vault.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "vault_cipher.hpp"

namespace vespera::host {
namespace {

// Walks one sequence at a time, with the lead byte giving the length and top bits; for example, C3
// A9 gives 2 bytes and U+00E9. A stray continuation byte, a truncated tail or a bad follow byte
// fails.
bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length;
    std::uint32_t codePoint;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { length = 2; codePoint = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { length = 3; codePoint = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { length = 4; codePoint = c & 0x07; }
    else return false;
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((length == 2 && codePoint < 0x80) || (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) ||
        codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

}  // namespace

std::filesystem::path resourceDirectory(const std::filesystem::path& programDirectory) {
  const std::filesystem::path beside = programDirectory / "resources";
  const std::filesystem::path installed = programDirectory / ".." / "share" / "vespera" / "resources";
  std::error_code ignored;
  for (const auto& candidate : {beside, installed})
    if (std::filesystem::is_regular_file(candidate / "texts.enc", ignored)) return candidate.lexically_normal();
  return beside;
}

CommandResult loadTextVault(const std::filesystem::path& resourceDirectory, std::string_view resolveError,
                            std::string_view keyHex) {
  if (resourceDirectory.empty())
    return CommandResult::failure("鑑定文データの場所を特定できませんでした: " + std::string(resolveError));
  const std::filesystem::path file = resourceDirectory / "texts.enc";

  // errno is cleared so strerror describes this open only. A stream failure that set no errno
  // falls back to ENOENT, and a failed read falls back to EIO.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return CommandResult::failure("鑑定文データを読み込めませんでした: " + std::string(std::strerror(errno ? errno : ENOENT)));
  vault::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return CommandResult::failure("鑑定文データを読み込めませんでした: " + std::string(std::strerror(errno ? errno : EIO)));

  if (bytes.size() < 13) return CommandResult::failure("鑑定文データが破損しています（サイズ不正）");
  // The key is read on every call, after the size check, so a damaged file is reported as such first.
  const auto key = vault::parseKey(keyHex);
  if (!key) return CommandResult::failure("鑑定文データ鍵の形式が不正です");
  const auto plaintext = vault::decrypt(bytes, *key);
  if (!plaintext) return CommandResult::failure("鑑定文データの復号に失敗しました（ファイル破損の可能性）");
  if (!isValidUtf8(*plaintext)) return CommandResult::failure("鑑定文データの内容が不正です");
  return CommandResult::success(*plaintext);
}

}  // namespace vespera::host
