/*
 * Keeps preferences in a map in memory and flushes them to a database file on demand. Setters and
 * deletions change the map and note the key as changed; a flush hands the map and those notes to
 * the database and forgets the notes only once the write succeeds. Opening settles how later
 * flushes behave: write directly, try to reopen first, or fail at once because the file's content
 * could not be read. A damaged file is renamed aside before an empty store takes its place.
 */
#include "platform/prefs/Prefs.h"

#include <chrono>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace orb {
namespace {

// SQLite's companion files, which belong to the main file and must follow it aside: a fresh
// database would otherwise replay the damaged one's journal.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// How many "<name>.corrupt-<time>-<n>" names are tried before giving up.
constexpr int kAsideAttempts = 100;

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// True also for a dangling symbolic link, which a rename would replace.
bool isPresent(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The companion names must be free too, because moveAside renames the journal files onto them and
// a rename can replace what is there.
bool isTaken(const std::filesystem::path& candidate) {
  if (isPresent(candidate)) {
    return true;
  }
  for (const char* companion : kCompanions) {
    if (isPresent(withSuffix(candidate, companion))) {
      return true;
    }
  }
  return false;
}

std::optional<std::filesystem::path> freeAsideName(const std::filesystem::path& file) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string stem =
      ".corrupt-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
    // At Unix second 1000 the first try ends in ".corrupt-1000", the second in ".corrupt-1000-2"
    // and the last in ".corrupt-1000-100".
    const std::string suffix = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
    const std::filesystem::path candidate = withSuffix(file, suffix);
    if (!isTaken(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

// Renames `file` and its companion files to a free name beside it; the bytes stay untouched.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error) {
  const std::optional<std::filesystem::path> aside = freeAsideName(file);
  if (!aside) {
    error = "no free name to move it aside";
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::rename(file, *aside, ec);
  for (const char* companion : kCompanions) {
    const std::filesystem::path from = withSuffix(file, companion);
    // Testing `ec` first stops at the first failure and keeps its message; another rename would
    // overwrite it.
    if (!ec && isPresent(from)) {
      std::filesystem::rename(from, withSuffix(*aside, companion), ec);
    }
  }
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  return aside;
}

// Not the opposite of isPresent: when the lookup itself fails, for example for lack of permission,
// both return false. True therefore means that the path was found not to exist.
bool isAbsent(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
}

std::error_code createFolderOf(const std::filesystem::path& file) {
  std::error_code ec;
  // A bare file name has an empty parent, which stands for the current folder and needs no
  // creating.
  if (!file.parent_path().empty()) {
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  return ec;
}

// Why the last open or write of `database` failed, and when the pending changes will be saved.
std::string unsavedReason(const std::filesystem::path& file, const PrefsDatabase& database) {
  // Ends in mid-sentence on purpose: each return below adds when the changes will be saved.
  const std::string cause = " (" + database.lastError() + "); changes are kept and saved ";
  switch (database.lastFailure()) {
    case PrefsDatabase::Failure::Full:
      return "the disk is full" + cause + "when space is freed";
    case PrefsDatabase::Failure::Denied:
      return file.string() + " or its folder is read-only" + cause + "when it can be written again";
    case PrefsDatabase::Failure::Locked:
      return file.string() + " is locked by another program" + cause + "by a later flush";
    case PrefsDatabase::Failure::Damage:
      return file.string() + " cannot be read" + cause + "by a later flush";
    case PrefsDatabase::Failure::None:
    case PrefsDatabase::Failure::Other:
      break;
  }
  return file.string() + " cannot be written" + cause + "by a later flush";
}

std::string folderReason(const std::filesystem::path& file, const std::error_code& error) {
  return "the folder of " + file.string() + " cannot be made (" + error.message() +
         "); changes are kept and saved by a later flush";
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  open();
}

Prefs::~Prefs() = default;

int Prefs::getInt(const std::string& key, int fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    return fallback;
  }
  // get_if gives null when the key holds a text, so a value of the other type counts as absent.
  const int* number = std::get_if<int>(&found->second);
  return number != nullptr ? *number : fallback;
}

void Prefs::setInt(const std::string& key, int value) {
  values_[key] = value;
  changed_.insert(key);
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    return fallback;
  }
  const std::string* text = std::get_if<std::string>(&found->second);
  return text != nullptr ? *text : fallback;
}

void Prefs::setString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
  changed_.insert(key);
}

bool Prefs::hasKey(const std::string& key) const {
  return values_.contains(key);
}

void Prefs::deleteKey(const std::string& key) {
  values_.erase(key);
  // The key stays noted although it has left the map; a changed key without a value is what tells
  // the database to delete its row.
  changed_.insert(key);
}

void Prefs::deleteAll() {
  values_.clear();
  // Earlier changes need no record once every row is to go. Keys set after this are noted anew and
  // written after the wipe.
  changed_.clear();
  wipe_ = true;
}

bool Prefs::save() {
  if (storage_ == Storage::MemoryOnly) {
    return false;
  }
  // A successful reopen makes the store writable and merges the file's values into the map, so the
  // write below runs in the same call.
  if (storage_ == Storage::Detached && !reopen()) {
    warnUnsaved(unsavedReason(file_, database_));
    return false;
  }
  // With nothing pending no transaction is started and the flush counts as a success. After a
  // failed write the notes stay, so the next flush tries the same changes again.
  if (pendingChanges() > 0 && !database_.write(wipe_, changed_, values_)) {
    warnUnsaved(unsavedReason(file_, database_));
    return false;
  }
  changed_.clear();
  wipe_ = false;
  if (unsaved_) {
    unsaved_ = false;
    Log::info("Prefs: progress is saved again to " + file_.string());
  }
  return true;
}

std::size_t Prefs::pendingChanges() const {
  // After deleteAll and then setInt on two keys this gives 3.
  return changed_.size() + (wipe_ ? 1 : 0);
}

void Prefs::open() {
  // A folder error does not stop the open; it only gives a more exact reason if the open fails.
  const std::error_code folderError = createFolderOf(file_);
  switch (database_.open(file_, values_)) {
    case PrefsDatabase::OpenResult::Ok:
      storage_ = Storage::Writable;
      return;
    case PrefsDatabase::OpenResult::Damaged:
      replaceDamaged(database_.lastError());
      return;
    case PrefsDatabase::OpenResult::Unavailable:
      openUnwritable(folderError);
      return;
  }
}

// After the file could not be opened for writing: read what it holds, unless another process
// holds it.
void Prefs::openUnwritable(const std::error_code& folderError) {
  // A locked file is not read at all, and since its values stay unknown, no later flush may write
  // to it.
  if (database_.lastFailure() == PrefsDatabase::Failure::Locked) {
    workInMemory("cannot open " + file_.string() + " (" + database_.lastError() + ")");
    return;
  }
  // Composed before the read below, which replaces the database's last error and failure with its
  // own.
  const std::string reason =
      folderError ? folderReason(file_, folderError) : unsavedReason(file_, database_);
  switch (database_.read(file_, values_)) {
    case PrefsDatabase::OpenResult::Ok:
      detach(reason);
      return;
    case PrefsDatabase::OpenResult::Damaged:
      replaceDamaged(database_.lastError());
      return;
    case PrefsDatabase::OpenResult::Unavailable:
      // With no file there is nothing stored that a later flush could overwrite.
      if (isAbsent(file_)) {
        detach(reason);
      } else {
        workInMemory("cannot read " + file_.string() + " (" + database_.lastError() + ")");
      }
      return;
  }
}

void Prefs::replaceDamaged(const std::string& reason) {
  std::string error;
  const std::optional<std::filesystem::path> aside = moveAside(file_, error);
  // The damaged file still has its name here, so the store must not write and keeps to memory.
  if (!aside) {
    workInMemory(file_.string() + " cannot be read (" + reason + ") nor moved aside (" + error +
                 ")");
    return;
  }
  Log::error("Prefs: " + file_.string() + " cannot be read (" + reason + "); it was moved to " +
             aside->string() + " and the store starts empty");
  if (database_.open(file_, values_) == PrefsDatabase::OpenResult::Ok) {
    storage_ = Storage::Writable;
    return;
  }
  // The damaged file is aside, so creating a fresh one later overwrites nothing.
  detach(unsavedReason(file_, database_));
}

void Prefs::detach(const std::string& reason) {
  storage_ = Storage::Detached;
  warnUnsaved(reason);
}

void Prefs::workInMemory(const std::string& reason) {
  // Nothing leaves this state again: reopen is tried only for a detached store, so every flush
  // fails for the rest of the object's life.
  storage_ = Storage::MemoryOnly;
  warnUnsaved(reason + "; the store works in memory only");
}

// Opens the file for writing again; what it holds now stands for every key not changed since
// the last successful flush, so its newest values win over an older read.
bool Prefs::reopen() {
  createFolderOf(file_);
  // A separate map, because opening clears the map it is given; passing `values_` would lose the
  // pending changes when the open fails.
  PrefsValues stored;
  if (database_.open(file_, stored) != PrefsDatabase::OpenResult::Ok) {
    return false;
  }
  // The wipe comes before the changed keys, as in the database write, so values set after
  // deleteAll survive. If the file holds a=1 and b=2 and only a=5 is pending, the result is a=5,
  // b=2; with a wipe pending as well it is a=5 alone.
  if (wipe_) {
    stored.clear();
  }
  for (const std::string& key : changed_) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
      stored.erase(key);
    } else {
      stored.insert_or_assign(key, found->second);
    }
  }
  // The notes of changed keys and the wipe are left in place, since the merged changes are not in
  // the file until save writes them.
  values_ = std::move(stored);
  storage_ = Storage::Writable;
  return true;
}

void Prefs::warnUnsaved(const std::string& reason) {
  // The flag lets one warning through per run of failures; save clears it at the next success,
  // which arms the warning again.
  if (!unsaved_) {
    unsaved_ = true;
    Log::warning("progress will not be saved: " + reason);
  }
}

}  // namespace orb
