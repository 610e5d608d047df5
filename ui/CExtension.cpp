/*
 * Writes a label through its object, so callers can pass a window's unset labels.
 */
#include "ui/CExtension.h"

#include <utility>

#include "platform/ui/Text.h"

void CExtension::SetText(orb::GameObject* obj, std::string value) {
  if (obj == nullptr) {
    return;
  }
  if (auto* label = obj->getComponent<orb::Text>()) {
    label->setText(std::move(value));
  }
}
