#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>
#include <utility>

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

// `systemError` is the errno that SQLite kept; it is fresh only for I/O and open errors.
PrefsDatabase::Failure classify(int code, int systemError) {
  using Failure = PrefsDatabase::Failure;
  const int primary = code & 0xff;
  if (isDamage(code)) {
    return Failure::Damage;
  }
  if (primary == SQLITE_FULL) {
    return Failure::Full;
  }
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    return Failure::Locked;
  }
  if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH) {
    return Failure::Denied;
  }
  // NOTE: a full disk met while growing the "-shm" file comes back as a plain "disk I/O error";
  // only the system error tells it apart.
  if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
    if (systemError == ENOSPC || systemError == EDQUOT) {
      return Failure::Full;
    }
    if (systemError == EROFS || systemError == EACCES || systemError == EPERM) {
      return Failure::Denied;
    }
  }
  return Failure::Other;
}

bool hasCompanion(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path companion = file;
  companion += suffix;
  std::error_code ec;
  return std::filesystem::exists(companion, ec);
}

// A "file:" URI for `file` with `query`; the characters that URIs reserve are escaped, so the
// URI names exactly the file that the path names.
std::string fileUri(const std::filesystem::path& file, const char* query) {
  constexpr const char* kHex = "0123456789ABCDEF";
  std::string uri = file.is_absolute() ? "file://" : "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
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
  values.clear();
  if (!mayBeDatabase(file)) {
    return finishOpen(failWith(SQLITE_NOTADB, "file is not a database", 0), values);
  }
  int code = openFile(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // NOTE: SQLite quietly opens a file that it may not write read-only, and every flush would
  // fail. Stop before the first read: it would create the "-wal" and "-shm" files with the main
  // file's read-only mode, and they would keep every later connection from writing.
  if (code == SQLITE_OK && sqlite3_db_readonly(db_.get(), "main") == 1) {
    code = failWith(SQLITE_READONLY, sqlite3_errstr(SQLITE_READONLY), 0);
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
  return finishOpen(code, values);
}

PrefsDatabase::OpenResult PrefsDatabase::read(const std::filesystem::path& file,
                                              PrefsValues& values) {
  close();
  values.clear();
  if (!mayBeDatabase(file)) {
    return finishOpen(failWith(SQLITE_NOTADB, "file is not a database", 0), values);
  }
  // NOTE: `readonly_shm` sees the commits still in the "-wal" file through a "-shm" file that it
  // cannot write or grow (a full disk leaves a short one behind). It is tried only when both
  // files exist: without a "-shm" it cannot open; without a "-wal" every commit is in the main
  // file, and a reader would create the "-wal" with the main file's mode, read-only perhaps,
  // which would keep every later connection from writing. `immutable` creates, locks and
  // changes nothing, but misses the commits in a "-wal". Damage or a lock is final: the bytes
  // stay the same, and a read without locks could see another writer's half-written pages.
  int code = SQLITE_CANTOPEN;
  bool settled = false;
  if (hasCompanion(file, "-wal") && hasCompanion(file, "-shm")) {
    code = readSnapshot(fileUri(file, "readonly_shm=1"), values);
    settled = code == SQLITE_OK || failure_ == Failure::Damage || failure_ == Failure::Locked;
  }
  if (!settled) {
    values.clear();
    code = readSnapshot(fileUri(file, "immutable=1"), values);
  }
  close();
  return finishOpen(code, values);
}

void PrefsDatabase::close() {
  upsert_.reset();
  erase_.reset();
  db_.reset();
}

bool PrefsDatabase::write(bool wipe, const std::set<std::string, std::less<>>& keys,
                          const PrefsValues& values) {
  if (db_ == nullptr) {
    failWith(SQLITE_MISUSE, "no database is open", 0);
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

PrefsDatabase::OpenResult PrefsDatabase::finishOpen(int code, PrefsValues& values) {
  if (code == SQLITE_OK) {
    lastError_.clear();
    failure_ = Failure::None;
    return OpenResult::Ok;
  }
  close();
  values.clear();
  return failure_ == Failure::Damage ? OpenResult::Damaged : OpenResult::Unavailable;
}

int PrefsDatabase::openFile(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db_.reset(raw);
  if (db_ != nullptr) {
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  }
  return code == SQLITE_OK ? SQLITE_OK : fail(code);
}

int PrefsDatabase::readSnapshot(const std::string& uri, PrefsValues& values) {
  close();
  int code = openFile(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (code == SQLITE_OK) {
    code = checkIntegrity();
  }
  // A file created empty by a write that failed has no table yet, and nothing stored.
  std::string tables;
  if (code == SQLITE_OK) {
    code = queryText("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables);
  }
  if (code == SQLITE_OK && tables != "0") {
    code = readAll(values);
  }
  return code;
}

int PrefsDatabase::configure() {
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
    return failWith(SQLITE_CORRUPT, "integrity check failed: " + verdict, 0);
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
  if (db_ == nullptr) {
    return failWith(code, sqlite3_errstr(code), 0);
  }
  return failWith(code, sqlite3_errmsg(db_.get()), sqlite3_system_errno(db_.get()));
}

int PrefsDatabase::failWith(int code, std::string message, int systemError) {
  lastError_ = std::move(message);
  failure_ = classify(code, systemError);
  return code;
}

}  // namespace orb
