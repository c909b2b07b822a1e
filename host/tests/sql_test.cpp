#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>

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
  EXPECT_EQ(loaded.value, db);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.path().toStdString()) / "vespera.db"));
}

TEST_F(SqlBridge, ParametersAreBoundWithTheirTypes) {
  run("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, score REAL, flag INTEGER, note TEXT, data TEXT)");
  const Json inserted = run("INSERT INTO t (name, score, flag, note, data) VALUES ($1, $2, $3, $4, $5)",
                            {"山田 '); DROP TABLE t; --", 1.5, true, nullptr, {{"a", 1}}});
  EXPECT_EQ(inserted["rowsAffected"], 1);
  EXPECT_EQ(inserted["lastInsertId"], 1);

  const Json found = rows("SELECT * FROM t WHERE name = $1", {"山田 '); DROP TABLE t; --"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["id"], 1);
  EXPECT_EQ(found[0]["name"], "山田 '); DROP TABLE t; --");
  EXPECT_DOUBLE_EQ(found[0]["score"].get<double>(), 1.5);
  EXPECT_EQ(found[0]["flag"], 1);
  EXPECT_TRUE(found[0]["note"].is_null());
  EXPECT_EQ(found[0]["data"], R"({"a":1})");  // structured values travel as JSON text

  EXPECT_EQ(run("UPDATE t SET score = $1", {2})["rowsAffected"], 1);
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

TEST_F(SqlBridge, OnlyBareFileNamesAreDatabases) {
  for (const char* url : {"sqlite:../escape.db", "sqlite:/tmp/x.db", "sqlite:sub/x.db", "sqlite:", "postgres:x",
                          "sqlite:..", "sqlite:C:\\x.db"}) {
    const CommandResult r = sql.load({{"db", url}});
    EXPECT_FALSE(r.ok) << url;
    EXPECT_NE(r.error.find("データベースの指定が不正です"), std::string::npos) << r.error;
  }
  EXPECT_FALSE(sql.load({{"db", 3}}).ok);
  EXPECT_EQ(databaseFileName("sqlite:vespera.db"), "vespera.db");
}

TEST_F(SqlBridge, CloseAndReopenKeepsTheData) {
  run("CREATE TABLE k (v TEXT)");
  run("INSERT INTO k VALUES ($1)", {"残る"});
  EXPECT_TRUE(sql.close({{"db", db}}).ok);
  EXPECT_EQ(rows("SELECT v FROM k")[0]["v"], "残る");
}

}  // namespace
}  // namespace vespera::host
