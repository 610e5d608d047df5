#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace orb {

class FirstAdSdkStandIn;
class SecondAdSdkStandIn;
class SimulatedAd;

// What the two stand-in ad SDKs show, drawn as ordinary UI over everything else: the full-screen
// ad on screen, marked as a test ad with its format, SDK and ad unit, and a close button; and each
// SDK's banner at its edge. A rewarded ad counts its length down on the close button, which can be
// pressed once it reaches 0; the closed ad then ends as its behaviour's outcome says (finished,
// skipped or failed). A tap on the full-screen ad, or on the first SDK's banner, is a click. The
// SDKs are the stand-ins installed as services; either may be missing. Main thread only.
class TestAdOverlay : public Behaviour {
 public:
  // Over the game's own canvases, its popups and house-ad pages included.
  static constexpr int kSortingOrder = 100;
  // How long a rewarded ad runs when its behaviour's closeAfterSeconds is 0 [s].
  static constexpr double kRewardedSeconds = 5;
  // Canvas units per density-independent pixel of a banner's size.
  static constexpr float kUnitsPerDp = 2;

  // Timed: the ads close themselves after their behaviour's closeAfterSeconds, as in a run nobody
  // sees. ByPlayer: they stay on screen until closed here (see
  // SimulatedAdNetwork::setClosedByPlayer).
  enum class Closing { Timed, ByPlayer };

  // The overlay's object ("TestAdOverlay", surviving scene loads) with its canvas and widgets:
  // "TestAdScreen" (the full-screen ad; its texts "TestAdFormat", "TestAdSource", "TestAdOutcome"
  // and the button "TestAdClose" with its caption "TestAdCloseText") and the strips
  // "TestBannerFirst" and "TestBannerSecond".
  static TestAdOverlay* create(Closing closing);

  // Pressed by the close button: closes the full-screen ad, unless a rewarded one is still
  // counting down. False when nothing was closed.
  bool closeAd();
  // Seconds left before the rewarded ad on screen can be closed, rounded up; 0 otherwise.
  int secondsLeft() const;

 protected:
  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  // The full-screen ad the overlay shows, and from which SDK.
  struct Shown {
    const SimulatedAd* ad = nullptr;
    const char* sdk = "";
    std::uint64_t serial = 0;
  };
  // What a banner strip shows now, so its texts are set only when it changes.
  struct Strip {
    Ref<GameObject> object;
    Ref<Text> label;
    std::string unit;
    bool top = false;
  };

  Shown onScreen() const;
  void showFullScreen(const Shown& shown);
  void updateCloseButton();
  void clickAd();
  void showBanner(Strip& strip, const std::string* unit, bool top, int widthDp, int heightDp);
  void clickFirstBanner();
  void setClosedByPlayer(bool byPlayer) const;

  Closing closing_ = Closing::Timed;
  FirstAdSdkStandIn* first_ = nullptr;
  SecondAdSdkStandIn* second_ = nullptr;
  Ref<GameObject> screen_;
  Ref<Text> format_;
  Ref<Text> source_;
  Ref<Text> outcome_;
  Ref<Button> close_;
  Ref<Text> closeText_;
  Strip firstBanner_;
  Strip secondBanner_;
  std::uint64_t serial_ = 0;
  bool rewarded_ = false;
  double shownAt_ = 0;
  double length_ = 0;
  int shownSeconds_ = -1;
};

}  // namespace orb
