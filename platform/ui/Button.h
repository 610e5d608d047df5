#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

namespace orb {

struct Sprite;

// A pressable widget. Its click runs the listeners in the order they were added; a listener that
// throws is logged and the others still run.
class Button : public Behaviour {
 public:
  using Listener = std::function<void()>;

  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }

  // A press by the player (or a test, or the autopilot). Ignored, returning false, while the
  // button is not interactable, disabled or on an inactive object.
  bool click();

  // How the button is drawn: pressed while a finger that went down on it is over it, disabled
  // while it is not interactable.
  enum class Look { Normal, Pressed, Disabled };
  Look look() const {
    return !interactable_ ? Look::Disabled : held_ ? Look::Pressed : Look::Normal;
  }

  // The picture its image shows while pressed instead of its own, darkened; none keeps the
  // image's own picture.
  const std::shared_ptr<const Sprite>& pressedSprite() const { return pressedSprite_; }
  void setPressedSprite(std::shared_ptr<const Sprite> sprite) {
    pressedSprite_ = std::move(sprite);
  }

 private:
  friend class EventSystem;
  bool held_ = false;

  std::vector<Listener> listeners_;
  std::shared_ptr<const Sprite> pressedSprite_;
  bool interactable_ = true;
};

}  // namespace orb
