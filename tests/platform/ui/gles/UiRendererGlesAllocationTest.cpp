#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/ui/gles/UiRendererGles.h"
#include "tests/platform/window/OffscreenWindow.h"

// Counts this program's allocations while `counting` is set; a program of its own so that no
// other test pays for the counting.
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

  allocations = 0;
  counting = true;
  renderer.draw(list);
  counting = false;
  EXPECT_EQ(allocations, 0);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace orb
