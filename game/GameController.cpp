/*
 * Plays one level from set-up to result. awake() hands over to setUp(), which picks the level,
 * loads its maze and counts the goals placed in it; start() then finishes the navigation builds,
 * and update() waits for the first joystick deflection to start the timer. Contact reports raise
 * counterCoins and the tally in PanelCartasManager. gameWon() rates those against maxCoins and
 * maxCards, records the stars and leaves the panel to the showWin() coroutine, while moving on
 * stores the next level's number and loads the scene again.
 */
#include "game/GameController.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/MyAnalytic.h"
#include "ads/PubliController.h"
#include "game/IntArrayStore.h"
#include "game/JoystickKeys.h"
#include "game/MazeResource.h"
#include "game/PanelCartasManager.h"
#include "game/Progress.h"
#include "game/ProgressKeys.h"
#include "game/Timer.h"
#include "game/TimerImageManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Service.h"
#include "platform/core/Waits.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/prefs/Prefs.h"
#include "shell/SoundManager.h"
#include "ui/RateUsController.h"
#include "ui/RatingKeys.h"

namespace {

constexpr double kWinDisplayDelay = 2;

// A third of `count`, rounded up.
int third(int count) {
  // 10 gives 3 + 1 = 4 and 9 gives 3.
  return count / 3 + (count % 3 != 0 ? 1 : 0);
}

orb::Prefs& prefs() {
  return orb::Service<orb::Prefs>::get();
}

void show(const orb::Ref<orb::GameObject>& object, bool on) {
  object->setActive(on);
}

}  // namespace

int GameController::computeStars(int maxCoins, int counterCoins, int maxCards, int cardsKilled,
                                 const TimeStars& times, bool countDown, float t) {
  int collected = 3;
  // 0 of 0 counts as complete. With 10 coins the bar is 2 * third(10) = 8, so 8 or 9 keep two
  // stars within reach and 7 leave one.
  if (counterCoins != maxCoins) {
    collected = counterCoins >= 2 * third(maxCoins) ? 2 : 1;
  }
  // Cards can lower the rating left by the coins but not raise it: of 8 cards, 6 or 7 killed cap
  // it at 2, and 5 or fewer make it 1.
  if (cardsKilled != maxCards) {
    collected = cardsKilled < 2 * third(maxCards) ? 1 : std::min(collected, 2);
  }
  // Counting down, `t` is what remains, so more is better and the thresholds trade places: Star2
  // left earns three stars, Star1 two. Counting up, finishing within Star1 earns three and within
  // Star2 two.
  const bool threeStarTime = countDown ? t >= times.Star2 : t <= times.Star1;
  const bool twoStarTime = countDown ? t >= times.Star1 : t <= times.Star2;
  if (threeStarTime && collected == 3) {
    return 3;
  }
  if (twoStarTime && collected >= 2) {
    return 2;
  }
  // A win is worth at least one star, however slow or incomplete.
  return 1;
}

void GameController::gotCoin() {
  counterCoins += 1;
  showCoins();
}

void GameController::gotCardItem(const std::string& type) {
  if (const SuitTags* suit = suitOfItemTag(type)) {
    tally().gotElementType(suit->kind);
  }
}

void GameController::CardKilled(const std::string& type) {
  if (const SuitTags* suit = suitOfCardTag(type)) {
    tally().cardKilledType(suit->kind);
  }
}

void GameController::gameWon() {
  std::vector<std::int32_t> estrellas = IntArrayStore::GetIntArray(ProgressKeys::kEstrellasArray);
  // The time is taken once, so the rating and the analytics event use the same value.
  const float t = timer->StopTimer();
  const int killed = tally().numberCardsKilled();
  stars = computeStars(maxCoins, counterCoins, maxCards, killed, levelInfo.timeForStars,
                       timekeeperMode, t);
  Progress::recordStars(estrellas, nivel, stars);
  IntArrayStore::SetIntArray(ProgressKeys::kEstrellasArray, estrellas);
  // With 5 unlocked at set-up, winning level 3 writes nothing (5 < 4 is false), so a replay cannot
  // lower the stored value; winning level 5 stores 6.
  if (nivelTotal < nivel + 1) {
    prefs().setInt(ProgressKeys::kNivelTotal, nivel + 1);
  }
  MyAnalytic::EventLevelCompleted(nivel, stars, t);
  // The stars are already recorded by now and do not depend on the delayed panel.
  startCoroutine(showWin(), "GameController.showWin");
}

