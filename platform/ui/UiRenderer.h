#pragma once

#include "platform/ui/UiDrawList.h"

namespace orb {

// UI drawing, reached as `Service<UiRenderer>`: draws a frame's UI draw list over the 3D view,
// each command over the ones before it, nothing of a command outside its clip rectangle. The
// render stage calls it once per frame, after the cameras have drawn. Main thread only.
class UiRenderer {
 public:
  virtual ~UiRenderer() = default;
  // `list` is read during the call only.
  virtual void draw(const UiDrawList& list) = 0;
};

}  // namespace orb
