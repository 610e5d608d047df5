/*
 * Steps through the frames of the current language: `start` shows the first one, and `update`
 * gathers frame time until the next is due.
 */
#include "shell/AnimateLocalizableImage.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "shell/LanguageRules.h"

const AnimateLocalizableImage::Frames& AnimateLocalizableImage::frames() const {
  return LanguageRules::spanishOrEnglish(EsSprites, EnSprites);
}

void AnimateLocalizableImage::start() {
  image = getComponent<orb::Image>();
  if (frames().empty()) {
    orb::Log::warning("AnimateLocalizableImage on '" + gameObject().name() +
                      "': no frames for the device language");
    return;
  }
  image->setSprite(frames().front());
}

void AnimateLocalizableImage::update() {
  timer += static_cast<float>(orb::Time::deltaTime());
  const Frames& shown = frames();
  // With `duration` 1 and four frames, a frame is due after 0.25 s. The empty test also protects
  // the remainder below from a zero divisor.
  if (shown.empty() || timer < duration / static_cast<float>(shown.size())) {
    return;
  }
  timer = 0;
  // The two sequences may differ in length; a language change must not read past the end.
  const std::size_t frame = static_cast<std::size_t>(index) % shown.size();
  image->setSprite(shown[frame]);
  // Index 5 on a four-frame sequence shows frame 1 and stores 2.
  index = static_cast<int>((frame + 1) % shown.size());
}
