#pragma once

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/gles/RendererGles.h"
#include "platform/render/gles/SceneLighting.h"
#include "tests/platform/window/OffscreenWindow.h"

namespace orb::test {

// A pixel as read back, 0..255 a channel.
struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
  friend std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

// How `linear` shows on the screen.
inline Rgb encoded(Color linear) {
  const auto channel = [](float c) {
    return static_cast<int>(std::lround(scenelight::linearToSrgb(c) * 255));
  };
  return {channel(linear.r), channel(linear.g), channel(linear.b)};
}

// The largest difference between two pixels' channels.
inline int difference(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Close enough for colours that went through 8-bit pixels and the rasteriser's precision.
inline ::testing::AssertionResult looksLike(Rgb actual, Rgb expected, int tolerance = 3) {
  if (difference(actual, expected) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// RGBA pixels top row first, as the window reads them.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // The pixel at a point of the view given as GL's normalised device coordinates (x right, y up,
  // each in [-1, 1]).
  Rgb atView(float x, float y) const {
    const int px = std::clamp(static_cast<int>((x + 1) / 2 * width), 0, width - 1);
    const int py = std::clamp(static_cast<int>((1 - y) / 2 * height), 0, height - 1);
    return at(px, py);
  }
};

// What a frame draws, owning the meshes, materials and targets the frame points at.
class Scene {
 public:
  RenderFrame frame;

  MeshDraw& add(Mesh mesh, Color colour, Vec3 position, Vec3 scale = Vec3::one(),
                Quat rotation = Quat::identity(), std::string texture = {}) {
    meshes_.push_back(std::move(mesh));
    materials_.push_back({colour, std::move(texture), true});
    frame.meshes.push_back({&meshes_.back(), &materials_.back(), position, rotation, scale});
    return frame.meshes.back();
  }
  MeshDraw& add(PrimitiveShape shape, Color colour, Vec3 position, Vec3 scale = Vec3::one(),
                Quat rotation = Quat::identity(), std::string texture = {}) {
    return add(Mesh::primitive(shape), colour, position, scale, rotation, std::move(texture));
  }
  CameraView& camera(Vec3 position, Quat rotation = Quat::identity(),
                     std::optional<Color> clear = kClear) {
    CameraView view;
    view.position = position;
    view.rotation = rotation;
    view.clearColor = clear;
    frame.cameras.push_back(view);
    return frame.cameras.back();
  }
  // An orthographic camera `halfHeight` metres from the middle of its view to the top.
  CameraView& orthographic(Vec3 position, Quat rotation, float halfHeight,
                           std::optional<Color> clear = kClear) {
    CameraView& view = camera(position, rotation, clear);
    view.orthographic = true;
    view.orthographicSize = halfHeight;
    return view;
  }
  // The material of the mesh added last.
  Material& lastMaterial() { return materials_.back(); }
  const RenderTarget* target(std::string name, int width, int height) {
    targets_.push_back({std::move(name), width, height});
    return &targets_.back();
  }

  static constexpr Color kClear{0.05f, 0.05f, 0.3f, 1};
  static constexpr Color kRed{0.8f, 0.1f, 0.1f, 1};
  static constexpr Color kGreen{0.1f, 0.7f, 0.1f, 1};
  static constexpr Color kBlue{0.1f, 0.1f, 0.8f, 1};

 private:
  std::deque<Mesh> meshes_;
  std::deque<Material> materials_;
  std::deque<RenderTarget> targets_;
};

// The face of a box turned towards a camera looking along +z.
inline Rgb facingCamera(Color colour) {
  return encoded(scenelight::litColour(colour, {0, 0, -1}));
}

// A renderer on an offscreen window. Every test ends without an OpenGL error, in the log or
// still pending.
class RendererGlesTest : public ::testing::Test {
 protected:
  void open(int width, int height) {
    renderer_.reset();
    window_.reset();
    Log::clear();
    window_ = testing::openOffscreenWindow(width, height);
    ASSERT_NE(window_, nullptr);
    renderer_ = std::make_unique<RendererGles>([w = window_.get()] { return w->drawableSize(); });
    ASSERT_TRUE(renderer_->ready());
  }
  void SetUp() override { open(64, 64); }
  void TearDown() override {
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Log::count("OpenGL error"), 0u);
    renderer_.reset();
    window_.reset();
  }

  // Renders `frame` a few times, as frames come, and reads the screen.
  Picture draw(const RenderFrame& frame, int frames = 2) {
    for (int i = 0; i < frames; ++i) {
      renderer_->render(frame);
    }
    WindowPixels pixels = window_->readPixels();
    return {pixels.width, pixels.height, std::move(pixels.rgba)};
  }

  // Reads a texture through a framebuffer of its own, top row first like the screen.
  static Picture readTexture(GLuint texture, int width, int height) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    Picture picture{width, height, std::vector<std::uint8_t>(bottomUp.size())};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
      std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                  picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return picture;
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<RendererGles> renderer_;
};

}  // namespace orb::test
