/*
 * Picks the tutorials at `awake()`, then passes control between two coroutines: `waitToShow()`
 * puts up a picture and starts `advanceAfterShowing()`, which waits and moves on. They share
 * `index`, which already points past the picture while it is on screen. The object is deactivated
 * once `index` reaches the end of the list.
 */
#include "flow/GestorTutoriales.h"

#include <string>

#include "game/Progress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Waits.h"
#include "shell/LanguageRules.h"
#include "shell/SoundManager.h"

namespace {

void reportMissingPicture(const Tutorial& tutorial) {
  const orb::SystemLanguage language = LanguageRules::deviceLanguage();
  std::string languages = "English";
  // A German device gives "German or English"; an English one gives just "English".
  if (language != orb::SystemLanguage::English) {
    languages = std::string(orb::toString(language)) + " or English";
  }
  orb::Log::warning("GestorTutoriales: tutorial " + std::string(toString(tutorial.Name)) +
                    " of level " + std::to_string(tutorial.LevelToAppear) + " has no picture in " +
                    languages + "; it shows empty");
}

}  // namespace

void GestorTutoriales::awake() {
  if (modeGame) {
    level = Progress::levelToPlay();
    tutorialsToShow.clear();
    for (const Tutorial& tutorial : tutorials) {
      if (tutorial.LevelToAppear == level) {
        tutorialsToShow.push_back(tutorial);
      }
    }
  } else {
    tutorialsToShow = tutorials;
  }
  if (tutorialsToShow.empty()) {
    gameObject().setActive(false);
    return;
  }
  startShowing();
}

void GestorTutoriales::moveToNextTutoClose() {
  // Otherwise the timer of a skipped picture could run out during the next blank and start that
  // blank again.
  stopCoroutine(advance_);
  if (index < static_cast<int>(tutorialsToShow.size())) {
    startShowing();
  } else {
    gameObject().setActive(false);
  }
}

void GestorTutoriales::setImageIndex() {
  startShowing();
}

void GestorTutoriales::startShowing() {
  // A skip during the blank restarts the blank of the same tutorial rather than showing two.
  stopCoroutine(showing_);
  showing_ = startCoroutine(waitToShow(), "GestorTutoriales.waitToShow");
}

orb::Task GestorTutoriales::waitToShow() {
  imageTuto->setEnabled(false);
  co_await orb::WaitForSeconds{kBlankSeconds};
  SoundManager::PlayEffect(&SoundManager::acPopup);
  const Tutorial& tutorial = tutorialsToShow.at(static_cast<std::size_t>(index));
  std::shared_ptr<const orb::Sprite> picture = tutorial.picture();
  // A missing picture is only logged: the empty image still takes its full turn.
  if (!picture) {
    reportMissingPicture(tutorial);
  }
  imageTuto->setSprite(std::move(picture));
  imageTuto->setEnabled(true);
  index += 1;
  // `setImageIndex()` leaves the earlier timer running, so it is stopped here before its handle is
  // replaced.
  stopCoroutine(advance_);
  advance_ = startCoroutine(advanceAfterShowing(), "GestorTutoriales.advance");
}

orb::Task GestorTutoriales::advanceAfterShowing() {
  co_await orb::WaitForSeconds{kShowSeconds};
  moveToNextTutoClose();
}
