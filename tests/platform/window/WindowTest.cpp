/*
 * Exercises the window layer on the offscreen driver: the context it opens, reading frames back,
 * following a resize, linking shader programs and saving PNG files. The tests that touch GL or a
 * program open a window first, since those calls need its current context. The PNG test works on
 * pixels in memory and needs no window.
 */
#include <GLES3/gl3.h>
#include <SDL.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/window/GlProgram.h"
#include "platform/window/PngFile.h"
#include "platform/window/WindowScreen.h"
#include "tests/platform/window/OffscreenWindow.h"

namespace orb {
namespace {

TEST(Window, OpensAGlesThreeContextOnTheOffscreenDriver) {
  auto window = testing::openOffscreenWindow(320, 200);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->videoDriver(), "offscreen");
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
  EXPECT_EQ(window->drawableSize(), (Vec2{320, 200}));
}

TEST(Window, ReadsTheFrameTopRowFirst) {
  auto window = testing::openOffscreenWindow(64, 32);
  ASSERT_NE(window, nullptr);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The top half red: GL's rows count from the bottom.
  glEnable(GL_SCISSOR_TEST);
  // The scissor limits glClear to GL rows 16 to 31, the upper half. Read back from the top these
  // are rows 0 to 15, so row 2 must be red and row 30 blue.
  glScissor(0, 16, 64, 16);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const WindowPixels pixels = window->readPixels();
  ASSERT_EQ(pixels.width, 64);
  ASSERT_EQ(pixels.height, 32);
  const auto at = [&](int x, int y) { return &pixels.rgba[(y * 64 + x) * 4]; };
  EXPECT_EQ(at(10, 2)[0], 255);
  EXPECT_EQ(at(10, 2)[2], 0);
  EXPECT_EQ(at(10, 30)[0], 0);
  EXPECT_EQ(at(10, 30)[2], 255);
}

TEST(Window, TheScreenFollowsAResize) {
  auto window = testing::openOffscreenWindow(320, 200);
  ASSERT_NE(window, nullptr);
  const WindowScreen screen(*window);
  SDL_SetWindowSize(window->sdlWindow(), 200, 400);
  // The screen was built before the resize and is const, so it has to ask the window for its size
  // rather than keep the one it started with.
  EXPECT_EQ(screen.size(), (Vec2{200, 400}));
  EXPECT_EQ(screen.orientation(), Orientation::Portrait);
  EXPECT_EQ(screen.safeArea(), (PixelRect{0, 0, 200, 400}));
}

TEST(GlProgram, LinksGlslEsThreeAndNamesTheStageThatFails) {
  auto window = testing::openOffscreenWindow(16, 16);
  ASSERT_NE(window, nullptr);
  constexpr const char* kVertex =
      "#version 300 es\nin vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
  constexpr const char* kFragment =
      "#version 300 es\nprecision mediump float;\nuniform vec4 tint;\nout vec4 colour;\n"
      "void main() { colour = tint; }\n";
  const GlProgram good("flat", kVertex, kFragment);
  EXPECT_TRUE(good.valid()) << good.error();
  // The shader has to use `tint` for this to hold: a linker may drop an unused uniform, which then
  // has no location and gives -1 like an unknown name.
  EXPECT_GE(good.uniform("tint"), 0);
  EXPECT_EQ(good.uniform("missing"), -1);

  const GlProgram bad("broken", kVertex, "#version 300 es\nvoid main() { nonsense; }\n");
  EXPECT_FALSE(bad.valid());
  // The vertex shader is the one that linked above, so the message must name the fragment stage,
  // after the program's own name.
  EXPECT_EQ(bad.error().rfind("broken: fragment shader: ", 0), 0u) << bad.error();
}

TEST(PngFile, WritesAPictureAndRefusesWhatItCannot) {
  const auto folder = std::filesystem::temp_directory_path() / "orb-png-test";
  std::filesystem::create_directories(folder);
  WindowPixels pixels{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
  std::string error;
  EXPECT_TRUE(writePng(folder / "two.png", pixels, error)) << error;
  // A PNG signature alone takes 8 bytes, so a larger file holds more than its header mark.
  EXPECT_GT(std::filesystem::file_size(folder / "two.png"), 8u);

  EXPECT_FALSE(writePng(folder / "none" / "two.png", pixels, error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos);
  // A 2 x 1 picture needs 2 * 1 * 4 = 8 bytes; with 7 left it must be refused. This comes last
  // because it spoils `pixels` for the cases above.
  pixels.rgba.pop_back();
  EXPECT_FALSE(writePng(folder / "short.png", pixels, error));
  EXPECT_NE(error.find("no picture"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orb
