#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace orb::test {

// A second SQLite connection to a database file that takes its exclusive lock, the way another
// process holding the database would.
class SqliteLock {
 public:
  explicit SqliteLock(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~SqliteLock() {
    release();
    sqlite3_close(db_);
  }
  SqliteLock(const SqliteLock&) = delete;
  SqliteLock& operator=(const SqliteLock&) = delete;

  // Runs `sql` on this connection; true when it succeeded.
  bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }
  // True once the lock is held.
  bool acquire() { return exec("BEGIN EXCLUSIVE"); }
  void release() {
    if (sqlite3_get_autocommit(db_) == 0) {
      exec("ROLLBACK");
    }
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace orb::test
