#include "app/EmbeddedServer.h"

#include <utility>

#include "platform/core/Log.h"

EmbeddedServer::EmbeddedServer(orb::Settings& settings, std::filesystem::path dataFolder,
                               const std::filesystem::path& requestLogFile) {
  if (settings.getString(kSettingKey, kEmbedded) != kEmbedded) {
    return;
  }
  requestLog_.open(requestLogFile, std::ios::app);
  if (!requestLog_) {
    orb::Log::warning("EmbeddedServer: cannot write the request log " + requestLogFile.string());
  }
  const std::string folder = dataFolder.string();
  server_ = std::make_unique<orb::server::MediationServer>(std::move(dataFolder),
                                                           requestLog_ ? &requestLog_ : nullptr);
  if (!server_->start("127.0.0.1", 0)) {
    orb::Log::error("EmbeddedServer: the mediation server did not start serving " + folder +
                    "; the ads keep their defaults");
    server_.reset();
    settings.set(kSettingKey, kEmbedded);
    return;
  }
  settings.set(kSettingKey, server_->baseUrl());
  orb::Log::info("EmbeddedServer: the mediation server serves " + folder + " at " +
                 server_->baseUrl());
}

bool EmbeddedServer::running() const {
  return server_ && server_->running();
}

std::string EmbeddedServer::baseUrl() const {
  return running() ? server_->baseUrl() : "";
}
