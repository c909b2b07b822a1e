/*
 * Runs SQL from the page against SQLite files kept in one data directory. Each distinct `db`
 * string opens a connection on first use, and connections_ keeps it under that string until close
 * removes it. The file name must be bare, so each file lies directly in the data directory.
 * execute and select both go through prepare. prepare opens the connection, prepares one
 * statement, refuses text holding a second statement and binds values by their $N number. Errors
 * reach the page as a category line followed by SQLite's own message.
 */
#include "sql.hpp"

#include <sqlite3.h>

#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

namespace vespera::host {

struct SqlDatabases::Connection {
  sqlite3* db = nullptr;
  // sqlite3_close_v2 accepts null, and a handle SQLite returned from a failed open is also closed
  // here when the Connection is destroyed.
  ~Connection() { sqlite3_close_v2(db); }
};

namespace {

constexpr std::string_view kPrefix = "sqlite:";

// The reader sees these: a Japanese line saying what kind of trouble it is, then SQLite's own words.
std::string sqliteError(sqlite3* db) {
  // A null handle means sqlite3_open_v2 could not allocate a connection, so there is no SQLite
  // message to add.
  if (!db) return "データベースを開けません";
  const char* prefix = "データベースの操作に失敗しました: ";
  // Masking with 0xff reduces an extended result code to its primary code, so a busy variant still
  // picks the busy message.
  switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_READONLY: prefix = "データベースファイルが読み取り専用のため保存できません: "; break;
    case SQLITE_NOTADB: prefix = "データベースファイルが SQLite の形式ではないため開けません: "; break;
    case SQLITE_CORRUPT: prefix = "データベースファイルが壊れているため読み書きできません: "; break;
    case SQLITE_FULL: prefix = "ディスクの空きが足りないため保存できません: "; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: prefix = "データベースが他の処理で使用中です: "; break;
    case SQLITE_CANTOPEN: prefix = "データベースファイルを開けません: "; break;
    case SQLITE_PERM: prefix = "データベースファイルへのアクセスが許可されていません: "; break;
    default: break;
  }
  return prefix + std::string(sqlite3_errmsg(db));
}

// One prepared statement.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  // sqlite3_finalize accepts null, so an empty Statement is destroyed harmlessly.
  ~Statement() { sqlite3_finalize(handle); }
};

// The value a parameter takes: "$N" (and "?N") take values[N-1] by their number, wherever they stand
// in the text, so "... $2 ... $1" binds as written; a bare "?" takes the value of its position.
std::variant<std::size_t, std::string> valueIndexOf(sqlite3_stmt* statement, int slot) {
  const char* name = sqlite3_bind_parameter_name(statement, slot);
  // A null name marks a nameless "?", whose value is its own position: slot 3 takes values[2].
  if (!name) return static_cast<std::size_t>(slot - 1);
  const std::string_view text(name);
  const std::string_view digits = text.substr(1);
  // Names are accepted when they are $ or ? followed by 1 to 6 digits not starting with 0: "$2"
  // gives index 1, while "$0", "$01" and ":name" return the error text.
  if ((text[0] == '$' || text[0] == '?') && !digits.empty() && digits.size() <= 6 &&
      digits.find_first_not_of("0123456789") == std::string_view::npos && digits[0] != '0')
    return static_cast<std::size_t>(std::stoul(std::string(digits)) - 1);
  return "SQL のパラメータは $1, $2 … の番号で指定してください: " + std::string(text);
}

