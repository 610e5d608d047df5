#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>

#include "server/PlainFile.h"

namespace orb::server {

// What a server builds from its data files (a reply, a parsed list), kept in memory by file and
// rebuilt when the file's stamp changes, so an edited file is served on the next request. Safe to
// use from several threads at once; threads that only find kept values do not wait for each
// other.
template <typename Value>
class FileCache {
 public:
  // The value kept under `key` when it was built from the version `stamp` of its file (see
  // PlainFile::look); null otherwise, and when there is no stamp.
  std::shared_ptr<const Value> find(const std::string& key,
                                    const std::optional<FileStamp>& stamp) const {
    if (!stamp) {
      return nullptr;
    }
    const std::shared_lock lock(mutex_);
    const auto it = entries_.find(key);
    return it != entries_.end() && it->second.stamp == *stamp ? it->second.value : nullptr;
  }

  // The value for the file opened as `file` under `key`, built by `build(file)` unless a value
  // built from the same version of the file is kept.
  template <typename Build>
  std::shared_ptr<const Value> get(const std::string& key, const PlainFile& file, Build&& build) {
    if (auto kept = find(key, file.stamp())) {
      return kept;
    }
    auto value = std::make_shared<const Value>(std::forward<Build>(build)(file));
    const std::lock_guard lock(mutex_);
    if (settled(file.stamp())) {
      entries_[key] = {file.stamp(), value};
    } else {
      entries_.erase(key);
    }
    return value;
  }

 private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<const Value> value;
  };

  // NOTE: file times move in clock ticks, so a file written twice within one tick, to the same
  // size, keeps its stamp. A file written within the last seconds is therefore built anew on
  // every request until it has been left alone for longer than any tick. (A change that sets the
  // time back still changes the stamp: it moves the change time.)
  static bool settled(const FileStamp& stamp) {
    using namespace std::chrono;
    const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    constexpr long long kSettleNs = 2'000'000'000LL;
    return now - stamp.modifiedNs > kSettleNs;
  }

  mutable std::shared_mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace orb::server
