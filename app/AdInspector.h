#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/ui/Text.h"

// An overlay over everything else that answers "why no ad here?": the recent decisions of the ad
// journal, the interstitial spacing now, each network's latest answer and the consent answer. It
// opens and closes with `toggle` (the window build binds F9) or with a finger held for
// `kHoldSeconds` in the top-left corner of the title screen. While closed it only watches for
// that press; while open it rewrites its texts when the journal grows or a second has passed.
// Main thread only.
class AdInspector : public orb::Behaviour {
 public:
  static constexpr const char* kSetting = "ads.inspector";
  static constexpr const char* kTitleScene = "Menu";
  static constexpr double kHoldSeconds = 2;
  // The corner, in reference-screen pixels from the top-left (see orb::Input).
  static constexpr float kCornerSide = 200;
  static constexpr int kSortingOrder = 200;
  static constexpr int kDecisionsShown = 8;

  // Whether `settings` turn the inspector on: the setting "ads.inspector", which is off by
  // default in optimised builds for players and on in debug builds.
  static bool enabledBy(const orb::Settings& settings);
  // The overlay's object ("AdInspector", surviving scene loads, closed) with its canvas, the
  // panel "AdInspectorPanel" and its texts "AdInspectorConsent", "AdInspectorSpacing",
  // "AdInspectorNetworks" and "AdInspectorDecisions".
  static AdInspector* create();

  void toggle();
  bool isOpen() const;

  // What the texts say, from the journal and the mediation as they are now.
  static std::string consentText();
  static std::string spacingText();
  static std::string networksText();
  static std::string decisionsText();

 protected:
  void update() override;

 private:
  bool cornerHeldLongEnough();
  void refresh();

  orb::Ref<orb::GameObject> panel_;
  orb::Ref<orb::Text> consent_;
  orb::Ref<orb::Text> spacing_;
  orb::Ref<orb::Text> networks_;
  orb::Ref<orb::Text> decisions_;
  // The press that last toggled, so one long press toggles once.
  double toggledPress_ = -1;
  std::uint64_t shownLines_ = 0;
  double shownAt_ = 0;
};
