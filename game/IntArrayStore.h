#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Integer arrays kept in a text preference of `Service<orb::Prefs>`: the Base64 text of a kind
// byte (1 for 32-bit integers) followed by each element as 4 bytes, least significant first on
// every device. Stored progress from earlier versions uses this format, so it never changes.
class IntArrayStore {
 public:
  // The array under `key`. Empty when the key is absent (silently), or when its value is not
  // Base64 of a well-formed integer array (logged as an error).
  static std::vector<std::int32_t> GetIntArray(const std::string& key);
  // Replaces the value under `key` with `values`; false when the store failed while writing.
  // The store is not flushed.
  static bool SetIntArray(const std::string& key, const std::vector<std::int32_t>& values);
};
