#pragma once

#include <string>

#include "platform/core/Settings.h"
#include "platform/sdk/ShowResult.h"

namespace orb {

// What a stand-in ad SDK does with one ad format (or one placement): whether loads find an ad,
// how long they take, how they fail, and how a shown ad behaves.
struct AdBehaviour {
  // A load finds an ad; when not, it fails with the message "No fill".
  bool fill = true;
  // Frames from a load to its notification [Limit: >= 1].
  int loadFrames = 1;
  // When set, every load fails with this message (before fill is considered).
  std::string loadError;
  // When set, every show fails with this message instead of putting the ad on screen.
  std::string showError;
  // How a shown ad ends when it is closed.
  ShowResult outcome = ShowResult::Finished;
  // A shown ad closes itself after this much wall-clock time; 0 keeps it on screen until it is
  // closed from outside (by a test, or later by the player) [Limit: >= 0].
  double closeAfterSeconds = 0;

  // Reads "<sdkPrefix>.<kind>.<field>" for each field (fill, loadFrames, loadError, showError,
  // outcome, closeAfterSeconds), falling back to "<sdkPrefix>.<field>" for the whole SDK and then
  // to the defaults above. An unknown outcome is logged and read as finished.
  static AdBehaviour fromSettings(const Settings& settings, const std::string& sdkPrefix,
                                  const std::string& kind);
};

}  // namespace orb
