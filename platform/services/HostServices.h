#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Host.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/net/HttpTransport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderStage.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "platform/sdk/FirstAdSdkStandIn.h"
#include "platform/sdk/SecondAdSdkStandIn.h"
#include "platform/sdk/SocialSdkStandIn.h"
#include "platform/sdk/WebView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "platform/ui/UiRenderer.h"

namespace orb {

// What differs between a headless run, a test and a window: the parts of the services that
// touch the machine. An empty slot gets the headless implementation.
struct HostBackends {
  // HTTP: libcurl for the game, answers in memory for tests. Required.
  std::unique_ptr<HttpTransport> transport{};
  // The web view: the stand-in when empty.
  std::unique_ptr<WebView> webView{};
  // Drawing the scene: `RendererNull` when empty.
  std::unique_ptr<Renderer> renderer{};
  // Drawing the UI over it. When empty nothing would read the UI draw list, so it is not built
  // and a headless frame costs what it did before there was a UI renderer.
  std::unique_ptr<UiRenderer> uiRenderer{};
  // Sound: `AudioSilent` (exact wall-clock timing) when empty.
  std::unique_ptr<AudioDevice> audio{};
  // The screen. When empty none is installed and every canvas lays out on a screen of its own
  // reference size, as a headless run always has.
  std::unique_ptr<Screen> screen{};
};

// The one composition root: installs every host service as `Service<T>`, in dependency order,
// and wires the host's stages (input, physics, network, render: the scene, then the UI;
// preferences flushed in the background and at shutdown). The destructor runs the host's shutdown,
// destroys every object while the services still exist, then removes the services in reverse order.
// `host` and `settings` must outlive this. Main thread only.
class HostServices {
 public:
  HostServices(Host& host, Settings& settings, const std::filesystem::path& assetsFolder,
               const std::filesystem::path& dataFolder, HostBackends backends);
  ~HostServices();
  HostServices(const HostServices&) = delete;
  HostServices& operator=(const HostServices&) = delete;

  Prefs& prefs() { return *prefs_; }
  Device& device() { return *device_; }
  Resources& resources() { return *resources_; }
  Http& http() { return *http_; }
  AnalyticsSdkStandIn& analytics() { return *analytics_; }
  SocialSdkStandIn& social() { return *social_; }
  FirstAdSdkStandIn& firstAdSdk() { return *firstAdSdk_; }
  SecondAdSdkStandIn& secondAdSdk() { return *secondAdSdk_; }
  WebView& webView() { return *webView_; }
  Input& input() { return *input_; }
  PhysicsWorld& physics() { return *physics_; }
  Renderer& renderer() { return *renderer_; }
  AudioDevice& audio() { return *audio_; }

 private:
  // Installs `service` as `Service<Interface>` and queues its removal.
  template <class Interface, class Implementation>
  Implementation& install(std::unique_ptr<Implementation>& slot,
                          std::unique_ptr<Implementation> service);
  void installFrontEnd(HostBackends& backends);
  void wireStages();
  void render();

  Host& host_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Http> http_;
  std::unique_ptr<AnalyticsSdkStandIn> analytics_;
  std::unique_ptr<SocialSdkStandIn> social_;
  std::unique_ptr<FirstAdSdkStandIn> firstAdSdk_;
  std::unique_ptr<SecondAdSdkStandIn> secondAdSdk_;
  std::unique_ptr<WebView> webView_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiRenderer> uiRenderer_;
  std::unique_ptr<RenderStage> renderStage_;
  UiDrawListBuilder uiDrawList_;
  // Newest last; run in reverse by the destructor.
  std::vector<std::function<void()>> uninstalls_;
};

}  // namespace orb
