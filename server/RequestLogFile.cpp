#include "server/RequestLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace orb::server {
namespace {

int openForAppending(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Where the last line of the file begins: after its last line end, 0 without one, -1 when the
// file cannot be read.
off_t lastLineStart(int reader, off_t size) {
  constexpr off_t kBlock = 4096;
  char block[kBlock];
  for (off_t end = size; end > 0;) {
    const off_t start = end > kBlock ? end - kBlock : 0;
    const ssize_t n = ::pread(reader, block, static_cast<std::size_t>(end - start), start);
    if (n != end - start) {
      return -1;
    }
    for (ssize_t i = n - 1; i >= 0; --i) {
      if (block[i] == '\n') {
        return start + i + 1;
      }
    }
    end = start;
  }
  return 0;
}

// Mends a torn last line and returns the file's size. A kill can cut a line only in the middle
// of its one write (between two pages of it), and a crash of the system likewise: the part
// written is no record, so it is cut off. Any other last line without its line end (the file
// held something else) is ended, so the next record starts on a line of its own.
std::uint64_t mendTornLine(const std::filesystem::path& path, int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size == 0) {
    return 0;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (reader < 0) {
    return size;
  }
  const off_t start = lastLineStart(reader, info.st_size);
  constexpr std::string_view kRecordStart = "{\"time\":\"";
  char head[kRecordStart.size()] = {};
  const ssize_t n =
      start < 0 || start == info.st_size ? 0 : ::pread(reader, head, sizeof head, start);
  ::close(reader);
  if (n <= 0) {
    return size;
  }
  if (kRecordStart.starts_with(std::string_view(head, static_cast<std::size_t>(n))) &&
      ::ftruncate(fd, start) == 0) {
    return static_cast<std::uint64_t>(start);
  }
  return writeAll(fd, "\n") ? size + 1 : size;
}

// Where the line of `text` that begins at `from` ends, after its line end (or the text's end).
std::size_t endOfLine(std::string_view text, std::size_t from) {
  const std::size_t end = text.find('\n', from);
  return end == std::string_view::npos ? text.size() : end + 1;
}

}  // namespace

std::unique_ptr<RequestLogFile> RequestLogFile::open(const std::filesystem::path& path,
                                                     std::uint64_t maxBytes, std::string& error) {
  const int fd = openForAppending(path);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  const std::uint64_t size = mendTornLine(path, fd);
  return std::unique_ptr<RequestLogFile>(new RequestLogFile(path, maxBytes, fd, size));
}

RequestLogFile::RequestLogFile(std::filesystem::path path, std::uint64_t maxBytes, int fd,
                               std::uint64_t size)
    : path_(std::move(path)), maxBytes_(maxBytes), fd_(fd), size_(size) {}

RequestLogFile::~RequestLogFile() {
  ::close(fd_);
}

bool RequestLogFile::append(std::string_view lines) {
  const std::lock_guard lock(mutex_);
  if (maxBytes_ == 0) {
    return writeWhole(lines);
  }
  bool written = true;
  while (!lines.empty()) {
    // The longest run of whole lines that fits; at least one line, which alone may not fit.
    std::size_t take = endOfLine(lines, 0);
    if (size_ > 0 && size_ + take > maxBytes_) {
      rotate();
    }
    while (take < lines.size() && size_ + endOfLine(lines, take) <= maxBytes_) {
      take = endOfLine(lines, take);
    }
    written = writeWhole(lines.substr(0, take)) && written;
    lines.remove_prefix(take);
  }
  return written;
}

// One write for the whole text: a regular file takes it whole unless the disk is full.
bool RequestLogFile::writeWhole(std::string_view lines) {
  const ssize_t n = ::write(fd_, lines.data(), lines.size());
  if (n > 0) {
    size_ += static_cast<std::uint64_t>(n);
  }
  return n == static_cast<ssize_t>(lines.size());
}

// On failure the current file is kept, and grows past the limit rather than losing lines.
void RequestLogFile::rotate() {
  std::filesystem::path older = path_;
  older += ".1";
  if (::rename(path_.c_str(), older.c_str()) != 0) {
    return;
  }
  const int fd = openForAppending(path_);
  if (fd < 0) {
    return;
  }
  ::close(fd_);
  fd_ = fd;
  size_ = 0;
}

}  // namespace orb::server
