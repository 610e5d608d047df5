/*
 * Maps a whole regular file for reading and hands the mapping to an object that unmaps it when
 * destroyed.
 */
#include "platform/ui/gles/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orb {

std::unique_ptr<MappedFile> MappedFile::open(const std::filesystem::path& file,
                                             std::size_t largest) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  struct stat status {};
  // Starting as MAP_FAILED lets one test below cover both a refused file and a failed mmap. The
  // descriptor is closed in either case, as a mapping stays valid without it.
  void* mapped = MAP_FAILED;
  const bool usable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
                      static_cast<std::size_t>(status.st_size) <= largest;
  if (usable) {
    mapped =
        ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  if (mapped == MAP_FAILED) {
    return nullptr;
  }
  return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const unsigned char*>(mapped),
                                                    static_cast<std::size_t>(status.st_size)));
}

MappedFile::~MappedFile() {
  ::munmap(const_cast<unsigned char*>(data_), size_);
}

}  // namespace orb
