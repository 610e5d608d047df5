/*
 * Chooses between two picture tables by clock mode and looks up the device language in the chosen
 * one, falling back to English. The result goes to the image component on the same object; without
 * that component an error is logged and nothing changes.
 */
#include "game/TimerImageManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"

namespace {

const Image_loc* firstOf(const std::vector<Image_loc>& table, orb::SystemLanguage language) {
  const auto found = std::find_if(table.begin(), table.end(), [language](const Image_loc& entry) {
    return entry.language == language;
  });
  return found == table.end() ? nullptr : &*found;
}

std::shared_ptr<const orb::Sprite> pictureFor(const std::vector<Image_loc>& table,
                                              orb::SystemLanguage language) {
  const Image_loc* entry = firstOf(table, language);
  // An entry without a picture counts as a missing language. Just the first entry of a language is
  // looked at, so a later duplicate never fills in for it.
  if (entry == nullptr || entry->image == nullptr) {
    entry = firstOf(table, orb::SystemLanguage::English);
  }
  return entry != nullptr ? entry->image : nullptr;
}

}  // namespace

void TimerImageManager::setImageType(bool timeKeeper) {
  auto* badge = getComponent<orb::Image>();
  if (badge == nullptr) {
    orb::Log::error("TimerImageManager: '" + gameObject().name() + "' has no image for the badge");
    return;
  }
  const std::vector<Image_loc>& table = timeKeeper ? timeKeeperImgBase : normalClockImgBase;
  badge->setSprite(pictureFor(table, orb::Service<orb::Device>::get().systemLanguage()));
}
