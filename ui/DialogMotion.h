#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

// What a dialog's animator plays, made visible: while the opening state plays the box grows from
// kStartScale to full size and the window fades in; while the closing state plays it shrinks back
// and fades out; in any other state it stands at full size, opaque. Runs after the animator has
// stepped each frame, so the picture matches the state the dialog reads.
class DialogMotion : public orb::Behaviour {
 public:
  static constexpr float kStartScale = 0.85f;

  orb::Ref<orb::Animator> animator;
  orb::Ref<orb::RectTransform> box;
  // The window's fade; on the window's object.
  orb::Ref<orb::CanvasGroup> fade;
  std::string openingState;
  std::string closingState;

 protected:
  void lateUpdate() override;
};
