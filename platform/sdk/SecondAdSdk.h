#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/BannerPosition.h"
#include "platform/sdk/SecondAdSdkListener.h"

namespace orb {

// The second ad SDK: ads by named placement of the network's dashboard, reported to listeners,
// and one banner with callbacks of its own. Reached as Service<SecondAdSdk>; main thread only.
// Every notification and callback arrives on the main thread in a later frame, never inside the
// call that caused it. Loads asked for before initialisation has finished wait for it.
class SecondAdSdk {
 public:
  // The banner's own callbacks; each is optional.
  struct BannerLoadCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> error;
  };

  virtual ~SecondAdSdk() = default;

  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  // The SDK keeps the listener for the rest of the run.
  virtual void addListener(std::shared_ptr<SecondAdSdkListener> listener) = 0;
  // Starts loading the placement; listeners hear `onReady` when it can be shown.
  virtual void load(const std::string& placementId) = 0;
  virtual bool isReady(const std::string& placementId) const = 0;
  // Shows the ready placement: `onStarted`, then `onFinished` when it closes.
  virtual void show(const std::string& placementId) = 0;

  virtual void setBannerPosition(BannerPosition position) = 0;
  // Loads the banner placement (replacing the banner loaded before); `callbacks` hear the end.
  virtual void loadBanner(const std::string& placementId, BannerLoadCallbacks callbacks) = 0;
  // Shows the loaded banner of that placement; nothing happens when it is not loaded.
  virtual void showBanner(const std::string& placementId) = 0;
  // Hides the banner without unloading it.
  virtual void hideBanner() = 0;
};

}  // namespace orb
