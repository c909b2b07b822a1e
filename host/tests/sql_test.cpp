/*
 * Tests SqlDatabases, which opens SQLite files named "sqlite:<name>" inside one data folder and
 * runs single statements with numbered parameters. Each test gets a fresh temporary folder. run
 * goes through execute, whose value carries rowsAffected and lastInsertId, and rows goes through
 * select, whose value is an array of row objects keyed by column name. Both helpers fail the test
 * on any error, so tests that expect a failure call sql directly.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "sql.hpp"

namespace vespera::host {
namespace {

class SqlBridge : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  SqlDatabases sql{dir.path().toStdString()};
  const Json db = "sqlite:vespera.db";

  Json run(const char* query, Json values = Json::array()) {
    const CommandResult r = sql.execute({{"db", db}, {"query", query}, {"values", values}});
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
  Json rows(const char* query, Json values = Json::array()) {
    const CommandResult r = sql.select({{"db", db}, {"query", query}, {"values", values}});
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
};

TEST_F(SqlBridge, LoadCreatesTheFileInTheDataDirectory) {
  const CommandResult loaded = sql.load({{"db", db}});
  ASSERT_TRUE(loaded.ok) << loaded.error;
  // load answers with the same db string it was given.
  EXPECT_EQ(loaded.value, db);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.path().toStdString()) / "vespera.db"));
}

TEST_F(SqlBridge, ParametersAreBoundWithTheirTypes) {
  run("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, score REAL, flag INTEGER, note TEXT, data TEXT)");
  // The quote-and-DROP text must be stored as plain data, which shows that values are bound and
  // never pasted into the SQL.
  const Json inserted = run("INSERT INTO t (name, score, flag, note, data) VALUES ($1, $2, $3, $4, $5)",
                            {"山田 '); DROP TABLE t; --", 1.5, true, nullptr, {{"a", 1}}});
  EXPECT_EQ(inserted["rowsAffected"], 1);
  EXPECT_EQ(inserted["lastInsertId"], 1);

  const Json found = rows("SELECT * FROM t WHERE name = $1", {"山田 '); DROP TABLE t; --"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["id"], 1);
  EXPECT_EQ(found[0]["name"], "山田 '); DROP TABLE t; --");
  EXPECT_DOUBLE_EQ(found[0]["score"].get<double>(), 1.5);
  // true is stored as the integer 1.
  EXPECT_EQ(found[0]["flag"], 1);
  EXPECT_TRUE(found[0]["note"].is_null());
  EXPECT_EQ(found[0]["data"], R"({"a":1})");  // structured values travel as JSON text

  // Without a WHERE clause the update touches every row, here the single one.
  EXPECT_EQ(run("UPDATE t SET score = $1", {2})["rowsAffected"], 1);
  // No match gives an empty array, not an error.
  EXPECT_TRUE(rows("SELECT * FROM t WHERE id = $1", {99}).empty());
}

TEST_F(SqlBridge, SqlErrorsCarrySqliteMessages) {
  const CommandResult bad = sql.execute({{"db", db}, {"query", "INSERT INTO missing VALUES (1)"}, {"values", Json::array()}});
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("no such table: missing"), std::string::npos) << bad.error;
  run("CREATE TABLE u (id INTEGER PRIMARY KEY)");
  run("INSERT INTO u (id) VALUES ($1)", {1});
  const CommandResult duplicate = sql.execute({{"db", db}, {"query", "INSERT INTO u (id) VALUES ($1)"}, {"values", {1}}});
  EXPECT_FALSE(duplicate.ok);
  EXPECT_NE(duplicate.error.find("UNIQUE constraint failed"), std::string::npos) << duplicate.error;
  EXPECT_FALSE(sql.select({{"db", db}, {"query", "SELEKT 1"}, {"values", Json::array()}}).ok);
}

TEST_F(SqlBridge, NumberedPlaceholdersBindByTheirNumber) {
  run("CREATE TABLE p (a TEXT, b TEXT, c TEXT)");
  // Written out of order and with a repeat: each placeholder takes the value its number names.
  run("INSERT INTO p (b, a, c) VALUES ($2, $1, $2 || $3)", {"一", "二", "三"});
  const Json found = rows("SELECT a, b, c FROM p WHERE b = $2 AND a = $1", {"一", "二"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["a"], "一");
  EXPECT_EQ(found[0]["b"], "二");
  EXPECT_EQ(found[0]["c"], "二三");

  struct Case { const char* query; Json values; const char* message; };
  // A number beyond the values given, a named placeholder and $0 are each refused with a message.
  const Case refused[] = {
      {"SELECT $3", {1, 2}, "$3 に対応する値がありません"},
      {"SELECT :name", {1}, "$1, $2 … の番号で指定してください"},
      {"SELECT $0", {1}, "$1, $2 … の番号で指定してください"},
  };
  for (const Case& c : refused) {
    const CommandResult r = sql.select({{"db", db}, {"query", c.query}, {"values", c.values}});
    EXPECT_FALSE(r.ok) << c.query;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.query << " → " << r.error;
  }
}

TEST_F(SqlBridge, TextWithMoreThanOneStatementIsRefusedWhole) {
  run("CREATE TABLE m (v TEXT)");
  // Each text holds two statements; even when the second one is broken, nothing runs.
  for (const char* query : {"INSERT INTO m VALUES ('a'); INSERT INTO m VALUES ('b')",
                            "INSERT INTO m VALUES ('a'); DROP TABLE m",
                            "INSERT INTO m VALUES ('a'); SELEKT"}) {
    const CommandResult r = sql.execute({{"db", db}, {"query", query}, {"values", Json::array()}});
    EXPECT_FALSE(r.ok) << query;
    EXPECT_NE(r.error.find("1回に1文だけ"), std::string::npos) << r.error;
  }
  EXPECT_TRUE(rows("SELECT v FROM m").empty());  // not even the first statement ran
  // A trailing semicolon, blank space or comment is still one statement.
  run("INSERT INTO m VALUES ($1);  -- 確認\n /* 終 */ ", {"c"});
  EXPECT_EQ(rows("SELECT v FROM m").size(), 1u);
}

