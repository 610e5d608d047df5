#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A text on a small box, the two fading in white together, staying a moment and fading out, with
// no user action. Each toast runs as its own timed step on this component (which must not sit
// inside `dialog`, whose deactivation would stop it); a newer toast replaces the text at once, and
// the end of any toast hides the box.
class toastDialogMessage : public orb::Behaviour {
 public:
  // The box; inactive while no toast runs.
  orb::Ref<orb::GameObject> dialog;
  // The message inside the box.
  orb::Ref<orb::Text> txt;
  // The box's background, faded together with the text.
  orb::Ref<orb::Image> image;

  // Shows `s` for the standard hold of 2 seconds (about 3 seconds with the fades).
  void showToast(const std::string& s);
  // Shows `text` for a hold of `duration` seconds.
  void showToast(const std::string& text, int duration);

  // The whole toast: fade in for 0.5 s, hold `duration` seconds, fade out for 0.5 s, then hide
  // the box and make the text opaque white again.
  orb::Task showToastCOR(std::string text, int duration);
  // One fade of `targetImage` and `targetText` from transparent to opaque white (`fadeIn`) or
  // back, over `duration` seconds of scaled time. [Limit: duration > 0]
  orb::Task fadeInAndOut(orb::Ref<orb::Image> targetImage, orb::Ref<orb::Text> targetText,
                         bool fadeIn, float duration);
};
