// Signatures made here by Debian's minisign tool, checked by our verifier.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "minisign.hpp"

namespace vespera::host {
namespace {

// Reads the whole file as raw bytes.
std::string read(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool runMinisign(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral("minisign"), args);
  // Closing standard input means minisign sees end of input instead of waiting on it.
  process.closeWriteChannel();
  // Success needs a finish within 30 s, a normal exit and exit code 0.
  return process.waitForFinished(30'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class Minisign : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString file(const char* name) const { return dir.path() + "/" + name; }

  void SetUp() override {
    // Each test gets a fresh key pair in its own temporary folder and a 4,105-byte file to sign.
    ASSERT_TRUE(runMinisign({"-G", "-W", "-p", file("key.pub"), "-s", file("key.sec")})) << "minisign -G failed";
    std::ofstream(file("installer.bin").toStdString(), std::ios::binary) << std::string(4096, 'V') << "installer";
  }
  std::string sign(bool legacy) {
    // The trusted comment "VESPERA 0.2.0" is 13 characters long, which the forged-comment check
    // relies on.
    QStringList args{"-S", "-W", "-s", file("key.sec"), "-m", file("installer.bin"), "-t", "VESPERA 0.2.0"};
    // -l makes a legacy signature instead of the prehashed default.
    if (legacy) args << "-l";
    EXPECT_TRUE(runMinisign(args)) << "minisign -S failed";
    return read(file("installer.bin.minisig"));
  }
};

TEST_F(Minisign, VerifiesPrehashedAndLegacySignatures) {
  const auto key = parseMinisignPublicKey(read(file("key.pub")));
  ASSERT_TRUE(key.has_value());
  const std::string data = read(file("installer.bin"));
  for (bool legacy : {false, true}) {
    const std::string signature = sign(legacy);
    EXPECT_NE(signature.find('\n'), std::string::npos);
    // The label names the signature algorithm tag: "ED" for prehashed, "Ed" for legacy.
    EXPECT_TRUE(verifyMinisign(data, signature, *key)) << (legacy ? "Ed" : "ED");
    // Release manifests carry the signature file in base64.
    const QByteArray encoded = QByteArray::fromStdString(signature).toBase64();
    // The same signature must also verify when given as base64 text.
    EXPECT_TRUE(verifyMinisign(data, encoded.toStdString(), *key));
  }
}

TEST_F(Minisign, RejectsTamperingAndOtherKeys) {
  const auto key = parseMinisignPublicKey(read(file("key.pub")));
  ASSERT_TRUE(key.has_value());
  const std::string signature = sign(false);
  std::string data = read(file("installer.bin"));
  // Flipping the lowest bit of byte 100 turns one 'V' into 'W'.
  data[100] ^= 1;
  EXPECT_FALSE(verifyMinisign(data, signature, *key));

  data = read(file("installer.bin"));
  std::string forgedComment = signature;
  // Swaps the 13-character trusted comment for another of the same length, so only its content
  // differs.
  forgedComment.replace(forgedComment.find("VESPERA 0.2.0"), 13, "VESPERA 9.9.9");
  EXPECT_FALSE(verifyMinisign(data, forgedComment, *key));  // the trusted comment is signed too

  // -f lets minisign write a second key pair into the same folder.
  ASSERT_TRUE(runMinisign({"-G", "-W", "-f", "-p", file("other.pub"), "-s", file("other.sec")}));
  const auto other = parseMinisignPublicKey(read(file("other.pub")));
  ASSERT_TRUE(other.has_value());
  // A signature checks out only against the key that made it.
  EXPECT_FALSE(verifyMinisign(data, signature, *other));
  EXPECT_FALSE(verifyMinisign(data, "not a signature", *key));
}

TEST_F(Minisign, PublicKeyForms) {
  const std::string fileText = read(file("key.pub"));
  const auto fromFile = parseMinisignPublicKey(fileText);
  ASSERT_TRUE(fromFile.has_value());
  // Everything after the first newline: the key line without the comment line.
  const std::string line = fileText.substr(fileText.find('\n') + 1);
  const auto fromLine = parseMinisignPublicKey(line);
  // The whole file in base64 must parse to the same key id.
  const auto fromBase64 = parseMinisignPublicKey(QByteArray::fromStdString(fileText).toBase64().toStdString());
  ASSERT_TRUE(fromLine && fromBase64);
  EXPECT_EQ(fromLine->key, fromFile->key);
  EXPECT_EQ(fromBase64->keyId, fromFile->keyId);
  // A string far too short to hold a key is refused.
  EXPECT_FALSE(parseMinisignPublicKey("RWQ=").has_value());
}

}  // namespace
}  // namespace vespera::host
