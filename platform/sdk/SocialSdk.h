#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sdk/EventRecord.h"

namespace orb {

// The social SDK: initialisation, app activation and app events. Reached as Service<SocialSdk>;
// main thread only. Callbacks arrive on the main thread in a later frame, never inside the call
// that caused them.
class SocialSdk {
 public:
  using InitCompleteCallback = std::function<void()>;
  // Called with false when the SDK's own screens cover the game, true when it shows again.
  using HideCallback = std::function<void(bool isGameShown)>;

  virtual ~SocialSdk() = default;

  virtual bool isInitialized() const = 0;
  // Starts initialising; `onInitComplete` runs when it has ended, whether or not it succeeded
  // (ask `isInitialized`). `onHide` is kept for as long as the SDK runs.
  virtual void initialize(InitCompleteCallback onInitComplete, HideCallback onHide) = 0;
  // Reports that the app was opened or brought back.
  virtual void activateApp() = 0;
  // `valueToSum` is added up by the SDK's reports across events of the same name.
  virtual void logAppEvent(std::string_view name, std::optional<double> valueToSum,
                           const std::vector<EventParameter>& parameters) = 0;
};

}  // namespace orb
