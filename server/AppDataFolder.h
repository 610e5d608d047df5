#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace orb::server {

// The app-data replies kept as files: ROOT/apps/<id>.json holds the JSON object answered for the
// app with that id. Files are read on every request, so an edited reply is served without a
// restart. Safe to use from several threads at once.
class AppDataFolder {
 public:
  enum class Lookup {
    Found,     // `body` holds the reply
    Unknown,   // no file for that id
    Unusable,  // a file that cannot be read, is not JSON or holds no JSON object
  };

  struct Reply {
    Lookup lookup = Lookup::Unknown;
    // The file's object as a one-element JSON array, written compactly, so that its first and
    // last characters are the array's brackets and everything between them is the object.
    std::string body;
  };

  explicit AppDataFolder(std::filesystem::path root);

  Reply reply(std::int32_t appId) const;
  std::filesystem::path fileFor(std::int32_t appId) const;

 private:
  std::filesystem::path root_;
};

}  // namespace orb::server
