/*
 * Drives the game from screen to screen by queueing button names and clicking them after a delay.
 * Scene loads decide what comes next: sceneLoaded() drops old presses, then queues new ones or
 * starts an Autopilot. update() does the timed work, clicking due buttons and watching the running
 * Autopilot, and hands its result to levelEnded(), which picks the next level, a retry or the way
 * home. step_ ties the two together, and once finish() has set it to Done both do nothing more.
 * report() then turns the collected results into a summary and an exit code.
 */
#include "app/AutopilotJourney.h"

#include <cstdio>
#include <ostream>

#include "app/Autopilot.h"
#include "game/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace {

using Outcome = AutopilotResult::Outcome;

// How often the progress line is refreshed in place, and how often it is repeated otherwise
// [s of game time].
constexpr double kProgressInPlaceSeconds = 0.5;
constexpr double kProgressLineSeconds = 10;

// The level screens' way back to the level select.
constexpr const char* kHomeButton = "HomeButton";

// The levels the catalogue of the running level holds; 0 when it has none.
std::size_t catalogueSize() {
  // Looked up afresh on each call, as the controller belongs to the running level. A result of 0
  // makes levelEnded() go home after a win, since no level number is below it.
  orb::GameObject* object = orb::GameObject::find("GameController");
  auto* run = object != nullptr ? object->getComponent<GameController>() : nullptr;
  return run != nullptr && run->Configuration ? run->Configuration->Levels.size() : 0;
}

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

}  // namespace

// The object must outlive the scene it was created in, because the subscription is what carries
// the journey from one scene to the next. onDestroy() takes it back with the same object and
// method.
void AutopilotJourney::awake() {
  orb::dontDestroyOnLoad(&gameObject());
  orb::SceneManager::current().sceneLoaded.subscribe(this, &AutopilotJourney::sceneLoaded);
}

void AutopilotJourney::onDestroy() {
  orb::SceneManager::current().sceneLoaded.unsubscribe(this, &AutopilotJourney::sceneLoaded);
}

void AutopilotJourney::sceneLoaded(orb::Object* /*sender*/, const orb::SceneLoaded& loaded) {
  if (step_ == Step::Done) {
    return;
  }
  // Presses still waiting were meant for the screen that has just gone.
  presses_.clear();
  if (loaded.scene.name == "Splash") {
    press("StartButton");
  } else if (loaded.scene.name == "Menu") {
    enterMenu();
  } else if (loaded.scene.name == "Game") {
    enterGame();
  }
}

// Tells three arrivals apart: the return asked for by goHome(), which needs the home button to
// have really been clicked; the first visit, which opens the level; and a return nobody asked for,
// which ends the journey.
void AutopilotJourney::enterMenu() {
  if (step_ == Step::GoingHome && homePressed_) {
    step_ = Step::BackInMenu;
    finishAt_ = orb::Time::time() + kLookSeconds;
  } else if (!menuSeen_) {
    menuSeen_ = true;
    press("Nivel" + std::to_string(level_));
  } else {
    // The level run sends the player back here when it cannot set a level up.
    finish("level " + std::to_string(level_) + " could not be played");
  }
}

// Runs on each load of the level scene, retries included, so tries_ is 1 during the first attempt.
// Setting progressAt_ to now makes the first progress line due at once.
void AutopilotJourney::enterGame() {
  step_ = Step::Playing;
  ++tries_;
  autopilot_ = orb::GameObject::create("Autopilot")->addComponent<Autopilot>();
  levelStartedAt_ = orb::Time::time();
  progressAt_ = levelStartedAt_;
}

void AutopilotJourney::update() {
  if (step_ == Step::Done) {
    return;
  }
  // Comes first because a failed press ends the journey; the step tests below then let nothing
  // more happen in this update.
  pressWhenDue();
  if (step_ == Step::BackInMenu && orb::Time::time() >= finishAt_) {
    // Hands on the reason stored by goHome(), which is empty after a complete journey.
    finish(stoppedBecause_);
    return;
  }
  if (step_ != Step::Playing || !autopilot_) {
    return;
  }
  if (autopilot_->result().finished()) {
    levelEnded(autopilot_->result());
  } else {
    showProgress();
  }
}