std::optional<std::string> bindValue(sqlite3* db, sqlite3_stmt* statement, int slot, const Json& v) {
  int rc = SQLITE_OK;
  if (v.is_null()) rc = sqlite3_bind_null(statement, slot);
  else if (v.is_boolean()) rc = sqlite3_bind_int(statement, slot, v.get<bool>() ? 1 : 0);
  else if (v.is_number_integer()) rc = sqlite3_bind_int64(statement, slot, v.get<std::int64_t>());
  else if (v.is_number_float()) rc = sqlite3_bind_double(statement, slot, v.get<double>());
  else if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which the dumped text below needs
    // because it is destroyed when its block ends.
    rc = sqlite3_bind_text(statement, slot, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  } else {
    // Objects and arrays are stored as their JSON text, as the page's structured columns expect.
    const std::string text = v.dump();
    rc = sqlite3_bind_text(statement, slot, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) return sqliteError(db);
  return std::nullopt;
}

std::optional<std::string> bindValues(sqlite3* db, sqlite3_stmt* statement, const Json& values) {
  // An absent values argument arrives as the empty array from prepare, so only a value given as a
  // non-array fails here.
  if (!values.is_array()) return std::string("values は配列で指定してください");
  const int slots = sqlite3_bind_parameter_count(statement);
  // Slots count from 1; a query with no parameters binds nothing, and values no slot asks for are
  // left unused.
  for (int slot = 1; slot <= slots; ++slot) {
    // "?N" shares a slot with "$N" only when SQLite numbered it so; each slot is bound once.
    const auto index = valueIndexOf(statement, slot);
    if (const auto* message = std::get_if<std::string>(&index)) return *message;
    const std::size_t i = std::get<std::size_t>(index);
    // "$3" with two values fails, and the message names $3 and the count 2.
    if (i >= values.size())
      return "SQL のパラメータ $" + std::to_string(i + 1) + " に対応する値がありません（値は " +
             std::to_string(values.size()) + " 個）";
    if (auto error = bindValue(db, statement, slot, values[i])) return error;
  }
  return std::nullopt;
}

Json columnValue(sqlite3_stmt* statement, int column) {
  // Integers and reals map to JSON numbers, a BLOB becomes an array of byte values, and NULL
  // becomes null.
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
      // Text is copied with its byte length, so embedded NUL bytes survive.
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
      return Json(std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(statement, column)));
    }
    default: return nullptr;
  }
}

// True when text after the first statement holds another statement (blank space and comments do not count).
bool hasFurtherStatement(sqlite3* db, const char* tail, const char* end) {
  // Each pass prepares the next part of the remainder. Whitespace or a comment prepares to a null
  // statement, so the loop moves past it. The check on after stops the loop when SQLite consumed
  // nothing, which would otherwise repeat forever.
  while (tail && tail < end) {
    sqlite3_stmt* next = nullptr;
    const char* after = nullptr;
    // A statement that fails to prepare is still a statement the caller meant to run.
    if (sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &next, &after) != SQLITE_OK) return true;
    const bool found = next != nullptr;
    sqlite3_finalize(next);
    if (found) return true;
    if (after == tail) break;
    tail = after;
  }
  return false;
}

}  // namespace

std::optional<std::string> databaseFileName(std::string_view url) {
  // "sqlite:notes.db" gives "notes.db", while "sqlite:../x.db", "sqlite:C:x" and "sqlite:" give
  // nullopt.
  if (!url.starts_with(kPrefix)) return std::nullopt;
  const std::string_view name = url.substr(kPrefix.size());
  // A bare file name only: the page must never choose where on disk the database lives.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return std::nullopt;
  return std::string(name);
}

SqlDatabases::SqlDatabases(std::filesystem::path dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}
SqlDatabases::~SqlDatabases() = default;

SqlDatabases::Connection* SqlDatabases::open(const Json& args, std::string& error) {
  const std::string* url = stringArgument(args, "db");
  if (!url) {
    error = missingArgument("plugin:sql", "db");
    return nullptr;
  }
  // The cache is searched before the name is checked; only URLs that once passed the check are
  // ever stored, so a hit is always a valid name.
  if (const auto found = connections_.find(*url); found != connections_.end()) return found->second.get();
  const auto name = databaseFileName(*url);
  if (!name) {
    error = "データベースの指定が不正です（sqlite:ファイル名 の形式で指定してください）: " + *url;
    return nullptr;
  }
  std::error_code ec;
  // The data directory is created on each new open, so a first open also works on a fresh install.
  std::filesystem::create_directories(dataDirectory_, ec);
  if (ec) {
    error = "データフォルダを作成できません: " + ec.message();
    return nullptr;
  }
  auto connection = std::make_unique<Connection>();
  const std::string path = (dataDirectory_ / *name).string();
  // SQLITE_OPEN_CREATE makes a missing file, and SQLITE_OPEN_NOFOLLOW refuses a path that is a
  // symbolic link.
  if (sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                      nullptr) != SQLITE_OK) {
    error = sqliteError(connection->db);
    return nullptr;
  }
  // A step waits up to 5000 ms for a lock held by another connection before it reports busy.
  sqlite3_busy_timeout(connection->db, 5000);
  return connections_.emplace(*url, std::move(connection)).first->second.get();
}

