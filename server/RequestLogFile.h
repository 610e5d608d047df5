#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace orb::server {

// The request log as a file that survives the server being killed: every line goes out whole in
// one `write` on a file opened for appending, and opening cuts off a torn last record (the part
// of a line a kill or a crash stopped in the middle of its write) and ends any other last line
// left without its line end, so every record of the file is whole and the next one starts on a
// line of its own. With a size limit the file is rotated: before a line would take it past
// the limit, FILE is renamed FILE.1 (replacing an older FILE.1) and a new FILE begun. Safe to use
// from several threads at once.
class RequestLogFile {
 public:
  // Null with `error` set when the file cannot be opened. `maxBytes` 0 keeps one file however
  // large it grows.
  static std::unique_ptr<RequestLogFile> open(const std::filesystem::path& path,
                                              std::uint64_t maxBytes, std::string& error);
  ~RequestLogFile();
  RequestLogFile(const RequestLogFile&) = delete;
  RequestLogFile& operator=(const RequestLogFile&) = delete;

  // Appends `lines`, one or more whole lines each ending in its line end, in one write when they
  // fit under the size limit; with a limit, the file is rotated between two lines wherever the
  // next would take it past the limit. False when a write failed.
  bool append(std::string_view lines);

  std::filesystem::path path() const { return path_; }

 private:
  RequestLogFile(std::filesystem::path path, std::uint64_t maxBytes, int fd, std::uint64_t size);
  void rotate();
  bool writeWhole(std::string_view lines);

  std::filesystem::path path_;
  std::uint64_t maxBytes_;
  std::mutex mutex_;
  int fd_;
  std::uint64_t size_;
};

}  // namespace orb::server
