#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Window;

namespace orb {

// How the game's window starts.
struct WindowOptions {
  std::string title = "Orbwright";
  // The start size in screen coordinates [Limit: >= 1 each way]; the player may resize it.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Waits for the display's refresh when presenting. Without vsync (or where the driver ignores
  // it) `present` paces frames to `framesPerSecond` itself.
  bool vsync = true;
  int framesPerSecond = 60;
};

// The pixels of the drawable, top row first, 4 bytes a pixel (RGBA).
struct WindowPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// An SDL2 window holding an OpenGL ES 3.0 context with a 24-bit depth buffer, current on the
// thread that opened it. With SDL's "offscreen" video driver it needs no display at all (EGL).
// SDL's video subsystem is started by `open` and stopped by the destructor. Main thread only.
class Window {
 public:
  // The window, or null with `error` saying why (no display, no GLES 3 context).
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The size of the drawable in pixels, read from SDL each call, so it follows resizes.
  Vec2 drawableSize() const;
  // Shows the frame just drawn, then waits out the rest of the frame's time when the swap does not
  // wait for the display. The offscreen driver is never paced: nobody watches it.
  void present();
  // Reads the frame just drawn (before `present`) from the screen's framebuffer.
  WindowPixels readPixels() const;
  // The name of SDL's video driver ("x11", "wayland", "offscreen").
  std::string videoDriver() const;
  // Nobody sees it: SDL's offscreen driver.
  bool offscreen() const { return !paced_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window(SDL_Window* window, void* context, const WindowOptions& options);
  void pace();

  SDL_Window* window_;
  void* context_;
  bool swapWaits_;
  bool paced_ = true;
  double frameSeconds_;
  std::uint64_t lastPresent_ = 0;
};

// A display exists for SDL to open a window on: DISPLAY or WAYLAND_DISPLAY is set, or SDL's video
// driver is named by SDL_VIDEODRIVER (the offscreen driver needs none).
bool displayAvailable();

}  // namespace orb
