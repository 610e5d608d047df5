/*
 * Gets random bytes from the kernel and writes them as hex. Both sources share one loop that copes
 * with short reads, and a failure reaches the caller as false or nullopt, never as partial output
 * from secureRandomHex().
 */
#include "platform/device/SecureRandom.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace orb {
namespace {

// Reads until `out` is full; the kernel may return fewer bytes than asked, or be interrupted.
template <class Read>
bool fillWith(std::span<unsigned char> out, Read read) {
  std::size_t done = 0;
  while (done < out.size()) {
    // After 10 of 16 bytes, the next call asks for 6 at offset 10.
    ssize_t n = read(out.data() + done, out.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool fillFromUrandom(std::span<unsigned char> out) {
  int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  bool ok = fillWith(out, [fd](unsigned char* p, std::size_t n) { return ::read(fd, p, n); });
  ::close(fd);
  return ok;
}

}  // namespace

bool fillSecureRandom(std::span<unsigned char> out) {
  bool ok = fillWith(out, [](unsigned char* p, std::size_t n) { return ::getrandom(p, n, 0); });
  // This relies on errno as getrandom() left it. Only ENOSYS leads to the device file; other
  // errors are final.
  return ok || (errno == ENOSYS && fillFromUrandom(out));
}

std::optional<std::string> secureRandomHex(std::size_t byteCount) {
  std::vector<unsigned char> bytes(byteCount);
  if (!fillSecureRandom(bytes)) {
    return std::nullopt;
  }
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * byteCount);
  for (unsigned char b : bytes) {
    // High half first: 0xaf becomes "af".
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0f]);
  }
  return hex;
}

}  // namespace orb
