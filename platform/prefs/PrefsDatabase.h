#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orb {

// The SQLite file behind the preference store: one table of typed values, in WAL mode with full
// syncs, so a committed write survives a crash or a power cut. Main thread only.
class PrefsDatabase {
 public:
  enum class OpenResult {
    Ok,
    // The file is not a database or its content cannot be read back; it will never open.
    Damaged,
    // Opening failed for a reason that may pass (lock, permissions, missing folder, no space);
    // `lastFailure()` says which.
    Unavailable,
  };

  // Why the last `open`, `read` or `write` failed.
  enum class Failure {
    None,
    Damage,
    // No space left on the device (or over quota).
    Full,
    // The file or its folder is read-only, or writing is not permitted.
    Denied,
    // Another connection holds the database for longer than a short wait.
    Locked,
    Other,
  };

  PrefsDatabase();
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Opens `file` for writing, creating it when missing, and reads every row into `values`. On
  // failure the database stays closed and `lastError()` says why; a file that SQLite can only
  // open read-only is `Unavailable` with `Failure::Denied`.
  OpenResult open(const std::filesystem::path& file, PrefsValues& values);
  // Reads every row of `file` into `values` without writing anything, for when `open` cannot
  // write: a full disk, a read-only file or folder. The database is closed again before it
  // returns. A missing file is `Unavailable`; an empty one is `Ok` with no rows. Not for a file
  // that `open` found `Failure::Locked`: without a "-shm" file it reads without taking locks.
  OpenResult read(const std::filesystem::path& file, PrefsValues& values);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  // Writes, in one transaction, the current value of each of `keys` found in `values` and
  // deletes the others; with `wipe` every row goes first. All or nothing: false leaves the file
  // as it was and `lastError()` says why.
  bool write(bool wipe, const std::set<std::string, std::less<>>& keys, const PrefsValues& values);

  const std::string& lastError() const { return lastError_; }
  Failure lastFailure() const { return failure_; }

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Closes the database and empties `values` unless `code` is SQLITE_OK.
  OpenResult finishOpen(int code, PrefsValues& values);
  int openFile(const std::string& name, int flags);
  int readSnapshot(const std::string& uri, PrefsValues& values);
  int configure();
  int readAll(PrefsValues& values);
  int checkIntegrity();
  int queryText(const char* sql, std::string& text);
  int prepare(const char* sql, Statement& statement);
  int exec(const char* sql);
  int writeRows(bool wipe, const std::set<std::string, std::less<>>& keys,
                const PrefsValues& values);
  int writeRow(const std::string& key, const PrefsValue& value);
  int deleteRow(const std::string& key);
  // Steps a bound write statement (unless binding failed with `bindCode`) and resets it.
  int step(sqlite3_stmt* statement, int bindCode);
  // Records why `code` failed, from the connection's own message; returns `code`.
  int fail(int code);
  int failWith(int code, std::string message, int systemError);

  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement upsert_;
  Statement erase_;
  std::string lastError_;
  Failure failure_ = Failure::None;
};

}  // namespace orb
