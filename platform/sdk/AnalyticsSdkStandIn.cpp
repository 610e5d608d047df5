#include "platform/sdk/AnalyticsSdkStandIn.h"

#include "platform/sdk/LaterFrame.h"

namespace orb {

AnalyticsSdkStandIn::AnalyticsSdkStandIn(const std::filesystem::path& dataFolder)
    : journal_(dataFolder / kFileName, "AnalyticsSdkStandIn") {}

void AnalyticsSdkStandIn::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  ++dependencyChecks_;
  std::weak_ptr<const char> life = life_;
  runOnLaterFrame(
      delayFrames_,
      [life, done = std::move(done), status = status_] {
        if (!life.expired() && done) {
          done(status);
        }
      },
      "AnalyticsSdkStandIn dependency check");
}

const AnalyticsApp& AnalyticsSdkStandIn::defaultApp() {
  ++defaultAppRequests_;
  return app_;
}

void AnalyticsSdkStandIn::logEvent(std::string_view name) {
  journal_.append({std::string(name), {}, std::nullopt});
}

void AnalyticsSdkStandIn::logEvent(std::string_view name,
                                   const std::vector<EventParameter>& parameters) {
  journal_.append({std::string(name), parameters, std::nullopt});
}

}  // namespace orb
