#pragma once

#include <string>

#include "platform/core/GameObject.h"

// Writes into a window's labels.
class CExtension {
 public:
  // Sets the text of `obj`'s text component; an empty object or one without a text is left as
  // it is.
  static void SetText(orb::GameObject* obj, std::string value);
};
