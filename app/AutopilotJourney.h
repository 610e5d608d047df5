#pragma once

#include <deque>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

#include "app/AutopilotResult.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"

class Autopilot;

// A new player's journey through the build's scenes, pressing the buttons a player would: it
// waits out the intro, presses start on the title screen, opens level 1 on the level select, and
// lets an Autopilot play each level. After a win it presses the win panel's next-level button;
// after a loss the retry button, up to `kAttempts` tries a level; after the last level of the
// catalogue (or `lastLevel`) the home button, and the journey ends once the level select has
// shown the earned badges for a moment. Each button is pressed a moment after its screen
// appears. It survives scene loads; add it before
// the first scene.
class AutopilotJourney : public orb::Behaviour {
 public:
  static constexpr int kAttempts = 3;
  // How long the player looks at a screen before pressing one of its buttons [s of game time].
  static constexpr double kLookSeconds = 1;

  // Set before the object is first active. The journey stops after winning this level.
  int lastLevel = std::numeric_limits<int>::max();
  // One line per level played, when set.
  std::ostream* out = nullptr;
  // The progress line while a level plays, when set; rewritten in place on a terminal, otherwise
  // repeated every few seconds of play.
  std::ostream* progress = nullptr;
  bool progressInPlace = false;

  bool finished() const { return step_ == Step::Done; }
  // Every level played, retries included, in order.
  const std::vector<AutopilotResult>& levelsPlayed() const { return levelsPlayed_; }
  // Why the journey stopped before its end; empty when every level on the way was won.
  const std::string& stoppedBecause() const { return stoppedBecause_; }
  // Prints the summary; the process exit code: 0 when the journey reached its end, 1 otherwise.
  int report(std::ostream& summary) const;

 protected:
  void awake() override;
  void onDestroy() override;
  void update() override;

 private:
  enum class Step { Starting, Playing, LeavingLevel, GoingHome, BackInMenu, Done };

  void sceneLoaded(orb::Object* sender, const orb::SceneLoaded& loaded);
  void enterMenu();
  void enterGame();
  void levelEnded(const AutopilotResult& result);
  void goHome(std::string reason);
  void press(std::string buttonName);
  void pressWhenDue();
  void finish(std::string reason);
  void showProgress();
  void clearProgress();

  Step step_ = Step::Starting;
  bool menuSeen_ = false;
  bool homePressed_ = false;
  int level_ = 1;
  int tries_ = 0;
  std::deque<std::string> presses_;
  double pressAt_ = 0;
  double finishAt_ = 0;
  orb::Ref<Autopilot> autopilot_;
  double levelStartedAt_ = 0;
  double progressAt_ = 0;
  bool progressShown_ = false;
  std::vector<AutopilotResult> levelsPlayed_;
  std::string stoppedBecause_;
};
