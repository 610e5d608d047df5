#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace orb::test {

// Takes the write permission away from a file or a folder until `lift()` or the end, the way a
// read-only mount or a changed permission would. NOTE: root writes whatever the mode says
// through CAP_DAC_OVERRIDE, so that capability leaves the effective set meanwhile; it stays
// permitted and comes back with the permission. `holds()` says whether writing is refused.
class WriteProtection {
 public:
  explicit WriteProtection(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    mode_ = std::filesystem::status(path_, ec).permissions();
    std::filesystem::permissions(path_, writeBits(), std::filesystem::perm_options::remove, ec);
    hadOverride_ = setOverride(false);
  }
  ~WriteProtection() { lift(); }
  WriteProtection(const WriteProtection&) = delete;
  WriteProtection& operator=(const WriteProtection&) = delete;

  // True when writing to the file, or creating a file in the folder, is refused.
  bool holds() const {
    if (std::filesystem::is_directory(path_)) {
      const std::filesystem::path probe = path_ / "write-probe";
      const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
      }
      return fd < 0;
    }
    const int fd = ::open(path_.c_str(), O_WRONLY);
    if (fd >= 0) {
      ::close(fd);
    }
    return fd < 0;
  }

  void lift() {
    if (lifted_) {
      return;
    }
    lifted_ = true;
    setOverride(hadOverride_);
    std::error_code ec;
    std::filesystem::permissions(path_, mode_, ec);
  }

 private:
  static std::filesystem::perms writeBits() {
    using std::filesystem::perms;
    return perms::owner_write | perms::group_write | perms::others_write;
  }

  // Raises or lowers CAP_DAC_OVERRIDE in the effective set, as far as it is permitted; returns
  // whether it was effective before.
  static bool setOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
      return false;
    }
    constexpr unsigned kBit = 1u << CAP_DAC_OVERRIDE;
    const bool was = (data[0].effective & kBit) != 0;
    if (on) {
      data[0].effective |= data[0].permitted & kBit;
    } else {
      data[0].effective &= ~kBit;
    }
    syscall(SYS_capset, &header, data);
    return was;
  }

  std::filesystem::path path_;
  std::filesystem::perms mode_ = std::filesystem::perms::unknown;
  bool hadOverride_ = false;
  bool lifted_ = false;
};

}  // namespace orb::test
