#include "app/WindowFrontEnd.h"

#include "platform/audio/sdl/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/input/sdl/InputSdl.h"
#include "platform/render/gles/RendererGles.h"
#include "platform/ui/gles/UiRendererGles.h"
#include "platform/window/PngFile.h"
#include "platform/window/WindowScreen.h"

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const CommandLine& line, std::string& error) {
  orb::WindowOptions options;
  options.width = line.windowWidth;
  options.height = line.windowHeight;
  options.fullscreen = line.fullscreen;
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

WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::fill(orb::HostBackends& backends) {
  const orb::Window& window = *window_;
  auto screenSize = [&window] { return window.drawableSize(); };
  auto renderer = std::make_unique<orb::RendererGles>(screenSize);
  const orb::RendererGles& pictures = *renderer;
  backends.renderer = std::move(renderer);
  backends.uiRenderer = std::make_unique<orb::UiRendererGles>(
      screenSize, [&pictures](std::string_view name) { return pictures.pictureTexture(name); });
  backends.screen = std::make_unique<orb::WindowScreen>(window);
  if (std::unique_ptr<orb::AudioMixer> mixer = orb::AudioMixer::open()) {
    mixer_ = mixer.get();
    backends.audio = std::move(mixer);
  }
}

void WindowFrontEnd::attach(orb::HostServices& services, orb::Host& host) {
  services.input().addSource(*input_);
  if (orb::AudioMixer* mixer = mixer_) {
    host.onBackground([mixer](bool background) { mixer->pauseAll(background); });
  }
}

void WindowFrontEnd::present() {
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
