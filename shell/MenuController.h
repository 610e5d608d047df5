#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
// After the last level is won "nivelTotal" names a level without a button: the map then shows
// the last button and unlocks every one, and never reads past the buttons or the stars array.
class MenuController : public orb::Behaviour {
 public:
  // The number of entries the stars array is created and normalised with.
  static constexpr std::size_t kStarsEntries = 36;

  // "nivelTotal" as read at start.
  int nivelTotal = 1;
  // Set in the scene: index i is the button of level i + 1, locked until start unlocks it.
  std::vector<orb::Ref<orb::Button>> buttons;
  // The stars array as read at start.
  std::vector<std::int32_t> arrayOfIntsRecibido;
  // Set in the scene: the scrolled content of the map, and the scroll view holding it.
  orb::Ref<orb::RectTransform> rtMapa;
  orb::Ref<orb::ScrollRect> scrollRect;

  // Level button: opens level `niv` (1-based) when it is unlocked; otherwise does nothing.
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
  std::size_t newestButton() const;
};