void AutopilotJourney::levelEnded(const AutopilotResult& result) {
  clearProgress();
  levelsPlayed_.push_back(result);
  if (out != nullptr) {
    *out << result.text() << '\n';
  }
  // Leaving Playing at once keeps update() from handling the same result again while the presses
  // wait. goHome() replaces this step with its own.
  step_ = Step::LeavingLevel;
  const std::string level = "level " + std::to_string(level_);
  if (result.outcome == Outcome::Won) {
    tries_ = 0;
    // From level 10 on, every tenth win opens the rating dialog over the win panel.
    if (orb::GameObject::find("RateUs") != nullptr) {
      // Queued ahead of the next button, so the dialog is dismissed first and the win panel's
      // button follows a look later.
      press("Cancel");
    }
    // Levels count from 1, so in a catalogue of 20 a win at 19 moves on and a win at 20 goes home.
    // The empty reason marks the journey as complete.
    if (level_ >= lastLevel || static_cast<std::size_t>(level_) >= catalogueSize()) {
      goHome({});
    } else {
      ++level_;
      press("NextLevelButton");
    }
  } else if (result.outcome == Outcome::Lost && tries_ < kAttempts) {
    // With three attempts, losses on tries 1 and 2 restart the level and the third goes home.
    // tries_ is kept here, and enterGame() raises it.
    press("RestartButton");
  } else if (result.outcome == Outcome::Lost) {
    goHome(level + " was lost " + std::to_string(tries_) + " times");
  } else {
    press("PauseButton");
    goHome(level + " was not finished: " + result.reason);
  }
}

void AutopilotJourney::goHome(std::string reason) {
  stoppedBecause_ = std::move(reason);
  step_ = Step::GoingHome;
  press(kHomeButton);
}

// Only the first press in an empty queue sets the clock; later ones wait their turn. Two presses
// queued at 10 s are due at 11 s and about 12 s.
void AutopilotJourney::press(std::string buttonName) {
  if (presses_.empty()) {
    pressAt_ = orb::Time::time() + kLookSeconds;
  }
  presses_.push_back(std::move(buttonName));
}

void AutopilotJourney::pressWhenDue() {
  if (presses_.empty() || orb::Time::time() < pressAt_) {
    return;
  }
  // Copied and taken off the queue before the click, since a scene load clears the queue.
  const std::string name = presses_.front();
  presses_.pop_front();
  pressAt_ = orb::Time::time() + kLookSeconds;
  orb::GameObject* object = orb::GameObject::find(name);
  auto* button = object != nullptr ? object->getComponent<orb::Button>() : nullptr;
  if (button == nullptr || !button->click()) {
    finish("the button " + name + " could not be pressed");
  } else if (name == kHomeButton) {
    // Lets enterMenu() recognise the level select as the end of the way home.
    homePressed_ = true;
  }
}

// An empty reason means success to report(); other text makes it return 1.
void AutopilotJourney::finish(std::string reason) {
  clearProgress();
  stoppedBecause_ = std::move(reason);
  presses_.clear();
  step_ = Step::Done;
}

void AutopilotJourney::showProgress() {
  if (progress == nullptr || orb::Time::time() < progressAt_) {
    return;
  }
  const std::string line = "playing level " + std::to_string(level_) + " (try " +
                           std::to_string(tries_) +
                           "): " + seconds(orb::Time::time() - levelStartedAt_);
  if (progressInPlace) {
    *progress << '\r' << line << std::flush;
    // Only a line written in place needs wiping; lines ending in a newline stay.
    progressShown_ = true;
    progressAt_ = orb::Time::time() + kProgressInPlaceSeconds;
  } else {
    *progress << line << '\n';
    progressAt_ = orb::Time::time() + kProgressLineSeconds;
  }
}

void AutopilotJourney::clearProgress() {
  // Returns to the line's start and erases to its end, so the next output doesn't land on
  // leftovers.
  if (progressShown_) {
    *progress << "\r\033[K" << std::flush;
    progressShown_ = false;
  }
}

// Results that aren't wins all count as lost tries, unfinished ones too. A loss followed by wins
// with 3 and 2 stars gives 2 levels won, 5 of 6 stars and 1 try lost.
int AutopilotJourney::report(std::ostream& summary) const {
  int won = 0;
  int stars = 0;
  for (const AutopilotResult& result : levelsPlayed_) {
    if (result.outcome == Outcome::Won) {
      ++won;
      stars += result.stars;
    }
  }
  const auto lost = static_cast<int>(levelsPlayed_.size()) - won;
  summary << "journey: " << won << (won == 1 ? " level" : " levels") << " won, " << stars << " of "
          << 3 * won << " stars, " << lost << (lost == 1 ? " try" : " tries") << " lost, "
          << seconds(orb::Time::time()) << " of game time\n";
  // Tested before the reason, which goHome() may have set or left empty while the journey was
  // still under way.
  if (!finished()) {
    summary << "journey: not finished (stopped by the frame or time limit, or interrupted)\n";
    return 1;
  }
  if (!stoppedBecause_.empty()) {
    summary << "journey: stopped early: " << stoppedBecause_ << '\n';
    return 1;
  }
  summary << "journey: complete, back in the level select\n";
  return 0;
}
