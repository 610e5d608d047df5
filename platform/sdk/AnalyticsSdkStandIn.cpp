/*
 * Records events in the journal at once, without a value to sum, while the answer to a dependency
 * check waits in the callback queue.
 */
#include "platform/sdk/AnalyticsSdkStandIn.h"

namespace orb {

AnalyticsSdkStandIn::AnalyticsSdkStandIn(const std::filesystem::path& dataFolder)
    : journal_(dataFolder / kFileName, "AnalyticsSdkStandIn") {}

void AnalyticsSdkStandIn::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  ++dependencyChecks_;
  // The status is copied now, so changing it before the callback arrives affects later checks
  // only. An empty `done` is still counted and queued.
  callbacks_.post(delayFrames_, [done = std::move(done), status = status_] {
    if (done) {
      done(status);
    }
  });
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
