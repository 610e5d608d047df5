#pragma once

#include <vector>

#include "flow/Tutorial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"

// Shows the picture tutorials of a level when its panel is first activated: each one after a
// short blank, with the popup sound, for three seconds (or until `moveToNextTutoClose()`), then
// the next; after the last one the manager's own object is deactivated. In game mode only the
// tutorials of the stored "nivel" show; otherwise all of them, in list order. Nothing is
// remembered: a new game scene starts again from the first tutorial of its level.
//
// Set `imageTuto` and `tutorials` before the object is first active.
class GestorTutoriales : public orb::Behaviour {
 public:
  using Tutorial = ::Tutorial;
  using Image_loc = Tutorial::Image_loc;

  static constexpr double kBlankSeconds = 0.5;
  static constexpr double kShowSeconds = 3;

  // The on-screen image that shows the tutorial picture.
  orb::Ref<orb::Image> imageTuto;
  // Every tutorial this manager knows, in display order.
  std::vector<Tutorial> tutorials;
  // True: only the tutorials of the current level; false: all of them.
  bool modeGame = true;
  // The current level, read from "nivel" at creation in game mode.
  int level = 1;
  // The tutorials picked at creation, in `tutorials` order.
  std::vector<Tutorial> tutorialsToShow;
  // The position in `tutorialsToShow` of the next tutorial to show.
  int index = 0;

  // Ends the tutorial on screen now: shows the next one after its blank, or closes the panel
  // after the last. For a control of the scene that skips ahead.
  void moveToNextTutoClose();
  // Shows the tutorial at `index` after its blank.
  void setImageIndex();

 protected:
  void awake() override;

 private:
  // Blank, popup sound, the picture at `index`, then the automatic advance.
  orb::Task waitToShow();
  orb::Task advanceAfterShowing();
  void startShowing();

  orb::CoroutineHandle showing_;
  orb::CoroutineHandle advance_;
};
