#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

// A walk past every screen of the game for pictures of them: the consent popup, the title screen,
// the settings panel, the level select, a level in play, a dialog, the clue map, the win and the
// loss panels.
// Each stop does what a player would (loads the screen or presses its button), waits until the
// screen has settled, then asks for its picture; the application writes it and says so with
// `shotTaken`. It survives scene loads; add it before the first scene.
class ScreenTour : public orb::Behaviour {
 public:
  // Game time each screen is given to settle (scene fades, dialogs growing in) [s].
  static constexpr double kSettleSeconds = 2;
  static constexpr double kAdCloseSeconds = 0.5;

  // The name of the picture due now ("title", "level-play", ...); nothing between pictures.
  const std::optional<std::string>& shotDue() const { return due_; }
  void shotTaken();
  bool finished() const { return next_ >= stops_.size() && !settling_ && !due_; }
  // The stops whose screen could not be reached, each with why; the tour goes on past them.
  const std::vector<std::string>& missed() const { return missed_; }

 protected:
  void awake() override;
  void update() override;

 private:
  struct Stop {
    std::string name;
    // Brings the screen up; false when it cannot (a button not found).
    std::function<bool()> arrange;
    double settleSeconds = kSettleSeconds;
    bool keepsAds = false;  // its picture shows a test ad that is up
  };

  std::vector<Stop> stops_;
  std::size_t next_ = 0;
  double dueAt_ = 0;
  std::optional<std::string> due_;
  std::optional<std::string> settling_;
  bool keepsAds_ = false;
  std::vector<std::string> missed_;
};
