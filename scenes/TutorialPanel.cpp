#include "scenes/TutorialPanel.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "flow/GestorTutoriales.h"
#include "game/LevelConfiguration.h"
#include "game/TypeGame.h"
#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"

namespace {

// Where a mechanic is introduced: a fixed level for what the mazes hold, or the first level
// with a goal for what the catalogue says.
struct Introduction {
  TypeTuto name;
  const char* picture;  // "Sprites/Tutorials/tuto_<picture>_<language>"
  int level;
  std::optional<TypeGame> goal;
};

// Level 1 is nothing but the way to the rabbit; level 4 first needs a shrink potion; level 5 is
// the first large maze, where the clue map pays; level 6 brings the Queen and her round to slip
// past.
constexpr std::array kIntroductions = {
    Introduction{TypeTuto::CONEJO, "conejo", 1, std::nullopt},
    Introduction{TypeTuto::CARTAS, "cartas", 0, TypeGame::CARDS},
    Introduction{TypeTuto::POCIONES, "pociones", 4, std::nullopt},
    Introduction{TypeTuto::MONEDAS, "monedas", 0, TypeGame::COINS},
    Introduction{TypeTuto::REINA, "reina", 6, std::nullopt},
    Introduction{TypeTuto::SIGILO, "sigilo", 6, std::nullopt},
    Introduction{TypeTuto::CONTRARRELOJ, "contrarreloj", 0, TypeGame::TIMEKEEPER},
    Introduction{TypeTuto::INCENTIVADO, "incentivado", 5, std::nullopt},
};

// Room for the tutorial pictures (16:9) at the width of a card.
constexpr float kPictureHeight = 480;
constexpr float kHintY = -256;

std::optional<int> firstLevelWith(TypeGame goal, const LevelConfiguration* catalogue) {
  if (catalogue == nullptr) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < catalogue->Levels.size(); ++i) {
    if (std::ranges::find(catalogue->Levels[i].types, goal) != catalogue->Levels[i].types.end()) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

std::optional<int> levelOf(const Introduction& introduction, const LevelConfiguration* catalogue) {
  if (introduction.goal) {
    return firstLevelWith(*introduction.goal, catalogue);
  }
  return introduction.level;
}

std::vector<Tutorial::Image_loc> pictures(const char* stem) {
  auto& resources = orb::Service<orb::Resources>::get();
  const std::string path = std::string("Sprites/Tutorials/tuto_") + stem;
  return {{orb::SystemLanguage::Spanish, resources.loadSprite(path + "_es")},
          {orb::SystemLanguage::English, resources.loadSprite(path + "_en")}};
}

// A light shade over the level; presses pass it, so that only the picture skips a tutorial.
void shade(orb::GameObject& panel) {
  scenekit::fill(&panel);
  auto* image = panel.getComponent<orb::Image>();
  image->setColor(scenekit::kShade.withAlpha(0.35f));
  image->raycastTarget = false;
}

// Under the picture, on a plate of its own so that it reads over any floor.
void tapHint(orb::GameObject& panel) {
  orb::GameObject* plate = scenekit::picture("TapHintPlate", &panel, "toast");
  scenekit::pin(plate, {0.5f, 0.5f}, {0, kHintY}, {400, 64});
  orb::Text* hint =
      scenekit::text("TapHint", plate, scenekit::words("Tap to continue", "Toca para seguir"));
  scenekit::style(hint, scenekit::kSmallFont + 4, scenekit::kCream);
}

}  // namespace

std::vector<Tutorial> levelTutorials(const LevelConfiguration* catalogue) {
  std::vector<Tutorial> tutorials;
  for (const Introduction& introduction : kIntroductions) {
    if (const std::optional<int> level = levelOf(introduction, catalogue)) {
      tutorials.push_back({*level, introduction.name, pictures(introduction.picture)});
    }
  }
  std::ranges::stable_sort(tutorials, {}, &Tutorial::LevelToAppear);
  return tutorials;
}

void buildTutorialPanel(orb::GameObject& panel, const LevelConfiguration* catalogue) {
  auto* manager = panel.addComponent<GestorTutoriales>();
  manager->tutorials = levelTutorials(catalogue);
  shade(panel);
  orb::GameObject* picture = scenekit::button(
      "ImageTuto", &panel, scenekit::call(*manager, &GestorTutoriales::moveToNextTutoClose));
  scenekit::card(picture, kPictureHeight, 30);
  manager->imageTuto = picture->getComponent<orb::Image>();
  manager->imageTuto->preserveAspect = true;
  tapHint(panel);
}
