#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "platform/ui/UiRaycaster.h"
#include "tests/platform/ui/UiTestKit.h"
#include "tests/support/TestHost.h"

// Counts the allocations of this program while `counting` is set; this file is a program of its
// own so that no other test pays for the counting.
namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) {
    ++allocations;
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace orb::test {
namespace {

int allocationsOf(auto&& run) {
  allocations = 0;
  counting = true;
  run();
  counting = false;
  return allocations;
}

TEST(UiDrawListAllocationTest, AWarmBuildAndRaycastAllocateNothing) {
  TestHost host;
  for (int c = 0; c < 3; ++c) {
    GameObject* canvas = GameObject::create("Canvas" + std::to_string(c));
    canvas->addComponent<Canvas>()->sortingOrder = 2 - c;
    RectTransform* view = box("ScrollView", canvas, {0, 0, 500, 500});
    auto* scroll = view->gameObject().addComponent<ScrollRect>();
    scroll->viewport = box("Viewport", &view->gameObject(), {0, 0, 500, 500});
    for (int i = 0; i < 20; ++i) {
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
  builder.build();
  raycaster.raycast(pointerAt(50, 50));

  EXPECT_EQ(allocationsOf([&] { builder.build(); }), 0);
  EXPECT_EQ(builder.list().texts().size(), 60u);
  EXPECT_EQ(allocationsOf([&] { raycaster.raycast(pointerAt(50, 50)); }), 0);
}

}  // namespace
}  // namespace orb::test
