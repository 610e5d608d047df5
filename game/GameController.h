#pragma once

#include <memory>
#include <string>

#include "game/Level.h"
#include "game/LevelConfiguration.h"
#include "game/LevelOutcome.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PanelCartasManager;
class Timer;
class TimerImageManager;
namespace orb {
class NavMeshSurface;
}

// Runs one level of the game scene, on the object named "GameController": at creation it reads
// the level to play, builds its maze and navigation surfaces, sets up its goals and the joystick,
// then starts the clock at the first joystick deflection. It counts what the heroine collects,
// and ends the level with the stars and the win panel, or with the matching loss panel. Its
// button handlers pause, resume, leave, restart and go on to the next level.
//
// A stored "nivel" outside the catalogue plays the nearest level of it. A level that cannot be
// set up (no catalogue, a maze that does not load) is logged and sends the player back to
// "Menu" rather than leaving a broken level on screen; so does the next-level button after the
// last level of the catalogue.
class GameController : public orb::Behaviour, public LevelOutcome {
 public:
  // Level numbers from here on are never launched by the next-level button.
  static constexpr int MAXLEVELS = 90;

  // Scene references; the level run never creates them.
  orb::Ref<orb::NavMeshSurface> catmeshSurface;
  orb::Ref<orb::NavMeshSurface> queenMeshSurface;
  orb::Ref<orb::GameObject> Player;
  orb::Ref<orb::GameObject> Cat;
  // The level catalogue.
  std::shared_ptr<const LevelConfiguration> Configuration;
  // The object of the on-screen joystick "Movement", and the canvas holding it.
  orb::Ref<orb::GameObject> Joystick;
  orb::Ref<orb::GameObject> JoystickCanvas;
  orb::Ref<Timer> timer;
  orb::Ref<TimerImageManager> timerImage;
  // The card tally panel, carrying the PanelCartasManager.
  orb::Ref<orb::GameObject> PanelCartas;
  orb::Ref<orb::GameObject> PanelMonedas;
  orb::Ref<orb::GameObject> PanelPause;
  // "collected/total".
  orb::Ref<orb::Text> coinsText;
  orb::Ref<orb::Text> NumLevelText;
  // The star picture of the win panel.
  orb::Ref<orb::Image> numStarsImg;
  // The clue-map button on the right and on the left, away from the joystick.
  orb::Ref<orb::GameObject> panelMapDer;
  orb::Ref<orb::GameObject> panelMapIzq;
  orb::Ref<orb::GameObject> panelWin;
  orb::Ref<orb::GameObject> panelLooseQueen;
  orb::Ref<orb::GameObject> panelLooseClock;
  orb::Ref<orb::GameObject> panelTutos;

  // Own state.
  int nivel = 1;
  // "nivelTotal" as read at set-up.
  int nivelTotal = 0;
  Level levelInfo;
  int maxCards = 0;
  int maxCoins = 0;
  int counterCoins = 0;
  bool timekeeperMode = false;
  // The clock has not been started by a joystick movement yet.
  bool firstTime = true;
  int stars = 0;

  // Reports from the player contacts.
  void gotCoin();
  // `type` is a suit item's tag ("cor", "pica", "romb", "treb"); other texts are ignored.
  void gotCardItem(const std::string& type);
  // `type` is a card's tag ("cartaCor", "cartaPica", "cartaRomb", "cartaTreb").
  void CardKilled(const std::string& type);
  void gameWon();
  // `timeEnds`: lost by the countdown; otherwise caught by the queen.
  void gameOver(bool timeEnds) override;

  // Button handlers.
  void PauseBtn();
  void ResumeBtn();
  void home();
  void restart();
  void nextLevel();
  void MoreAppsPressed();

  // Stars from the collection and the time: `t` is the elapsed time counting up, the remaining
  // time counting down. [Limit: collected counts <= their totals]
  static int computeStars(int maxCoins, int counterCoins, int maxCards, int cardsKilled,
                          const TimeStars& times, bool countDown, float t);

 protected:
  void awake() override;
  // Play begins: the navigation surfaces started at the level load are taken over here.
  void start() override;
  void update() override;

 private:
  bool setUp();
  void placeJoystick();
  bool loadLevel();
  void setUpGoals();
  void setUpCards();
  void setUpCoins();
  void setUpCountdown();
  void showCoins();
  orb::Task showWin();
  // The number of levels in the catalogue; 0 without one.
  int shippedLevels() const;
  PanelCartasManager& tally() const;
  void playClick();
};
