/*
 * Builds three canvases of 20 labelled cells and checks that, once one build and one raycast have
 * grown the reused buffers, repeating them makes no heap allocation.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "platform/ui/UiRaycaster.h"
#include "tests/platform/ui/UiTestKit.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

TEST(UiDrawListAllocationTest, AWarmBuildAndRaycastAllocateNothing) {
  TestHost host;
  for (int c = 0; c < 3; ++c) {
    GameObject* canvas = GameObject::create("Canvas" + std::to_string(c));
    // Orders 2, 1, 0 run against creation, so the canvases really need sorting.
    canvas->addComponent<Canvas>()->sortingOrder = 2 - c;
    RectTransform* view = box("ScrollView", canvas, {0, 0, 500, 500});
    auto* scroll = view->gameObject().addComponent<ScrollRect>();
    scroll->viewport = box("Viewport", &view->gameObject(), {0, 0, 500, 500});
    for (int i = 0; i < 20; ++i) {
      // The last cell ends at 19 * 20 + 15 = 395, inside the 500-pixel viewport, so no label is
      // clipped away and 60 texts are expected.
      GameObject* cell =
          &box("Cell", &scroll->viewport->gameObject(), {0, 20.0f * i, 100, 15})->gameObject();
      cell->addComponent<Image>();
      box("Label", cell, {0, 0, 100, 15})
          ->gameObject()
          .addComponent<Text>()
          ->setText("A label long enough to live outside the string's own buffer " +
                    std::to_string(i));
    }
  }
  UiDrawListBuilder builder;
  UiRaycaster raycaster;
  // This unmeasured pass has to come first, since it is what fills the buffers.
  builder.build();
  raycaster.raycast(pointerAt(50, 50));

  EXPECT_EQ(allocationsOf([&] { builder.build(); }), 0);
  EXPECT_EQ(builder.list().texts().size(), 60u);
  EXPECT_EQ(allocationsOf([&] { raycaster.raycast(pointerAt(50, 50)); }), 0);
}

}  // namespace
}  // namespace orb::test
