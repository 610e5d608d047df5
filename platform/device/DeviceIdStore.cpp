#include "platform/device/DeviceIdStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/SecureRandom.h"

namespace orb {
namespace {

constexpr std::size_t kIdBytes = 16;
constexpr std::size_t kIdLength = 2 * kIdBytes;

std::string errnoText() {
  return std::generic_category().message(errno);
}

bool isWellFormed(const std::string& text) {
  return text.size() == kIdLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> makeId() {
  std::optional<std::string> id = secureRandomHex(kIdBytes);
  if (!id) {
    Log::error("Device: no secure random source; the device id is empty");
  }
  return id;
}

}  // namespace

DeviceIdStore::DeviceIdStore(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / kFileName) {}

std::string DeviceIdStore::id() {
  if (!id_.empty()) {
    return id_;
  }
  createFolder();
  // Another process may create or replace the file between our read and our write; the retry
  // then reads the id that process kept.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string stored;
    Stored state = read(stored);
    if (state == Stored::Valid) {
      return id_ = stored;
    }
    if (state == Stored::Unreadable) {
      return makeInMemory("cannot read " + file_.string() + ": " + errnoText());
    }
    if (state == Stored::Malformed) {
      Log::warning("Device: the device id in " + file_.string() +
                   " is malformed; making a new one");
    }
    std::optional<std::string> fresh = makeId();
    if (!fresh) {
      return {};
    }
    Publish result = publish(*fresh, state == Stored::Malformed);
    if (result == Publish::Done) {
      return id_ = *fresh;
    }
    if (result == Publish::Failed) {
      return makeInMemory("cannot write " + file_.string() + ": " + errnoText());
    }
  }
  return makeInMemory(file_.string() + " keeps changing");
}

DeviceIdStore::Stored DeviceIdStore::read(std::string& id) const {
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) {
      return Stored::Missing;
    }
    // A symbolic link in place of the file is not ours to follow; it is replaced like bad data.
    return errno == ELOOP ? Stored::Malformed : Stored::Unreadable;
  }
  char buffer[kIdLength + 2];
  ssize_t n;
  do {
    n = ::read(fd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  int readErrno = errno;
  ::close(fd);
  if (n < 0) {
    errno = readErrno;
    return Stored::Unreadable;
  }
  id.assign(buffer, static_cast<std::size_t>(n));
  // A newline added by hand is forgiven; anything else is not an id we made.
  if (id.size() == kIdLength + 1 && id.back() == '\n') {
    id.pop_back();
  }
  return isWellFormed(id) ? Stored::Valid : Stored::Malformed;
}

// Writes the id to a private temporary file first, so no reader ever sees a half-written id,
// then links it in place (fails if another process got there first) or renames it over the
// malformed file.
DeviceIdStore::Publish DeviceIdStore::publish(const std::string& id, bool replace) const {
  std::filesystem::path temp = folder_ / (std::string(kFileName) + "." + id.substr(0, 8) + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return Publish::Failed;
  }
  bool written = writeAll(fd, id) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  bool placed = written && (replace ? ::rename(temp.c_str(), file_.c_str()) == 0
                                    : ::link(temp.c_str(), file_.c_str()) == 0);
  int placeErrno = errno;
  if (!(placed && replace)) {
    ::unlink(temp.c_str());
  }
  errno = placeErrno;
  if (placed) {
    return Publish::Done;
  }
  return (written && placeErrno == EEXIST) ? Publish::Exists : Publish::Failed;
}

std::string DeviceIdStore::makeInMemory(const std::string& reason) {
  Log::warning("Device: " + reason + "; the device id is kept for this run only");
  return id_ = makeId().value_or(std::string());
}

void DeviceIdStore::createFolder() const {
  std::error_code ignored;
  std::filesystem::create_directories(folder_.parent_path(), ignored);
  // Owner-only from the start; a folder that already exists keeps the mode it has.
  ::mkdir(folder_.c_str(), 0700);
}

}  // namespace orb
