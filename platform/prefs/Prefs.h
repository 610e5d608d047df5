#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsValue.h"

namespace orb {

// The preference store: integers and texts by key, reached as `Service<Prefs>`. Writes stay in
// memory and reads see them at once; only `save()` (the flush) writes them to the SQLite file in
// the data folder, as one transaction, so a crash or a power cut leaves either the values of the
// previous flush or those of the new one, never a mixture. Keys are arbitrary text. Main thread
// only.
class Prefs {
 public:
  // Opens `file`, creating it (and its folder) when missing, and reads every stored value.
  // A file that is not a readable database is logged, renamed aside to
  // "<name>.corrupt-<unix time>" in the same folder (never over an existing file) and replaced
  // by an empty store. When the file can be read but not written (a full disk, a read-only file
  // or folder), the stored values are read all the same, one warning says that progress will
  // not be saved and why, and every `save()` tries to open it for writing again. When the file
  // exists but cannot be read at all, for example because another process locks it, the same
  // warning says so and the store works in memory only: reads and writes work and every
  // `save()` fails, so the file on disk is never overwritten with values that were not read
  // from it.
  explicit Prefs(std::filesystem::path file);

  // Does NOT flush: changes not saved are dropped, exactly as a crash would drop them. The host
  // calls `save()` itself at shutdown and when the app goes to the background.
  ~Prefs();

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The integer under `key`; `fallback` when the key is absent or holds a text.
  int getInt(const std::string& key, int fallback = 0) const;
  // Stores an integer under `key`, replacing a text stored there.
  void setInt(const std::string& key, int value);

  // The text under `key`; `fallback` when the key is absent or holds an integer.
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  // Stores a text under `key`, replacing an integer stored there.
  void setString(const std::string& key, std::string value);

  // True when `key` holds an integer or a text.
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  // Writes every change since the last successful flush (changed and deleted keys only) in one
  // transaction, synced to storage before it returns true. A store that could not write until
  // now first opens its file for writing again, keeping what the file holds for every key not
  // changed since. On failure (read-only or full disk, the database locked by another
  // connection for longer than a short wait, a store in memory only) it keeps every change
  // pending for the next `save()` and returns false. The first failure after a success logs
  // one warning beginning "progress will not be saved: " with the reason; later failures log
  // nothing, and the next success logs one info line. Never throws.
  bool save();

  // Unflushed changes: one per changed or deleted key, plus one for a `deleteAll()`.
  std::size_t pendingChanges() const;

 private:
  // Where the values are kept besides memory.
  enum class Storage {
    // The database is open for writing.
    Writable,
    // Whatever the file held has been read; each flush first opens it for writing again.
    Detached,
    // The file could not be read, so it must never be written.
    MemoryOnly,
  };

  void open();
  void openUnwritable(const std::error_code& folderError);
  void replaceDamaged(const std::string& reason);
  void detach(const std::string& reason);
  void workInMemory(const std::string& reason);
  bool reopen();
  void warnUnsaved(const std::string& reason);

  std::filesystem::path file_;
  PrefsDatabase database_;
  Storage storage_ = Storage::MemoryOnly;
  PrefsValues values_;
  std::set<std::string, std::less<>> changed_;
  bool wipe_ = false;
  // A flush has failed, and been warned about, since the last one that succeeded.
  bool unsaved_ = false;
};

}  // namespace orb