orb::Task GameController::showWin() {
  co_await orb::WaitForSeconds{kWinDisplayDelay};
  numStarsImg->setSprite(
      orb::Service<orb::Resources>::get().loadSpriteByName(std::to_string(stars) + "_estrellas"));
  show(panelWin, true);
  // Levels 10, 20, 30 and so on offer the rating, on top of the win panel, until the stored flag
  // is 1.
  if (prefs().getInt(RatingKeys::kIsRated, 0) != 1 && nivel >= 10 && nivel % 10 == 0) {
    if (RateUsController* rating = RateUsController::rateUsController.get()) {
      rating->MostrarRateUs();
    } else {
      orb::Log::info("GameController: no RateUsController to offer the rating");
    }
  }
}

void GameController::gameOver(bool timeEnds) {
  show(Joystick, false);
  timer->StopTimer();
  MyAnalytic::EventLevelFailed(nivel, timeEnds ? "TIME" : "QUEEN");
  show(timeEnds ? panelLooseClock : panelLooseQueen, true);
  SoundManager::PlayEffect(&SoundManager::acLoose);
}

void GameController::PauseBtn() {
  playClick();
  timer->pauseTimer();
  show(PanelPause, true);
  show(Joystick, false);
}

void GameController::ResumeBtn() {
  playClick();
  show(PanelPause, false);
  timer->continueTimer();
  show(Joystick, true);
}

void GameController::home() {
  playClick();
  orb::SceneManager::load("Menu");
}

void GameController::restart() {
  playClick();
  orb::SceneManager::load("Game");
  MyAnalytic::EventRestartPressed();
}

void GameController::nextLevel() {
  playClick();
  const int next = nivel + 1;
  // After the last shipped level there is no level to load: back to the map instead.
  if (next >= MAXLEVELS || next > shippedLevels()) {
    orb::SceneManager::load("Menu");
    return;
  }
  // The reloaded scene learns its level from this preference, so it is written and saved before
  // the load.
  prefs().setInt(ProgressKeys::kNivel, next);
  prefs().save();
  orb::SceneManager::load("Game");
}

void GameController::MoreAppsPressed() {
  playClick();
  if (PubliController* publi = PubliController::publiController.get()) {
    publi->mostrarInter(1);
  }
  MyAnalytic::moreappsPressed("Game");
}

void GameController::awake() {
  if (!setUp()) {
    orb::SceneManager::load("Menu");
  }
}

bool GameController::setUp() {
  placeJoystick();
  const int levels = shippedLevels();
  // With an empty catalogue no value of nivel would be valid for the lookup in `Levels` below.
  if (levels == 0) {
    orb::Log::error("GameController: there is no level catalogue to play; back to the menu");
    return false;
  }
  nivel = Progress::levelToPlay(levels);
  MyAnalytic::EventLevelStart(nivel);
  // Read before unlockOnLevelStart(), so gameWon() compares with the value from before this run.
  nivelTotal = Progress::unlockedLevel(0);
  NumLevelText->setText(std::to_string(nivel));
  Progress::unlockOnLevelStart(nivel);
  // Levels are numbered from 1, so level 1 is element 0; nivel must lie between 1 and `levels` or
  // the index leaves the catalogue.
  levelInfo = Configuration->Levels[static_cast<std::size_t>(nivel - 1)];
  // The maze has to be in the scene before setUpGoals(), which finds the cards and coins by their
  // tags.
  if (!loadLevel()) {
    return false;
  }
  // timekeeperMode still has its default here; setUpCountdown() sets the image again when the
  // level is a countdown.
  timerImage->setImageType(timekeeperMode);
  show(Player, true);
  show(Cat, true);
  show(Joystick, true);
  setUpGoals();
  show(panelTutos, true);
  return true;
}

void GameController::placeJoystick() {
  auto* control = Joystick->getComponent<orb::Joystick>();
  // Only the exact left text selects the left side; an absent or different value means right.
  const bool left = prefs().getString(JoystickKeys::kJoystickAnchor, JoystickKeys::kAnchorRight) ==
                    JoystickKeys::kAnchorLeft;
  control->setAnchor(left ? orb::JoystickAnchor::Left : orb::JoystickAnchor::Right);
  show(left ? panelMapDer : panelMapIzq, true);
  control->setExtendedRadius(prefs().getInt(JoystickKeys::kJoystickExtendedRadius, 0) == 1);
  show(JoystickCanvas, true);
}

