#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Settings.h"
#include "server/MediationServer.h"
#include "server/RequestLogFile.h"

// The mediation server run inside the game, so that a fresh checkout plays with working ads and
// no network. Built before any scene loads; the server stops when the object is destroyed.
class EmbeddedServer {
 public:
  // The setting that names the mediation server: "embedded" or a base address ending in "/".
  static constexpr const char* kSettingKey = "mediation.server";
  // The settings that name the house-ad server and the folders of the default and policy pages,
  // which the same server serves: "embedded" or an address ending in "/". Unlike
  // "mediation.server", an absent one stays absent.
  static constexpr std::array<const char*, 3> kHouseAdKeys = {
      "houseads.server", "houseads.defaultPagesFolder", "ads.policyFolder"};
  static constexpr const char* kEmbedded = "embedded";

  // When "mediation.server" is "embedded" or absent, or one of kHouseAdKeys is "embedded", serves
  // `dataFolder` on 127.0.0.1 with a free port, appends its request log to `requestLogFile`, and
  // replaces each of those settings with the server's base address, so their readers only ever
  // see an address. Any other value is left alone. A server that cannot start is logged and
  // leaves those settings "embedded", which is no address, so requests to it fail at once.
  EmbeddedServer(orb::Settings& settings, std::filesystem::path dataFolder,
                 const std::filesystem::path& requestLogFile);

  bool running() const;
  // The server's base address; empty when it is not running.
  std::string baseUrl() const;

 private:
  std::unique_ptr<orb::server::RequestLogFile> requestLog_;
  std::unique_ptr<orb::server::MediationServer> server_;  // after the log it writes to
};
