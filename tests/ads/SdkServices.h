#pragma once

#include <filesystem>

#include "platform/core/Service.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "platform/sdk/SocialSdkStandIn.h"

namespace orb::test {

// Both SDK stand-ins on a data folder, installed as the services for as long as this lives.
struct SdkServices {
  explicit SdkServices(const std::filesystem::path& dataFolder)
      : analytics(dataFolder), social(dataFolder) {
    Service<AnalyticsSdk>::install(&analytics);
    Service<SocialSdk>::install(&social);
  }
  ~SdkServices() {
    Service<AnalyticsSdk>::uninstall(&analytics);
    Service<SocialSdk>::uninstall(&social);
  }
  SdkServices(const SdkServices&) = delete;
  SdkServices& operator=(const SdkServices&) = delete;

  AnalyticsSdkStandIn analytics;
  SocialSdkStandIn social;
};

}  // namespace orb::test