CommandResult SqlDatabases::load(const Json& args) {
  std::string error;
  if (!open(args, error)) return CommandResult::failure(error);
  // open succeeded, so "db" is known to be a string and the dereference holds; the answer echoes
  // the URL back.
  return CommandResult::success(*stringArgument(args, "db"));
}

// A statement prepared on the named database with every value bound, or the reason it is not.
struct Prepared {
  sqlite3* db = nullptr;
  Statement statement;
  std::string error;
};

// Always returns an object, so callers test error and not null. statement.handle stays null for
// blank or comment-only SQL, and callers answer that as success with nothing done.
std::unique_ptr<Prepared> SqlDatabases::prepare(const Json& args, const char* command) {
  auto prepared = std::make_unique<Prepared>();
  Connection* connection = open(args, prepared->error);
  if (!connection) return prepared;
  const std::string* query = stringArgument(args, "query");
  if (!query) {
    prepared->error = missingArgument(command, "query");
    return prepared;
  }
  // db is set only once a query is present, and sqliteError below reads its error state.
  prepared->db = connection->db;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(prepared->db, query->c_str(), static_cast<int>(query->size()), &prepared->statement.handle,
                         &tail) != SQLITE_OK) {
    prepared->error = sqliteError(prepared->db);
  } else if (hasFurtherStatement(prepared->db, tail, query->c_str() + query->size())) {
    // Running only the first statement and reporting success would silently drop the rest.
    prepared->error = "SQL は1回に1文だけ実行できます（複数の文が含まれています）";
  } else if (prepared->statement.handle) {
    // Without a values argument, an empty array is bound, which fails only if the SQL has
    // parameters.
    if (auto bindError = bindValues(prepared->db, prepared->statement.handle, args.value("values", Json::array())))
      prepared->error = *bindError;
  }
  return prepared;
}

CommandResult SqlDatabases::execute(const Json& args) {
  const auto prepared = prepare(args, "plugin:sql|execute");
  if (!prepared->error.empty()) return CommandResult::failure(prepared->error);
  sqlite3_stmt* statement = prepared->statement.handle;
  if (!statement) return CommandResult::success({{"rowsAffected", 0}, {"lastInsertId", 0}});  // blank SQL
  int rc;
  // Any rows the statement returns are stepped through and discarded, so a SELECT sent to execute
  // still runs to completion.
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return CommandResult::failure(sqliteError(prepared->db));
  // rowsAffected is the change count of the connection's latest INSERT, UPDATE or DELETE, and
  // lastInsertId is its latest rowid, which a non-insert leaves as it was.
  return CommandResult::success(
      {{"rowsAffected", sqlite3_changes64(prepared->db)}, {"lastInsertId", sqlite3_last_insert_rowid(prepared->db)}});
}

CommandResult SqlDatabases::select(const Json& args) {
  const auto prepared = prepare(args, "plugin:sql|select");
  if (!prepared->error.empty()) return CommandResult::failure(prepared->error);
  Json rows = Json::array();
  sqlite3_stmt* statement = prepared->statement.handle;
  if (!statement) return CommandResult::success(rows);
  const int columns = sqlite3_column_count(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    Json row = Json::object();
    // Each row is an object keyed by column name, so two result columns with the same name keep
    // only the later value.
    for (int c = 0; c < columns; ++c) row[sqlite3_column_name(statement, c)] = columnValue(statement, c);
    rows.push_back(std::move(row));
  }
  // A step error partway through discards the rows gathered so far and answers failure.
  if (rc != SQLITE_DONE) return CommandResult::failure(sqliteError(prepared->db));
  return CommandResult::success(std::move(rows));
}

CommandResult SqlDatabases::close(const Json& args) {
  // Without a db string every cached connection is dropped, and destroying each Connection closes
  // its handle; an unknown URL still answers true.
  if (const std::string* url = stringArgument(args, "db")) connections_.erase(*url);
  else connections_.clear();
  return CommandResult::success(true);
}

}  // namespace vespera::host
