/*
 * Starts a local server when the settings ask for one and points those settings at it. The
 * constructor does all the work in order: collect the keys, open the log, start the server, then
 * write its address or the fallback back to the same keys. With no key collected nothing is
 * created, and the accessors report a server that is not running.
 */
#include "app/EmbeddedServer.h"

#include <chrono>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace {

// The settings that ask for the embedded server.
std::vector<std::string> embeddedKeys(const orb::Settings& settings) {
  std::vector<std::string> keys;
  // The fallback argument makes an absent setting count as embedded; the house-ad keys below are
  // read without one.
  if (settings.getString(EmbeddedServer::kSettingKey, EmbeddedServer::kEmbedded) ==
      EmbeddedServer::kEmbedded) {
    keys.push_back(EmbeddedServer::kSettingKey);
  }
  for (const char* key : EmbeddedServer::kHouseAdKeys) {
    if (settings.getString(key) == EmbeddedServer::kEmbedded) {
      keys.push_back(key);
    }
  }
  return keys;
}

void setAll(orb::Settings& settings, const std::vector<std::string>& keys,
            const std::string& value) {
  for (const std::string& key : keys) {
    settings.set(key, value);
  }
}

}  // namespace

EmbeddedServer::EmbeddedServer(orb::Settings& settings, std::filesystem::path dataFolder,
                               const std::filesystem::path& requestLogFile) {
  // Collected before anything is overwritten, because afterwards the settings no longer show which
  // of them asked.
  const std::vector<std::string> keys = embeddedKeys(settings);
  if (keys.empty()) {
    return;
  }
  std::string error;
  requestLog_ = orb::server::RequestLogFile::open(requestLogFile, 0, error);
  if (!requestLog_) {
    // A log that cannot be opened costs only the log; the server still starts without it.
    orb::Log::warning("EmbeddedServer: cannot write the request log " + requestLogFile.string());
  }
  // Kept for the messages below, since `dataFolder` is moved into the server.
  const std::string folder = dataFolder.string();
  server_ = requestLog_ ? std::make_unique<orb::server::MediationServer>(std::move(dataFolder),
                                                                         *requestLog_)
                        : std::make_unique<orb::server::MediationServer>(std::move(dataFolder));
  // The game is its only client: a few connections are plenty, and a few threads.
  server_->setConnectionLimits({32, 32, std::chrono::seconds(5), 2});
  if (!server_->start("127.0.0.1", 0)) {
    orb::Log::error("EmbeddedServer: the mediation server did not start serving " + folder +
                    "; the ads keep their defaults");
    server_.reset();
    // This also writes down a "mediation.server" that was absent.
    setAll(settings, keys, kEmbedded);
    return;
  }
  // Port 0 lets the system choose, so the address is read only after a successful start.
  setAll(settings, keys, server_->baseUrl());
  orb::Log::info("EmbeddedServer: the mediation server serves " + folder + " at " +
                 server_->baseUrl());
}

bool EmbeddedServer::running() const {
  return server_ && server_->running();
}

std::string EmbeddedServer::baseUrl() const {
  return running() ? server_->baseUrl() : "";
}
