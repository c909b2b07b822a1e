// vespera-vault: builds and inspects the encrypted reading-text vault.
//   merge   --content DIR --out FILE              merge the sources into one document
//   encrypt --in FILE --out FILE --key HEX         write the vault file
//   decrypt --in FILE --out FILE --key HEX         read a vault file back (for checking a build)
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "texts_merge.hpp"
#include "vault_cipher.hpp"

namespace {

using namespace vespera::vault;

// Printed with exit status 2 for any malformed command line or unknown command.
constexpr const char* kUsage =
    "usage: vespera-vault merge --content DIR --out FILE\n"
    "       vespera-vault encrypt --in FILE --out FILE --key HEX\n"
    "       vespera-vault decrypt --in FILE --out FILE --key HEX\n";

// Reads the whole file in binary and returns nullopt only when the file cannot be opened.
std::optional<std::string> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Truncates any existing file; success is judged from the stream state after the final flush.
bool writeAll(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

int fail(const std::string& message) {
  std::cerr << "vespera-vault: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string command = argv[1];
  std::map<std::string, std::string> options;
  // Arguments after the command are taken as flag–value pairs. A repeated flag keeps its last
  // value, and unrecognised flags are ignored. The loop skips a trailing unpaired argument, which
  // the check below then rejects.
  for (int i = 2; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  if ((argc - 2) % 2 != 0) {
    std::cerr << kUsage;
    return 2;
  }
  // Returns a pointer to the flag's value, or nullptr when the flag was not given.
  const auto need = [&](const char* name) -> const std::string* {
    const auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
  };

  try {
    if (command == "merge") {
      const auto *content = need("--content"), *out = need("--out");
      // Missing flags exit with 2 and the usage text, like the other command-line errors; runtime
      // failures go through fail with 1.
      if (!content || !out) return std::cerr << kUsage, 2;
      const std::string text = mergeTextSources(*content).dump(2, ' ', false);
      if (!writeAll(*out, text.data(), text.size())) return fail("cannot write " + *out);
      return 0;
    }
    if (command == "encrypt" || command == "decrypt") {
      const auto *in = need("--in"), *out = need("--out"), *hex = need("--key");
      if (!in || !out || !hex) return std::cerr << kUsage, 2;
      const auto key = parseKey(*hex);
      if (!key) return fail("the key must be 64 hexadecimal digits");
      const auto input = readAll(*in);
      if (!input) return fail("cannot read " + *in);
      if (command == "encrypt") {
        const Bytes file = encrypt(*input, *key);
        return writeAll(*out, file.data(), file.size()) ? 0 : fail("cannot write " + *out);
      }
      // The raw file bytes go to decrypt. An empty result exits with 1 before the output file is
      // opened.
      const auto plaintext = decrypt(Bytes(input->begin(), input->end()), *key);
      if (!plaintext) return fail("the vault does not decrypt with this key");
      return writeAll(*out, plaintext->data(), plaintext->size()) ? 0 : fail("cannot write " + *out);
    }
  } catch (const std::exception& e) {
    // Exceptions from merging or the cipher become exit status 1 with their message.
    return fail(e.what());
  }
  std::cerr << kUsage;
  return 2;
}
