/*
 * Answers which language the device uses and which hint row goes with it, asking the device
 * service on each call and keeping nothing.
 */
#include "shell/LanguageRules.h"

#include "platform/core/Service.h"
#include "platform/device/Device.h"

namespace LanguageRules {

orb::SystemLanguage deviceLanguage() {
  return orb::Service<orb::Device>::get().systemLanguage();
}

bool isSpanish() {
  return deviceLanguage() == orb::SystemLanguage::Spanish;
}

HintRow hintRow(orb::SystemLanguage language) {
  switch (language) {
    case orb::SystemLanguage::Spanish:
      return HintRow::Spanish;
    case orb::SystemLanguage::Turkish:
      return HintRow::Turkish;
    case orb::SystemLanguage::Russian:
      return HintRow::Russian;
    case orb::SystemLanguage::Polish:
      return HintRow::Polish;
    // Languages without a row, such as French, end here, so a valid row is returned for any input.
    default:
      return HintRow::English;
  }
}

HintRow hintRow() {
  return hintRow(deviceLanguage());
}

}  // namespace LanguageRules
