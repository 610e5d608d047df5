/*
 * Pressing a star stores the rating in the preferences, and sending reads it back from there, so
 * the stored value rather than the lit stars words the thanks. Sending also records that the
 * player has rated, opens the store page and starts the coroutine that thanks and then closes.
 */
#include "ui/RateUs.h"

#include "platform/core/Service.h"
#include "platform/core/Waits.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "shell/LanguageRules.h"
#include "ui/RatingKeys.h"

namespace {

// Equals the toast's nominal run: 0.5 s fade in, 2 s hold, 0.5 s fade out.
constexpr double kThanksSeconds = 3;

orb::Prefs& prefs() {
  return orb::Service<orb::Prefs>::get();
}

void store(const char* key, int value) {
  prefs().setInt(key, value);
  prefs().save();
}

}  // namespace

void RateUs::awake() {
  showStars(0);
  mainMessageCanvas->setActive(true);
  const LanguageText chosen = texts();
  title->setText(chosen.Tittle);
  description->setText(chosen.Description);
  btn_send_text->setText(chosen.Send);
  btn_cancel->setText(chosen.Cancel);
}

void RateUs::StarPressed(int num) {
  showStars(num);
  btn_send->setActive(true);
  store(RatingKeys::kRateToSend, num);
}

void RateUs::SendRate() {
  store(RatingKeys::kIsRated, 1);
  orb::Service<orb::Device>::get().openUrl(urlAndroid);
  startCoroutine(closeRateUsEnumerator(), "RateUs.closeRateUsEnumerator");
}

orb::Task RateUs::closeRateUsEnumerator() {
  mainMessageCanvas->setActive(false);
  // With nothing stored the rating reads as 1. The temporary from texts() lives until this
  // statement ends, long enough for the message reference.
  thanks->showToast(texts().messageFor(prefs().getInt(RatingKeys::kRateToSend, 1)));
  co_await orb::WaitForSeconds{kThanksSeconds};
  // Back to the default, so the next rating starts from 1 and not from this one.
  store(RatingKeys::kRateToSend, 1);
  CloseRateUs();
  // Undoes the hiding above, so the body is there when the panel is next switched on.
  mainMessageCanvas->setActive(true);
}

void RateUs::CloseRateUs() {
  btn_send->setActive(true);
  showStars(0);
  gameObject().setActive(false);
}

LanguageText RateUs::texts() const {
  const LanguageText* chosen = LanguageRules::pickOrFirst(languagesTexts, &LanguageText::Lang);
  return chosen != nullptr ? *chosen : LanguageText::english();
}

void RateUs::showStars(int full) {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // A rating of 3 lights indexes 0, 1 and 2; 0 lights none.
    const bool lit = static_cast<int>(i) < full;
    stars[i]->getComponent<orb::Image>()->setSprite(lit ? estrellaCon : estrellaSin);
  }
}
