#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AdInspector.h"
#include "app/CommandLine.h"
#include "platform/services/HostServices.h"
#include "platform/window/Window.h"

union SDL_Event;

namespace orb {
class AudioMixer;
class InputSdl;
class WebViewWebKit;
}  // namespace orb

// The window build's backends: an SDL2 window with its GLES 3 scene and UI renderers, the screen it
// gives, SDL2_mixer sound and SDL input. The window outlives the services that draw into it.
// Main thread only.
class WindowFrontEnd {
 public:
  // The window the command line asks for, or null with `error` saying why none opened.
  static std::unique_ptr<WindowFrontEnd> open(const CommandLine& line, std::string& error);
  ~WindowFrontEnd();
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  // Hands the renderers, the screen and the sound to the services; once only.
  void fill(orb::HostBackends& backends);
  // Once the services exist: the window's events feed the input, the sound pauses while the
  // game is in the background, and, when the settings turn it on, F9 opens the ad inspector.
  void attach(orb::HostServices& services, orb::Host& host);
  // Pumps the web view, then shows the frame the host just drew. The first one logs how long the
  // window took from opening to its first frame.
  void present();
  // Writes the frame the host just drew (before `present`) to `file` as a PNG.
  bool writeScreenshot(const std::filesystem::path& file, std::string& error) const;
  const orb::Window& window() const { return *window_; }

 private:
  WindowFrontEnd(std::unique_ptr<orb::Window> window, std::chrono::steady_clock::time_point opened);

  std::unique_ptr<orb::Window> window_;
  std::chrono::steady_clock::time_point opened_;
  bool shown_ = false;
  std::unique_ptr<orb::InputSdl> input_;
  // Owned by the services once filled in.
  orb::AudioMixer* mixer_ = nullptr;
  orb::WebViewWebKit* webView_ = nullptr;
  orb::Ref<AdInspector> inspector_;
  // Sees F9, which the game's input has no key for, as SDL delivers it.
  static int watchInspectorKey(void* frontEnd, SDL_Event* event);
};
