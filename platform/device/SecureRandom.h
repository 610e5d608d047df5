#pragma once

#include <optional>
#include <span>
#include <string>

namespace orb {

// Fills `out` from the kernel's cryptographically secure generator: getrandom(2), or
// /dev/urandom on a kernel without it. False when neither can be read; `out` is then unusable.
bool fillSecureRandom(std::span<unsigned char> out);

// `byteCount` secure random bytes as lower-case hex (2 × byteCount characters); nothing when
// the generator cannot be read.
std::optional<std::string> secureRandomHex(std::size_t byteCount);

}  // namespace orb
