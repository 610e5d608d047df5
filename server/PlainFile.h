#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orb::server {

// What tells one version of a file from the next: an edit changes its size, its times or (when
// the file is replaced) its inode.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
  long long changedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

// A file of the data folder, opened for reading only when it is a plain file reached without
// following a symbolic link below the folder: ROOT/DIRECTORY/NAME. Links, devices, FIFOs,
// sockets and folders are refused, so nothing outside the folder is ever read. Move-only.
class PlainFile {
 public:
  enum class Status {
    Open,     // a plain file, ready to read
    Missing,  // nothing by that name
    Refused,  // something that is not a plain file, or a link on the way
  };

  // `directory` may be empty for a file directly under `root`.
  PlainFile(const std::filesystem::path& root, std::string_view directory, std::string_view name);
  ~PlainFile();
  PlainFile(PlainFile&& other) noexcept;
  PlainFile& operator=(PlainFile&&) = delete;
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;

  // The stamp of ROOT/DIRECTORY/NAME when it is a plain file and DIRECTORY is no link, found
  // without opening anything; std::nullopt otherwise. A value built from a PlainFile whose stamp
  // equals this one was built from this very file (same device and inode) in this version, so it
  // may be served without opening the file again.
  static std::optional<FileStamp> look(const std::filesystem::path& root,
                                       std::string_view directory, std::string_view name);

  Status status() const { return status_; }
  const FileStamp& stamp() const { return stamp_; }
  // The whole file, or std::nullopt when it holds more than `maxBytes` or cannot be read.
  std::optional<std::string> read(std::size_t maxBytes) const;

 private:
  int fd_ = -1;
  Status status_ = Status::Missing;
  FileStamp stamp_;
};

}  // namespace orb::server
