/*
 * Opens an SDL window with a GLES context, presents its frames and reads them back. `open`
 * acquires the video subsystem, window and context in that order, undoing the earlier steps if one
 * fails, and the destructor releases them in reverse. The constructor decides whether the swap
 * itself waits for the display; if not, `present` sleeps through `pace`.
 */
#include "platform/window/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace orb {
namespace {

// A variable that is set but empty counts as unset.
bool envSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// SDL reads these attributes when it creates the window and context, so they must be set before
// both.
void requestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::string sdlError(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

bool displayAvailable() {
  return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("SDL_VIDEODRIVER");
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = sdlError("no video");
    return nullptr;
  }
  requestContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (window == nullptr) {
    error = sdlError("no window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    // The message is taken before the cleanup calls, which could replace SDL's last error.
    error = sdlError("no OpenGL ES 3.0 context");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, context, options));
}

// `swapWaits_` is true only if vsync was asked for and SDL accepted the interval; a refusal leaves
// the timing to `pace`.
Window::Window(SDL_Window* window, void* context, const WindowOptions& options)
    : window_(window),
      context_(context),
      swapWaits_(options.vsync && SDL_GL_SetSwapInterval(1) == 0),
      frameSeconds_(1.0 / options.framesPerSecond) {
  if (!options.vsync) {
    SDL_GL_SetSwapInterval(0);
  }
  // Nobody watches the offscreen driver: its frames run as fast as they are made.
  paced_ = videoDriver() != "offscreen";
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::drawableSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  // Never below 1 each way, so callers can divide by the size.
  return {static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1)};
}

void Window::present() {
  SDL_GL_SwapWindow(window_);
  if (paced_ && !swapWaits_) {
    pace();
  }
}

// Sleeps for what is left of the frame. With a counter of 1,000,000 ticks a second and 60 frames,
// a frame is 16,666 ticks; if 10,000 have passed, it waits 6,666, about 6.7 ms.
void Window::pace() {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const auto frameTicks =
      static_cast<std::uint64_t>(frameSeconds_ * static_cast<double>(frequency));
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // Zero means nothing was presented yet, so the first frame does not wait.
  if (lastPresent_ != 0 && now - lastPresent_ < frameTicks) {
    const double wait =
        static_cast<double>(frameTicks - (now - lastPresent_)) / static_cast<double>(frequency);
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  // Read again after the sleep, so the next frame is measured from its end.
  lastPresent_ = SDL_GetPerformanceCounter();
}

WindowPixels Window::readPixels() const {
  const Vec2 size = drawableSize();
  WindowPixels pixels;
  pixels.width = static_cast<int>(size.x);
  pixels.height = static_cast<int>(size.y);
  const auto rowBytes = static_cast<std::size_t>(pixels.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(pixels.height));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows are packed without padding, as `rowBytes` assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  pixels.rgba.resize(bottomUp.size());
  // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, row 0
  // comes from row 2.
  for (int row = 0; row < pixels.height; ++row) {
    std::memcpy(pixels.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                bottomUp.data() + static_cast<std::size_t>(pixels.height - 1 - row) * rowBytes,
                rowBytes);
  }
  return pixels;
}

std::string Window::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

}  // namespace orb
