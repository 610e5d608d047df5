#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/LevelConfiguration.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

// The level-select map. At start it makes sure the stored stars array exists (36 zeros on the
// first visit, normalised once to 36 entries on a later one), scrolls the map to the newest
// unlocked level, and unlocks the buttons of levels 1 to "nivelTotal" with their star badges
// ("0" to "3"). A level button stores "nivel" and opens "Game".
//
// Only levels of the catalogue open: buttons past its last level stay locked, without a badge,
// whatever "nivelTotal" says, and the map never reads past the buttons or the stars array. A
// stored "nivelTotal" below 1 or a stars entry outside 0 to 3 is repaired in the store.
class MenuController : public orb::Behaviour {
 public:
  // The number of entries the stars array is created and normalised with.
  static constexpr std::size_t kStarsEntries = 36;

  // "nivelTotal" as read at start.
  int nivelTotal = 1;
  // Set in the scene: the level catalogue; buttons past its last level stay locked. Without one
  // the unlocked levels open as stored, and the game scene reports the missing catalogue.
  std::shared_ptr<const LevelConfiguration> Configuration;
  // Set in the scene: index i is the button of level i + 1, locked until start unlocks it.
  std::vector<orb::Ref<orb::Button>> buttons;
  // The stars array as read at start.
  std::vector<std::int32_t> arrayOfIntsRecibido;
  // Set in the scene: the scrolled content of the map, and the scroll view holding it.
  orb::Ref<orb::RectTransform> rtMapa;
  orb::Ref<orb::ScrollRect> scrollRect;

  // Level button: opens level `niv` (1-based) when it is unlocked and in the catalogue;
  // otherwise does nothing.
  void cargarNivel(int niv);
  // Back button: to the title screen.
  void goBack();
  // Scrolls the map vertically so that `target`, a widget inside it, sits where the map's
  // pivot is in the scroll view.
  void SnapTo(orb::RectTransform& target);

 protected:
  void start() override;
  // The device back key held down quits the game.
  void update() override;

 private:
  void readStars();
  // Stores the stars array and reads it back as it was stored.
  void storeStars(const std::vector<std::int32_t>& stars);
  void unlockButtons();
  // The number of levels in the catalogue; no limit without one.
  std::size_t shippedLevels() const;
  // The number of buttons that open a level: those up to "nivelTotal" that the catalogue has.
  std::size_t openButtons() const;
  std::size_t newestButton() const;
};
