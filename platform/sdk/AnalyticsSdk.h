#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/DependencyStatus.h"
#include "platform/sdk/EventRecord.h"

namespace orb {

// The analytics SDK's handle on the app it reports for.
struct AnalyticsApp {
  std::string name;
};

// The analytics SDK: named events with optional parameters. Reached as Service<AnalyticsSdk>;
// main thread only. Callbacks arrive on the main thread in a later frame, never inside the call
// that asked for them.
class AnalyticsSdk {
 public:
  // The SDK's predefined event for "the user picked an item", and its item parameter.
  static constexpr std::string_view kEventSelectContent = "select_content";
  static constexpr std::string_view kParameterItemId = "item_id";

  virtual ~AnalyticsSdk() = default;

  // Checks (and where it can, fixes) what the SDK needs on this device; `done` gets the outcome.
  virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // The app instance the SDK reports for; it lives as long as the SDK.
  virtual const AnalyticsApp& defaultApp() = 0;
  virtual void logEvent(std::string_view name) = 0;
  virtual void logEvent(std::string_view name, const std::vector<EventParameter>& parameters) = 0;
};

}  // namespace orb
