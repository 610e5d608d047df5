/*
 * Builds the parts of the application that need a real window and passes them to the services. The
 * order is open, fill, attach, then present for each frame: fill gives away ownership of the mixer
 * and the web view but keeps plain pointers, which attach and present use later. Either pointer
 * stays null when its part could not start, and the later steps then skip it.
 */
#include "app/WindowFrontEnd.h"

#include <SDL.h>

#include "platform/audio/sdl/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/input/sdl/InputSdl.h"
#include "platform/render/gles/RendererGles.h"
#include "platform/sdk/webkit/WebViewWebKit.h"
#include "platform/ui/gles/UiRendererGles.h"
#include "platform/window/PngFile.h"
#include "platform/window/WindowScreen.h"

namespace {

orb::DesktopRect desktopFrame(const orb::Window& window) {
  orb::DesktopRect frame;
  SDL_GetWindowPosition(window.sdlWindow(), &frame.x, &frame.y);
  // Position and size are in SDL's window coordinates, which can differ from drawable pixels on a
  // high-density display.
  SDL_GetWindowSize(window.sdlWindow(), &frame.width, &frame.height);
  return frame;
}

// WebKitGTK pages over a window someone sees; null (the services then use the stand-in, which
// draws nothing) on the offscreen driver or when WebKitGTK cannot start.
std::unique_ptr<orb::WebViewWebKit> openWebView(const orb::Window& window) {
  if (window.offscreen()) {
    orb::Log::info("web view: the window is offscreen: pages are served by the stand-in, undrawn");
    return nullptr;
  }
  std::string error;
  // The callback holds the window by reference and asks for its frame at each call, so a moved or
  // resized window is followed; the window must outlive the web view.
  auto webView = orb::WebViewWebKit::start([&window] { return desktopFrame(window); }, error);
  if (!webView) {
    orb::Log::warning("web view: WebKitGTK cannot start (" + error +
                      "): pages are served by the stand-in, undrawn");
  }
  return webView;
}

}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const CommandLine& line, std::string& error) {
  orb::WindowOptions options;
  options.width = line.windowWidth;
  options.height = line.windowHeight;
  options.fullscreen = line.fullscreen;
  // Taken before the window is created, so the time logged by the first present includes that
  // creation.
  const auto opening = std::chrono::steady_clock::now();
  std::unique_ptr<orb::Window> window = orb::Window::open(options, error);
  if (!window) {
    return nullptr;
  }
  return std::unique_ptr<WindowFrontEnd>(new WindowFrontEnd(std::move(window), opening));
}

WindowFrontEnd::WindowFrontEnd(std::unique_ptr<orb::Window> window,
                               std::chrono::steady_clock::time_point opened)
    : window_(std::move(window)), opened_(opened), input_(std::make_unique<orb::InputSdl>()) {}

WindowFrontEnd::~WindowFrontEnd() {
  // SDL would otherwise keep calling the watch with a pointer to a destroyed object. When attach
  // added no watch, this finds nothing to remove.
  SDL_DelEventWatch(&WindowFrontEnd::watchInspectorKey, this);
}

int WindowFrontEnd::watchInspectorKey(void* frontEnd, SDL_Event* event) {
  auto* self = static_cast<WindowFrontEnd*>(frontEnd);
  // Holding the key sends repeated key-down events; counting only the first makes one press toggle
  // the inspector once.
  if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F9 && event->key.repeat == 0) {
    if (AdInspector* inspector = self->inspector_.get()) {
      inspector->toggle();
    }
  }
  // SDL ignores the result of an event watch, so the event still reaches the queue.
  return 0;
}

void WindowFrontEnd::fill(orb::HostBackends& backends) {
  const orb::Window& window = *window_;
  auto screenSize = [&window] { return window.drawableSize(); };
  auto renderer = std::make_unique<orb::RendererGles>(screenSize);
  // Taken before the move below: the renderer stays at the same heap address, so the UI renderer's
  // texture lookup can go on using it while the backends own it.
  const orb::RendererGles& pictures = *renderer;
  backends.renderer = std::move(renderer);
  backends.uiRenderer = std::make_unique<orb::UiRendererGles>(
      screenSize, [&pictures](std::string_view name) { return pictures.pictureTexture(name); });
  backends.screen = std::make_unique<orb::WindowScreen>(window);
  if (std::unique_ptr<orb::WebViewWebKit> webView = openWebView(window)) {
    webView_ = webView.get();
    backends.webView = std::move(webView);
  }
  if (std::unique_ptr<orb::AudioMixer> mixer = orb::AudioMixer::open()) {
    mixer_ = mixer.get();
    backends.audio = std::move(mixer);
  }
}

void WindowFrontEnd::attach(orb::HostServices& services, orb::Host& host) {
  services.input().addSource(*input_);
  if (orb::AudioMixer* mixer = mixer_) {
    // Captures the mixer itself rather than this object, so the callback relies only on the mixer
    // staying alive.
    host.onBackground([mixer](bool background) { mixer->pauseAll(background); });
  }
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  if (settings != nullptr && AdInspector::enabledBy(*settings)) {
    inspector_ = AdInspector::create();
    SDL_AddEventWatch(&WindowFrontEnd::watchInspectorKey, this);
  }
}

void WindowFrontEnd::present() {
  if (webView_ != nullptr) {
    webView_->pump();
  }
  window_->present();
  if (!shown_) {
    shown_ = true;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - opened_);
    orb::Log::info("window: first frame shown " + std::to_string(ms.count()) +
                   " ms after the window began to open (" + window_->videoDriver() + ")");
  }
}

bool WindowFrontEnd::writeScreenshot(const std::filesystem::path& file, std::string& error) const {
  return orb::writePng(file, window_->readPixels(), error);
}
