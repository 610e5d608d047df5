/*
 * Runs one autopilot session, either a whole journey or a single level, depending on whether a
 * level was given. begin() must come first, since without a journey object finished() already
 * answers true. For a single level, sceneLoaded() then adds the player, and report() turns its
 * result into text and an exit code.
 */
#include "app/AutopilotSession.h"

#include <unistd.h>

#include <iostream>

#include "app/Autopilot.h"
#include "app/AutopilotJourney.h"
#include "app/OpenLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

void AutopilotSession::begin(orb::SceneManager& scenes) {
  if (!level_) {
    // Created inactive so that the output streams are set before the journey becomes active.
    orb::GameObject* object =
        orb::GameObject::create("AutopilotJourney", orb::Activation::Inactive);
    journey_ = object->addComponent<AutopilotJourney>();
    journey_->out = &std::cout;
    journey_->progress = &std::cerr;
    journey_->progressInPlace = isatty(STDERR_FILENO) == 1;
    object->setActive(true);
    scenes.loadScene(0);
    return;
  }
  openLevel(scenes, *level_);
}

void AutopilotSession::sceneLoaded(const std::string& sceneName) {
  // Only the first load of the game scene gets an autopilot; `started_` keeps a later load from
  // replacing the one whose result is reported.
  if (level_ && sceneName == "Game" && !started_) {
    started_ = true;
    autopilot_ = orb::GameObject::create("Autopilot")->addComponent<Autopilot>();
  }
}

bool AutopilotSession::finished() const {
  if (!level_) {
    return !journey_ || journey_->finished();
  }
  // A level that leaves the game scene (a set-up that failed) ends the session too.
  return started_ && (!autopilot_ || autopilot_->result().finished());
}

int AutopilotSession::report(std::ostream& out) const {
  if (!level_) {
    if (!journey_) {
      out << "autoplay: the journey was lost on the way\n";
      return 1;
    }
    return journey_->report(out);
  }
  if (!autopilot_) {
    out << "autoplay: level " << *level_ << ": the game scene did not play it\n";
    return 1;
  }
  const AutopilotResult& result = autopilot_->result();
  out << "autoplay: " << result.text() << '\n';
  for (const std::string& fault : result.faults) {
    out << "autoplay: level " << result.level << ": unfair: " << fault << '\n';
  }
  // A win with faults listed still yields 1.
  return result.outcome == AutopilotResult::Outcome::Won && result.faults.empty() ? 0 : 1;
}
