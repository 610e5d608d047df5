/*
 * Converts integer arrays to and from the text kept in the preferences: SetIntArray() packs the
 * values into bytes and encodes them, and GetIntArray() decodes, checks the layout and unpacks.
 * bytesOf() and elementAt() mirror each other, so a change to one needs the same change in the
 * other.
 */
#include "game/IntArrayStore.h"

#include <exception>
#include <optional>

#include "game/Base64.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr std::uint8_t kIntArrayKind = 1;
constexpr std::size_t kElementSize = 4;

std::vector<std::uint8_t> bytesOf(const std::vector<std::int32_t>& values) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + kElementSize * values.size());
  bytes.push_back(kIntArrayKind);
  for (const std::int32_t value : values) {
    // Shifting is done on the unsigned bits, so negative values keep their pattern and come back
    // unchanged.
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < kElementSize; ++i) {
      // The value 258 becomes the bytes 2, 1, 0, 0.
      bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
  }
  return bytes;
}

std::int32_t elementAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  // Skips the kind byte: element 2 starts at byte 9. The caller keeps `index` within the decoded
  // elements.
  const std::size_t offset = 1 + kElementSize * index;
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kElementSize; ++i) {
    bits |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  }
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::vector<std::int32_t> IntArrayStore::GetIntArray(const std::string& key) {
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  if (!prefs.hasKey(key)) {
    return {};
  }
  const std::optional<std::vector<std::uint8_t>> bytes = Base64::decode(prefs.getString(key));
  // Three elements take 13 bytes, and (13 - 1) % 4 is 0. The empty case is tested first, since
  // size() - 1 would wrap around; a lone kind byte is a valid empty array.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % kElementSize != 0) {
    orb::Log::error("Corrupt preference file for " + key);
    return {};
  }
  if ((*bytes)[0] != kIntArrayKind) {
    orb::Log::error(key + " is not an integer array");
    return {};
  }
  std::vector<std::int32_t> values((bytes->size() - 1) / kElementSize);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = elementAt(*bytes, i);
  }
  return values;
}

bool IntArrayStore::SetIntArray(const std::string& key, const std::vector<std::int32_t>& values) {
  try {
    orb::Service<orb::Prefs>::get().setString(key, Base64::encode(bytesOf(values)));
    // Reached only if neither the encoding nor the store threw; a standard exception is logged and
    // reported as false.
    return true;
  } catch (const std::exception& e) {
    orb::Log::error("Cannot store " + key + ": " + e.what());
    return false;
  }
}
