#pragma once

#include <filesystem>

#include "platform/core/Service.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "platform/sdk/SocialSdkStandIn.h"

namespace orb::test {

// Both SDK stand-ins on a data folder, installed as the services for as long as this lives.
struct SdkServices {
  explicit SdkServices(const std::filesystem::path& dataFolder)
      : analytics(dataFolder), social(dataFolder) {}

  AnalyticsSdkStandIn analytics;
  SocialSdkStandIn social;
  ScopedService<AnalyticsSdk> installedAnalytics{analytics};
  ScopedService<SocialSdk> installedSocial{social};
};

}  // namespace orb::test
