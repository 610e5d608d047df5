#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace orb {

// A file mapped read-only into memory: only the pages read count as resident, so a large font
// costs what its used glyphs touch. Move-only; the mapping ends with the object.
class MappedFile {
 public:
  // The mapped file, or null when it cannot be opened or mapped, is empty, or is larger than
  // `largest` bytes.
  static std::unique_ptr<MappedFile> open(const std::filesystem::path& file, std::size_t largest);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  MappedFile(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  const unsigned char* data_;
  std::size_t size_;
};

}  // namespace orb
