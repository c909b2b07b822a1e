/*
 * Tests saveTextFile, which writes text only to paths registered in SavePaths, replaces old
 * contents byte for byte and keeps the previous file when writing fails. A last test covers
 * dialogStartPath. The fixture's path helper builds a name in a temporary folder and also allows
 * it, so only paths made through it, or allowed by hand, count as chosen.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <sys/resource.h>

#include <csignal>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialog.hpp"
#include "files.hpp"

namespace vespera::host {
namespace {

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SaveTextFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  SavePaths savePaths;
  std::string path(const char* name) {
    const std::string p = (dir.path() + "/" + name).toStdString();
    savePaths.allow(p);
    return p;
  }
  CommandResult save(const std::string& p, const std::string& contents) {
    return saveTextFile({{"path", p}, {"contents", contents}}, savePaths);
  }
};

TEST_F(SaveTextFile, WritesExactlyTheBytesAndReplaces) {
  const std::string p = path("register.csv");
  ASSERT_TRUE(save(p, "long old contents that must disappear entirely").ok);
  // A UTF-8 byte-order mark and CRLF line ends must survive unchanged, and the longer earlier text
  // must leave no tail.
  const std::string csv = "\xEF\xBB\xBF" "名前,生年月日\r\n山田,1990-06-15\r\n";
  const CommandResult r = save(p, csv);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(read(p), csv);
  EXPECT_EQ(read(p).substr(0, 3), "\xEF\xBB\xBF");

  // An empty string gives an empty file rather than an error.
  ASSERT_TRUE(save(p, "").ok);
  EXPECT_EQ(std::filesystem::file_size(p), 0u);
}

TEST_F(SaveTextFile, OnlyPathsFromTheSaveDialog) {
  const std::string other = (dir.path() + "/not-chosen.txt").toStdString();
  const CommandResult r = saveTextFile({{"path", other}, {"contents", "x"}}, savePaths);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "ファイルの保存に失敗しました: 保存ダイアログで選ばれた場所ではありません");
  EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(SaveTextFile, MissingArguments) {
  // Missing contents, or a path that is not a string, is refused.
  EXPECT_FALSE(saveTextFile({{"path", path("a.txt")}}, savePaths).ok);
  EXPECT_FALSE(saveTextFile({{"path", 3}, {"contents", "x"}}, savePaths).ok);
}

TEST_F(SaveTextFile, AnInterruptedWriteKeepsThePreviousFile) {
  const std::string p = path("backup.json");
  ASSERT_TRUE(save(p, "前回のバックアップ").ok);
  // A file-size limit makes the write fail half way, as a full disk would.
  struct rlimit previous {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Ignoring SIGXFSZ makes the oversized write fail with an error instead of ending the test
  // process.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = previous;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // 64 KiB against a 1,024-byte limit, so the write must go past the limit.
  const CommandResult r = save(p, std::string(64 * 1024, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("ファイルの保存に失敗しました: ", 0), 0u);
  EXPECT_EQ(read(p), "前回のバックアップ");
  // Exactly one entry is left in the folder: the original file, with no temporary copy beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()), {}), 1);  // no leftovers
}

TEST_F(SaveTextFile, PlacesThatCannotBeWrittenFail) {
  // /proc refuses new files even to root, as a folder without write permission does to a reader.
  const std::string unwritable = "/proc/vespera-register.csv";
  savePaths.allow(unwritable);
  // A missing parent folder and a place that takes no new files must both fail with the prefix
  // followed by a reason.
  for (const std::string& target : {path("no/such/dir/file.txt"), unwritable}) {
    const CommandResult r = save(target, "x");
    EXPECT_FALSE(r.ok) << target;
    EXPECT_EQ(r.error.rfind("ファイルの保存に失敗しました: ", 0), 0u) << r.error;
    EXPECT_GT(r.error.size(), std::string("ファイルの保存に失敗しました: ").size()) << "the reason is missing";
  }
}

}  // namespace
}  // namespace vespera::host

TEST(DialogStartPath, BareNamesGoToTheDocumentsFolderAndPathsStay) {
  const QString documents = QStringLiteral("/home/reader/ドキュメント");
  const struct {
    const char* suggested;
    const char* expected;
  } cases[] = {
      {"", "/home/reader/ドキュメント"},
      {"山田様_鑑定文_20261215.txt", "/home/reader/ドキュメント/山田様_鑑定文_20261215.txt"},
      {"sub/名簿.csv", "/home/reader/ドキュメント/sub/名簿.csv"},
      {"/tmp/名簿.csv", "/tmp/名簿.csv"},
  };
  // An empty name gives the Documents folder itself, bare and relative names are joined to it, and
  // absolute paths stay as they are.
  for (const auto& c : cases)
    EXPECT_EQ(vespera::host::dialogStartPath(QString::fromUtf8(c.suggested), documents), QString::fromUtf8(c.expected))
        << c.suggested;
}
