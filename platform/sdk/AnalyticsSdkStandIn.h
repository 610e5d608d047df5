#pragma once

#include <filesystem>

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/EventJournal.h"
#include "platform/sdk/SdkCallbackQueue.h"

namespace orb {

// The analytics SDK for desktops and tests: every event goes to "analytics.jsonl" in the data
// folder (see EventJournal) and stays in memory. The dependency check reports the configured
// status through its SdkCallbackQueue, so its callback arrives in the timed-step stage of a later
// frame; tests step frames to see it. A callback still pending when the stand-in is destroyed is
// dropped.
class AnalyticsSdkStandIn final : public AnalyticsSdk {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit AnalyticsSdkStandIn(const std::filesystem::path& dataFolder);

  void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  const AnalyticsApp& defaultApp() override;
  void logEvent(std::string_view name) override;
  void logEvent(std::string_view name, const std::vector<EventParameter>& parameters) override;

  // Test controls. The status later checks report (default Available), and how many frames after
  // the call a callback arrives [Limit: >= 1; default 1].
  void setDependencyStatus(DependencyStatus status) { status_ = status; }
  void setCallbackDelayFrames(int frames) { delayFrames_ = frames; }

  // What the SDK was sent, oldest first.
  const std::vector<EventRecord>& events() const { return journal_.records(); }
  int dependencyChecks() const { return dependencyChecks_; }
  int defaultAppRequests() const { return defaultAppRequests_; }
  const std::filesystem::path& eventFile() const { return journal_.file(); }

 private:
  EventJournal journal_;
  AnalyticsApp app_{"[DEFAULT]"};
  DependencyStatus status_ = DependencyStatus::Available;
  int delayFrames_ = 1;
  int dependencyChecks_ = 0;
  int defaultAppRequests_ = 0;
  SdkCallbackQueue callbacks_{"AnalyticsSdkStandIn"};
};

}  // namespace orb
