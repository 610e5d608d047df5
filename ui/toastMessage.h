#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Text.h"

// A bare text that fades in black, stays a moment and fades out, with no user action. Each toast
// runs as its own timed step on this component; a newer toast replaces the text at once, and the
// end of any toast hides the text.
class toastMessage : public orb::Behaviour {
 public:
  // The message; switched off while no toast runs.
  orb::Ref<orb::Text> txt;

  // Shows `s` for the standard hold of 2 seconds (about 3 seconds with the fades).
  void showToast(const std::string& s);
  // Shows `text` for a hold of `duration` seconds.
  void showToast(const std::string& text, int duration);

  // The whole toast: fade in for 0.5 s, hold `duration` seconds, fade out for 0.5 s, then hide
  // the text and make it opaque white again.
  orb::Task showToastCOR(std::string text, int duration);
  // One fade of `targetText` from transparent to opaque black (`fadeIn`) or back, over
  // `duration` seconds of scaled time. [Limit: duration > 0]
  orb::Task fadeInAndOut(orb::Ref<orb::Text> targetText, bool fadeIn, float duration);
};
