/*
 * Each frame turns the animator's state and progress into one visibility value and drives both the
 * box scale and the window alpha from it, so the two stay in step.
 */
#include "ui/DialogMotion.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace {

// Fast at first, settling gently: how a window pops open.
float easeOut(float t) {
  const float rest = 1 - t;
  return 1 - rest * rest * rest;
}

}  // namespace

void DialogMotion::lateUpdate() {
  const orb::Animator* anim = animator.get();
  if (anim == nullptr) {
    return;
  }
  const orb::AnimatorStateInfo state = anim->currentState();
  // Clamped so that a state past its end holds its final pose.
  const auto t = static_cast<float>(std::clamp(state.normalizedTime, 0.0, 1.0));
  float shown = 1;
  if (state.isName(openingState)) {
    shown = easeOut(t);
  } else if (state.isName(closingState)) {
    shown = 1 - easeOut(t);
  }
  if (orb::RectTransform* scaled = box.get()) {
    // Halfway through opening, easeOut(0.5) is 0.875, so the scale is 0.85 + 0.15 * 0.875, about
    // 0.981.
    const float scale = kStartScale + (1 - kStartScale) * shown;
    scaled->transform().setLocalScale({scale, scale, 1});
  }
  if (orb::CanvasGroup* group = fade.get()) {
    group->alpha = shown;
  }
}
