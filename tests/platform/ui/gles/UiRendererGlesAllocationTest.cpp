/*
 * Checks that drawing an unchanged UI list again makes no allocation once its contents have been
 * seen. The list mixes plain quads, sprites with and without a radial fill, and wrapping texts in
 * three scripts, so the counted draw covers all of these. Two uncounted draws must come first,
 * since whatever is loaded or grown on first use may allocate then.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/gles/UiRendererGles.h"
#include "tests/platform/window/OffscreenWindow.h"
#include "tests/support/AllocationCount.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

TEST(UiRendererGlesAllocationTest, AWarmFrameAllocatesNothing) {
  auto window = testing::openOffscreenWindow(320, 240);
  ASSERT_NE(window, nullptr);
  const fs::path folder =
      fs::temp_directory_path() / ("orb-ui-gles-allocation-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path png = folder / "dot.png";
  const std::vector<unsigned char> white(4 * 4 * 4, 255);
  ASSERT_NE(stbi_write_png(png.c_str(), 4, 4, 4, white.data(), 16), 0);
  UiRendererGles renderer([&] { return window->drawableSize(); },
                          [](std::string_view) { return 0u; }, fs::path(ORB_ASSETS_DIR) / "Fonts");

  UiDrawList list;
  const PixelRect screen{0, 0, 320, 240};
  for (int i = 0; i < 20; ++i) {
    UiQuad& plain = list.addQuad();
    plain.rect = {static_cast<float>(i * 10), 0, 8, 8};
    plain.clip = screen;
    UiQuad& sprite = list.addQuad();
    sprite.kind = UiQuadKind::Sprite;
    sprite.path = png.string();
    sprite.rect = {static_cast<float>(i * 10), 20, 8, 8};
    // This clip ends at x = 160, so the sprites from i = 16 on (x = 160 to 190) lie wholly outside
    // it and the counted frame includes quads with nothing to show.
    sprite.clip = {0, 0, 160, 240};
    sprite.fill = i % 2 == 0 ? FillMethod::Radial360 : FillMethod::None;
    sprite.fillAmount = 0.6f;
    UiText& text = list.addText();
    text.text = "Привет, 中文 and a line long enough to wrap " + std::to_string(i);
    text.size = 14;
    text.rect = {0, static_cast<float>(40 + i * 8), 120, 30};
    text.clip = screen;
  }
  renderer.draw(list);
  renderer.draw(list);

  EXPECT_EQ(test::allocationsOf([&] { renderer.draw(list); }), 0);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace orb
