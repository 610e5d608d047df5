/*
 * Opens and stamps files under a root without following links below it. The constructor opens the
 * folder, then the file relative to that folder's descriptor, and settles the status and stamp
 * that `read` relies on; `look` derives the same kind of stamp from path lookups alone, so a
 * caller can compare it with one taken earlier.
 */
#include "server/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace orb::server {
namespace {

constexpr int kNoLinks = O_RDONLY | O_NOFOLLOW | O_CLOEXEC;

// One number holds both parts of the time: 2 s and 5 ns become 2'000'000'005.
long long nanoseconds(const timespec& time) {
  return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

// The folder below `root` (or `root` itself), opened without following a link inside the folder.
int openFolder(const std::filesystem::path& root, std::string_view directory) {
  const int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFd < 0 || directory.empty()) {
    return rootFd;
  }
  const int fd = ::openat(rootFd, std::string(directory).c_str(), kNoLinks | O_DIRECTORY);
  // `close` may overwrite errno, which the constructor reads to tell a missing folder from a
  // refused one.
  const int error = errno;
  ::close(rootFd);
  errno = error;
  return fd;
}

FileStamp stampOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim),
          nanoseconds(info.st_ctim)};
}

}  // namespace

PlainFile::PlainFile(const std::filesystem::path& root, std::string_view directory,
                     std::string_view name) {
  const int folderFd = openFolder(root, directory);
  if (folderFd < 0) {
    status_ = errno == ENOENT ? Status::Missing : Status::Refused;
    return;
  }
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  fd_ = ::openat(folderFd, std::string(name).c_str(), kNoLinks | O_NONBLOCK | O_NOCTTY);
  const int error = errno;
  ::close(folderFd);
  struct stat info {};
  if (fd_ < 0) {
    status_ = error == ENOENT ? Status::Missing : Status::Refused;
    return;
  }
  // Asked of the open descriptor rather than the path, so type and stamp belong to the file that
  // will be read even if the name is replaced meanwhile.
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    status_ = Status::Refused;
    return;
  }
  status_ = Status::Open;
  stamp_ = stampOf(info);
}

std::optional<FileStamp> PlainFile::look(const std::filesystem::path& root,
                                         std::string_view directory, std::string_view name) {
  std::string path = root.native();
  struct stat info {};
  if (!directory.empty()) {
    path.append("/").append(directory);
    // `lstat` reports a link as a link, so a linked folder fails the S_ISDIR test.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      return std::nullopt;
    }
  }
  path.append("/").append(name);
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return stampOf(info);
}

PlainFile::~PlainFile() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

// Leaves -1 behind, so only the new object closes the descriptor.
PlainFile::PlainFile(PlainFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), status_(other.status_), stamp_(other.stamp_) {}

std::optional<std::string> PlainFile::read(std::size_t maxBytes) const {
  if (status_ != Status::Open || static_cast<std::size_t>(stamp_.size) > maxBytes) {
    return std::nullopt;
  }
  std::string content(static_cast<std::size_t>(stamp_.size), '\0');
  std::size_t filled = 0;
  // A read may return fewer bytes than asked: for 10 bytes, 4 and then 6 fill the string. An empty
  // file skips the loop and yields an empty string, not std::nullopt.
  while (filled < content.size()) {
    const ssize_t n =
        ::pread(fd_, content.data() + filled, content.size() - filled, static_cast<off_t>(filled));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // Shortened while read: serve what a later request finds.
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(n);
  }
  return content;
}

}  // namespace orb::server
