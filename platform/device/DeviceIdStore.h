#pragma once

#include <filesystem>
#include <string>

namespace orb {

// The device id: 16 secure random bytes as 32 lower-case hex characters, made once and kept in
// the file "device_id" of the data folder, readable by the owner only (0600), so every later
// run — and every other process on the same folder — reports the same id.
class DeviceIdStore {
 public:
  static constexpr const char* kFileName = "device_id";

  explicit DeviceIdStore(std::filesystem::path folder);

  // The kept id, made and stored on first use (the folder is created 0700 when missing). A
  // stored file that is not a well-formed id is replaced by a new id, and logged. When the
  // folder cannot hold the file the id lives in memory for this object only, and that is
  // logged. Empty only when the system has no secure random source (logged as an error).
  std::string id();

 private:
  enum class Stored { Missing, Valid, Malformed, Unreadable };
  enum class Publish { Done, Exists, Failed };

  Stored read(std::string& id) const;
  Publish publish(const std::string& id, bool replace) const;
  std::string makeInMemory(const std::string& reason);
  void createFolder() const;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::string id_;
};

}  // namespace orb