bool GameController::loadLevel() {
  const std::optional<MazeInstance> maze = MazeResource::instantiate(nivel);
  if (!maze) {
    orb::Log::error("GameController: the maze of level " + std::to_string(nivel) +
                    " did not load; back to the menu");
    return false;
  }
  Player->transform().setPosition(maze->playerStart);
  Cat->transform().setPosition(maze->catStart);
  // The surfaces build on worker threads while the rest of the scene is made and its first frame
  // shows; start() takes them over before anything walks on them.
  orb::NavMeshSurface::startBuildAll({catmeshSurface.get(), queenMeshSurface.get()});
  return true;
}

void GameController::start() {
  // No build runs when the level did not load (the scene then goes back to the menu), or when
  // an agent took the surfaces over first (a failed one has said so itself).
  const bool started = (catmeshSurface && catmeshSurface->building()) ||
                       (queenMeshSurface && queenMeshSurface->building());
  if (!started) {
    return;
  }
  // Both builds are finished before either result is tested, so a failed cat surface does not
  // leave the queen's unfinished. A missing surface counts as not built.
  const bool cat = catmeshSurface && catmeshSurface->finishBuild();
  const bool queen = queenMeshSurface && queenMeshSurface->finishBuild();
  if (!cat || !queen) {
    orb::Log::warning("GameController: the navigation of level " + std::to_string(nivel) +
                      " did not build; the Queen and the cat stand still");
  }
}

void GameController::setUpGoals() {
  // Goals combine, so one level can ask for cards and coins against a countdown. CARDS must be
  // listed at most once, because setUpCards() adds to maxCards.
  for (const TypeGame goal : levelInfo.types) {
    switch (goal) {
      case TypeGame::CARDS:
        setUpCards();
        break;
      case TypeGame::COINS:
        setUpCoins();
        break;
      case TypeGame::TIMEKEEPER:
        setUpCountdown();
        break;
    }
  }
}

void GameController::setUpCards() {
  show(PanelCartas, true);
  PanelCartasManager& cards = tally();
  for (const SuitTags& suit : kSuitTags) {
    // The search runs once, to give the starting value; `i` then only counts down, registering one
    // card of this suit per pass.
    for (std::size_t i = orb::GameObject::findGameObjectsWithTag(suit.card).size(); i > 0; --i) {
      maxCards += 1;
      cards.addElementType(suit.kind);
    }
  }
}

void GameController::setUpCoins() {
  show(PanelMonedas, true);
  const auto coins = orb::GameObject::findGameObjectsWithTag("moneda").size();
  if (coins > 0) {
    maxCoins = static_cast<int>(coins);
  }
  showCoins();
}

void GameController::setUpCountdown() {
  timekeeperMode = true;
  timerImage->setImageType(true);
  // Star3 is the full length of the countdown. It is only displayed here; update() sets it
  // running.
  timer->DisplayTime(levelInfo.timeForStars.Star3);
}

void GameController::showCoins() {
  coinsText->setText(std::to_string(counterCoins) + "/" + std::to_string(maxCoins));
}

void GameController::update() {
  // Once the clock has been started, later frames stop here, so it is not started again.
  if (!firstTime) {
    return;
  }
  orb::Joystick* control = orb::Joystick::find("Movement");
  // Any deflection on either axis counts. While no joystick is found, the wait simply goes on.
  if (control != nullptr && (control->horizontal() != 0 || control->vertical() != 0)) {
    firstTime = false;
    timer->StartTimerWithTimeAndMode(levelInfo.timeForStars.Star3, timekeeperMode);
  }
}

int GameController::shippedLevels() const {
  return Configuration ? static_cast<int>(Configuration->Levels.size()) : 0;
}

PanelCartasManager& GameController::tally() const {
  // gameWon() asks for the tally on every level, so the panel must carry its manager even where
  // cards are not a goal.
  auto* manager = PanelCartas->getComponent<PanelCartasManager>();
  if (manager == nullptr) {
    throw std::logic_error("GameController: PanelCartas carries no PanelCartasManager");
  }
  return *manager;
}

void GameController::playClick() {
  SoundManager::PlayEffect(&SoundManager::acClick);
}
