#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/FileCache.h"

namespace orb::server {

// The app-data replies kept as files: ROOT/apps/<id>.json holds the JSON object answered for the
// app with that id. Files are looked at on every request, so an edited reply is served without a
// restart; replies are built once per version of their file and kept in memory. Only plain files
// are read (see PlainFile). Safe to use from several threads at once; copies share the kept
// replies.
class AppDataFolder {
 public:
  enum class Lookup {
    Found,     // `body` holds the reply
    Unknown,   // no plain file for that id
    Unusable,  // a file that cannot be read, is too large or too deep (see DataFile), is not
               // JSON or holds no JSON object
  };

  struct Reply {
    Lookup lookup = Lookup::Unknown;
    // The file's object as a one-element JSON array, written compactly, so that its first and
    // last characters are the array's brackets and everything between them is the object.
    std::string body;
    std::string problem;  // why the file is unusable: "apps/ID.json: REASON"
  };

  explicit AppDataFolder(std::filesystem::path root);

  Reply reply(std::int32_t appId) const;
  std::filesystem::path fileFor(std::int32_t appId) const;

 private:
  std::filesystem::path root_;
  std::shared_ptr<FileCache<Reply>> cache_ = std::make_shared<FileCache<Reply>>();
};

}  // namespace orb::server
