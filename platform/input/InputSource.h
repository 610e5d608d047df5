#pragma once

namespace orb {

class Input;

// Something that feeds input events: a platform backend or a script. `Input::beginFrame` asks
// each attached source once per frame, before it applies the queued events.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Queues on `input` the events that happened since the last frame: keys, pointers and the
  // gamepad stick (`Input::queueStickMoved`), and the system's requests — quit
  // (`Input::queueQuitRequest`) and focus lost or regained
  // (`Input::queueFocusLost`, `Input::queueFocusGained`).
  virtual void feed(Input& input) = 0;
};

}  // namespace orb
