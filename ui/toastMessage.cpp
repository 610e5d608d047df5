/*
 * Runs a toast on a lone text component: one coroutine enables it, fades it in, holds, fades it
 * out and disables it. Overlapping toasts share that component, since starting one leaves earlier
 * ones running.
 */
#include "ui/toastMessage.h"

#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "ui/ToastSteps.h"

namespace {
constexpr int kStandardHoldSeconds = 2;
constexpr float kFadeSeconds = 0.5f;
}  // namespace

void toastMessage::showToast(const std::string& s) {
  showToast(s, kStandardHoldSeconds);
}

void toastMessage::showToast(const std::string& text, int duration) {
  startCoroutine(showToastCOR(text, duration), "toast");
}

// Owns its copy of `text`, which must last across the waits.
orb::Task toastMessage::showToastCOR(std::string text, int duration) {
  const orb::Color restored = orb::Color::white();
  txt->setText(std::move(text));
  txt->setEnabled(true);
  co_await fadeInAndOut(txt, true, kFadeSeconds);
  co_await holdToast(duration);
  co_await fadeInAndOut(txt, false, kFadeSeconds);
  txt->setEnabled(false);
  // The fades leave the text black and transparent; the colour is reset once it is disabled, so
  // the change is not seen.
  txt->setColor(restored);
}

orb::Task toastMessage::fadeInAndOut(orb::Ref<orb::Text> targetText, bool fadeIn, float duration) {
  const orb::Color base = orb::Color::black();
  double counter = 0;
  while (counter < duration) {
    // With 0.2 s frames a 0.5 s fade-in shows 0.4, 0.8 and then 1, the third step being capped.
    counter += orb::Time::deltaTime();
    targetText->setColor(base.withAlpha(toastFadeAlpha(fadeIn, counter, duration)));
    co_await orb::NextFrame{};
  }
}
