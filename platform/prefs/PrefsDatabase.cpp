#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <array>
#include <fstream>

#include "platform/core/Log.h"

namespace orb {
namespace {

// How long a flush waits for another connection's write lock before it gives up and reports the
// failure; the caller is the main thread, so this bounds the hitch.
constexpr int kBusyTimeoutMs = 50;

// The `kind` column.
constexpr int kKindInt = 1;
constexpr int kKindText = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM prefs";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// The first bytes of every SQLite database file.
constexpr std::array<char, 16> kHeader = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                          'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// False for a file with content that does not start as a database does. NOTE: SQLite must not
// be the one to find out: opening such a file deletes the "-wal" file beside it, which may hold
// the newest data, and it takes a 1-byte file for an empty database.
bool mayBeDatabase(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, kHeader.size()> header{};
  in.read(header.data(), header.size());
  return !in.is_open() || in.gcount() == 0 || header == kHeader;
}

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || code == SQLITE_IOERR_READ ||
         code == SQLITE_IOERR_SHORT_READ;
}

int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* statement, int index) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
  const int size = sqlite3_column_bytes(statement, index);
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

}  // namespace

void PrefsDatabase::DatabaseCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void PrefsDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase() = default;

PrefsDatabase::~PrefsDatabase() {
  close();
}

PrefsDatabase::OpenResult PrefsDatabase::open(const std::filesystem::path& file,
                                              PrefsValues& values) {
  close();
  lastError_.clear();
  values.clear();
  if (!mayBeDatabase(file)) {
    lastError_ = "file is not a database";
    return OpenResult::Damaged;
  }
  sqlite3* raw = nullptr;
  int code =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (code != SQLITE_OK) {
    code = fail(code);
  }
  if (code == SQLITE_OK) {
    code = configure();
  }
  if (code == SQLITE_OK) {
    code = checkIntegrity();
  }
  if (code == SQLITE_OK) {
    code = readAll(values);
  }
  if (code == SQLITE_OK) {
    return OpenResult::Ok;
  }
  close();
  values.clear();
  return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
}

void PrefsDatabase::close() {
  upsert_.reset();
  erase_.reset();
  db_.reset();
}

bool PrefsDatabase::write(bool wipe, const std::set<std::string, std::less<>>& keys,
                          const PrefsValues& values) {
  if (db_ == nullptr) {
    lastError_ = "no database is open";
    return false;
  }
  int code = exec("BEGIN IMMEDIATE");
  if (code == SQLITE_OK) {
    code = writeRows(wipe, keys, values);
  }
  if (code == SQLITE_OK) {
    code = exec("COMMIT");
  }
  if (code == SQLITE_OK) {
    return true;
  }
  if (sqlite3_get_autocommit(db_.get()) == 0) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return false;
}

int PrefsDatabase::configure() {
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  std::string journal;
  int code = queryText("PRAGMA journal_mode=WAL", journal);
  if (code == SQLITE_OK && journal != "wal") {
    Log::warning("Prefs: the store keeps the " + journal + " journal instead of WAL");
  }
  if (code == SQLITE_OK) {
    code = exec("PRAGMA synchronous=FULL");
  }
  if (code == SQLITE_OK) {
    code = exec(kCreateTable);
  }
  if (code == SQLITE_OK) {
    code = prepare(kUpsert, upsert_);
  }
  if (code == SQLITE_OK) {
    code = prepare(kDelete, erase_);
  }
  return code;
}

int PrefsDatabase::checkIntegrity() {
  std::string verdict;
  const int code = queryText("PRAGMA quick_check", verdict);
  if (code == SQLITE_OK && verdict != "ok") {
    lastError_ = "integrity check failed: " + verdict;
    return SQLITE_CORRUPT;
  }
  return code;
}

int PrefsDatabase::queryText(const char* sql, std::string& text) {
  Statement statement;
  int code = prepare(sql, statement);
  if (code != SQLITE_OK) {
    return code;
  }
  code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) {
    return fail(code);
  }
  text = columnText(statement.get(), 0);
  return SQLITE_OK;
}

int PrefsDatabase::readAll(PrefsValues& values) {
  Statement select;
  int code = prepare(kSelectAll, select);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(select.get());
    if (code != SQLITE_ROW) {
      break;
    }
    std::string key = columnText(select.get(), 0);
    const int kind = sqlite3_column_int(select.get(), 1);
    if (kind == kKindInt) {
      values[std::move(key)] = sqlite3_column_int(select.get(), 2);
    } else if (kind == kKindText) {
      values[std::move(key)] = columnText(select.get(), 3);
    } else {
      Log::warning("Prefs: skipping the key \"" + key + "\" of unknown kind " +
                   std::to_string(kind));
    }
  }
  return code == SQLITE_DONE ? SQLITE_OK : fail(code);
}

int PrefsDatabase::prepare(const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return code == SQLITE_OK ? SQLITE_OK : fail(code);
}

int PrefsDatabase::exec(const char* sql) {
  const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  return code == SQLITE_OK ? SQLITE_OK : fail(code);
}

int PrefsDatabase::writeRows(bool wipe, const std::set<std::string, std::less<>>& keys,
                             const PrefsValues& values) {
  int code = wipe ? exec("DELETE FROM prefs") : SQLITE_OK;
  for (auto key = keys.begin(); key != keys.end() && code == SQLITE_OK; ++key) {
    const auto found = values.find(*key);
    code = found == values.end() ? deleteRow(*key) : writeRow(*key, found->second);
  }
  return code;
}

int PrefsDatabase::writeRow(const std::string& key, const PrefsValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  sqlite3_clear_bindings(statement);
  const int* number = std::get_if<int>(&value);
  int code = bindText(statement, 1, key);
  if (code == SQLITE_OK) {
    code = sqlite3_bind_int(statement, 2, number != nullptr ? kKindInt : kKindText);
  }
  if (code == SQLITE_OK) {
    code = number != nullptr ? sqlite3_bind_int(statement, 3, *number)
                             : bindText(statement, 4, std::get<std::string>(value));
  }
  return step(statement, code);
}

int PrefsDatabase::deleteRow(const std::string& key) {
  sqlite3_stmt* statement = erase_.get();
  return step(statement, bindText(statement, 1, key));
}

int PrefsDatabase::step(sqlite3_stmt* statement, int bindCode) {
  const int code = bindCode == SQLITE_OK ? sqlite3_step(statement) : bindCode;
  const int result = code == SQLITE_DONE ? SQLITE_OK : fail(code);
  sqlite3_reset(statement);
  return result;
}

int PrefsDatabase::fail(int code) {
  lastError_ = db_ != nullptr ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
  return code;
}

}  // namespace orb