TEST_F(SqlBridge, UnusableDatabaseFilesGiveJapaneseReasonsAndStayUntouched) {
  const std::filesystem::path folder = dir.path().toStdString();
  {
    std::ofstream notSqlite(folder / "notes.db");
    // A plain text file given a .db name.
    notSqlite << "これはデータベースではありません\n";
  }
  const Json notes = "sqlite:notes.db";
  const CommandResult r = sql.execute({{"db", notes}, {"query", "CREATE TABLE IF NOT EXISTS t (v TEXT)"}, {"values", Json::array()}});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("SQLite の形式ではない"), std::string::npos) << r.error;
  std::ifstream back(folder / "notes.db");
  std::string line;
  std::getline(back, line);
  // The refused file keeps its bytes.
  EXPECT_EQ(line, "これはデータベースではありません");

  run("CREATE TABLE keep (v TEXT)");
  run("INSERT INTO keep VALUES ($1)", {"残す"});
  // A connection that may only read answers a write the way a read-only file does.
  run("PRAGMA query_only = 1");
  const CommandResult refused = sql.execute({{"db", db}, {"query", "INSERT INTO keep VALUES ($1)"}, {"values", {"x"}}});
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("読み取り専用"), std::string::npos) << refused.error;
}

TEST_F(SqlBridge, ReadOnlyFileRefusesWritesInJapaneseAndKeepsItsRows) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  const std::filesystem::path folder = dir.path().toStdString();
  run("CREATE TABLE keep (v TEXT)");
  run("INSERT INTO keep VALUES ($1)", {"残す"});
  // Closing first makes the next use open the file again after its permissions change.
  sql.close({{"db", db}});
  // Replaces all permission bits with read for owner and group only.
  std::filesystem::permissions(folder / "vespera.db", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const CommandResult write = sql.execute({{"db", db}, {"query", "INSERT INTO keep VALUES ($1)"}, {"values", {"x"}}});
  EXPECT_FALSE(write.ok);
  EXPECT_NE(write.error.find("読み取り専用"), std::string::npos) << write.error;
  // Reads still work on the read-only file.
  EXPECT_EQ(rows("SELECT v FROM keep")[0]["v"], "残す");
}

TEST_F(SqlBridge, OnlyBareFileNamesAreDatabases) {
  // Parent steps, absolute paths, subfolders, an empty name, another scheme and a Windows drive
  // path are all refused.
  for (const char* url : {"sqlite:../escape.db", "sqlite:/tmp/x.db", "sqlite:sub/x.db", "sqlite:", "postgres:x",
                          "sqlite:..", "sqlite:C:\\x.db"}) {
    const CommandResult r = sql.load({{"db", url}});
    EXPECT_FALSE(r.ok) << url;
    EXPECT_NE(r.error.find("データベースの指定が不正です"), std::string::npos) << r.error;
  }
  // A db value that is not a string is refused too.
  EXPECT_FALSE(sql.load({{"db", 3}}).ok);
  // databaseFileName strips the "sqlite:" prefix.
  EXPECT_EQ(databaseFileName("sqlite:vespera.db"), "vespera.db");
}

TEST_F(SqlBridge, CloseAndReopenKeepsTheData) {
  run("CREATE TABLE k (v TEXT)");
  run("INSERT INTO k VALUES ($1)", {"残る"});
  // close succeeds, and the select after it still finds the row.
  EXPECT_TRUE(sql.close({{"db", db}}).ok);
  EXPECT_EQ(rows("SELECT v FROM k")[0]["v"], "残る");
}

}  // namespace
}  // namespace vespera::host
