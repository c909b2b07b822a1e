#pragma once
// The SQL bridge: SQLite databases in the application data directory, reached by bare file name.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "command_result.hpp"

struct sqlite3;

namespace vespera::host {
struct Prepared;
}

namespace vespera::host {

class SqlDatabases {
 public:
  explicit SqlDatabases(std::filesystem::path dataDirectory);
  ~SqlDatabases();
  SqlDatabases(const SqlDatabases&) = delete;
  SqlDatabases& operator=(const SqlDatabases&) = delete;

  // plugin:sql|load — {db} → the URL, which later calls use as the handle.
  CommandResult load(const Json& args);
  // plugin:sql|execute — {db, query, values} → {rowsAffected, lastInsertId}.
  CommandResult execute(const Json& args);
  // plugin:sql|select — {db, query, values} → rows keyed by column name.
  CommandResult select(const Json& args);
  // plugin:sql|close — {db}; without db every database is closed.
  CommandResult close(const Json& args);

 private:
  struct Connection;
  Connection* open(const Json& args, std::string& error);
  std::unique_ptr<Prepared> prepare(const Json& args, const char* command);

  std::filesystem::path dataDirectory_;
  std::map<std::string, std::unique_ptr<Connection>> connections_;
};

// The file a database URL names, or nothing when the URL is not "sqlite:" + a bare file name.
std::optional<std::string> databaseFileName(std::string_view url);

}  // namespace vespera::host
