/*
 * Both showToast forms end in one coroutine that sets the text, activates the box, fades in,
 * holds, fades out and hides the box. Calls do not wait for or stop an earlier toast, so
 * overlapping ones write to the same text, image and box.
 */
#include "ui/toastDialogMessage.h"

#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "ui/ToastSteps.h"

namespace {
constexpr int kStandardHoldSeconds = 2;
constexpr float kFadeSeconds = 0.5f;
}  // namespace

void toastDialogMessage::showToast(const std::string& s) {
  showToast(s, kStandardHoldSeconds);
}

void toastDialogMessage::showToast(const std::string& text, int duration) {
  startCoroutine(showToastCOR(text, duration), "toast");
}

// `text` is a copy because the coroutine keeps running after the caller's string may be gone.
orb::Task toastDialogMessage::showToastCOR(std::string text, int duration) {
  const orb::Color restored = orb::Color::white();
  txt->setText(std::move(text));
  dialog->setActive(true);
  co_await fadeInAndOut(image, txt, true, kFadeSeconds);
  co_await holdToast(duration);
  co_await fadeInAndOut(image, txt, false, kFadeSeconds);
  dialog->setActive(false);
  // Done after the box is hidden, so the opaque text does not flash.
  txt->setColor(restored);
}

orb::Task toastDialogMessage::fadeInAndOut(orb::Ref<orb::Image> targetImage,
                                           orb::Ref<orb::Text> targetText, bool fadeIn,
                                           float duration) {
  const orb::Color base = orb::Color::white();
  double counter = 0;
  while (counter < duration) {
    // Counting before colouring lets the last pass reach the end value: with 0.125 s frames a 0.5
    // s fade-in shows 0.25, 0.5, 0.75 and 1.
    counter += orb::Time::deltaTime();
    const orb::Color faded = base.withAlpha(toastFadeAlpha(fadeIn, counter, duration));
    targetText->setColor(faded);
    targetImage->setColor(faded);
    co_await orb::NextFrame{};
  }
}
