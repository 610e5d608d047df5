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
  changed_.insert(key);
}

void Prefs::deleteAll() {
  values_.clear();
  changed_.clear();
  wipe_ = true;
}

bool Prefs::save() {
  if (!database_.isOpen()) {
    Log::error("Prefs: cannot save " + file_.string() + ": the store works in memory only");
    return false;
  }
  if (pendingChanges() == 0) {
    return true;
  }
  if (!database_.write(wipe_, changed_, values_)) {
    Log::error("Prefs: cannot save " + std::to_string(pendingChanges()) + " changes to " +
               file_.string() + " (" + database_.lastError() + "); they stay pending");
    return false;
  }
  changed_.clear();
  wipe_ = false;
  return true;
}

std::size_t Prefs::pendingChanges() const {
  return changed_.size() + (wipe_ ? 1 : 0);
}

void Prefs::open() {
  std::error_code ec;
  if (!file_.parent_path().empty()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
  }
  if (ec) {
    Log::error("Prefs: cannot create the folder of " + file_.string() + " (" + ec.message() + ")");
  }
  switch (database_.open(file_, values_)) {
    case PrefsDatabase::OpenResult::Ok:
      return;
    case PrefsDatabase::OpenResult::Damaged:
      replaceDamaged(database_.lastError());
      return;
    case PrefsDatabase::OpenResult::Unavailable:
      Log::error("Prefs: cannot open " + file_.string() + " (" + database_.lastError() +
                 "); the store works in memory only");
      return;
  }
}

void Prefs::replaceDamaged(const std::string& reason) {
  std::string error;
  const std::optional<std::filesystem::path> aside = moveAside(file_, error);
  if (!aside) {
    Log::error("Prefs: " + file_.string() + " cannot be read (" + reason + ") nor moved aside (" +
               error + "); the store works in memory only");
    return;
  }
  Log::error("Prefs: " + file_.string() + " cannot be read (" + reason + "); it was moved to " +
             aside->string() + " and the store starts empty");
  if (database_.open(file_, values_) != PrefsDatabase::OpenResult::Ok) {
    Log::error("Prefs: cannot create a fresh " + file_.string() + " (" + database_.lastError() +
               "); the store works in memory only");
  }
}

}  // namespace orb
