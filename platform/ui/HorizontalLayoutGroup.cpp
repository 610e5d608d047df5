/*
 * Walks the children with a running left edge, skipping inactive ones and those without a
 * rectangle.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace orb {

void HorizontalLayoutGroup::layout() {
  float x = paddingLeft;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    auto* rect = go.getComponent<RectTransform>();
    if (!go.activeSelf() || rect == nullptr) {
      continue;
    }
    // The pivot sets the offset: with padding 10, spacing 5, widths 100 and centre pivots, the
    // positions are 60 and 165.
    rect->anchoredPosition.x = x + rect->sizeDelta.x * rect->pivot.x;
    x += rect->sizeDelta.x + spacing;
  }
}

}  // namespace orb
