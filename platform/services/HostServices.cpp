/*
 * Builds the services, publishes them through Service<T> and connects them to the host's frame.
 * Each installation queues its own removal, so construction order alone fixes the order of
 * teardown. The stages are wired last because they use services that must already exist.
 */
#include "platform/services/HostServices.h"

#include <utility>

#include "platform/audio/AudioSilent.h"
#include "platform/core/Service.h"
#include "platform/prefs/PrefsLifecycle.h"
#include "platform/render/RendererNull.h"
#include "platform/sdk/WebViewStandIn.h"

namespace orb {

template <class Interface, class Implementation>
Implementation& HostServices::install(std::unique_ptr<Implementation>& slot,
                                      std::unique_ptr<Implementation> service) {
  slot = std::move(service);
  Implementation* installed = slot.get();
  Service<Interface>::install(installed);
  uninstalls_.push_back([installed] { Service<Interface>::uninstall(installed); });
  return *installed;
}

HostServices::HostServices(Host& host, Settings& settings,
                           const std::filesystem::path& assetsFolder,
                           const std::filesystem::path& dataFolder, HostBackends backends)
    : host_(host) {
  // The caller owns the settings, so they have no slot. Installed first, they are removed last.
  Service<Settings>::install(&settings);
  uninstalls_.push_back([&settings] { Service<Settings>::uninstall(&settings); });
  install<Prefs>(prefs_, std::make_unique<Prefs>(dataFolder / "prefs.db"));
  install<Device>(device_, std::make_unique<Device>(settings, dataFolder));
  install<Resources>(resources_, std::make_unique<Resources>(assetsFolder, dataFolder));
  install<Http>(http_, std::make_unique<Http>(std::move(backends.transport)));
  install<AnalyticsSdk>(analytics_, std::make_unique<AnalyticsSdkStandIn>(dataFolder));
  install<SocialSdk>(social_, std::make_unique<SocialSdkStandIn>(dataFolder));
  install<FirstAdSdk>(firstAdSdk_, std::make_unique<FirstAdSdkStandIn>(settings));
  install<SecondAdSdk>(secondAdSdk_, std::make_unique<SecondAdSdkStandIn>(settings));
  install<WebView>(webView_, backends.webView ? std::move(backends.webView)
                                              : std::make_unique<WebViewStandIn>());
  install<Input>(input_, std::make_unique<Input>());
  install<PhysicsWorld>(physics_, std::make_unique<PhysicsWorld>());
  installFrontEnd(backends);
  wireStages();
}

void HostServices::installFrontEnd(HostBackends& backends) {
  install<AudioDevice>(
      audio_, backends.audio ? std::move(backends.audio) : std::make_unique<AudioSilent>());
  if (backends.screen) {
    install<Screen>(screen_, std::move(backends.screen));
  }
  install<Renderer>(renderer_, backends.renderer ? std::move(backends.renderer)
                                                 : std::make_unique<RendererNull>());
  if (backends.uiRenderer) {
    install<UiRenderer>(uiRenderer_, std::move(backends.uiRenderer));
  }
  // Refers to the renderer, so it is made after it; being declared later, it is also destroyed
  // earlier.
  renderStage_ = std::make_unique<RenderStage>(*renderer_);
}

HostServices::~HostServices() {
  host_.shutdown();
  // Objects' destroy hooks may still use the services.
  host_.world().destroyAll();
  // Runs in the destructor's body, while the slots still own the services; the members are
  // destroyed only afterwards.
  for (auto uninstall = uninstalls_.rbegin(); uninstall != uninstalls_.rend(); ++uninstall) {
    (*uninstall)();
  }
}

void HostServices::wireStages() {
  physics_->attach(host_);
  // The stage functions capture this object and are valid only while it lives.
  host_.stages().input = [this] { input_->beginFrame(); };
  host_.stages().network = [this] { http_->poll(); };
  host_.stages().render = [this] { render(); };
  flushPrefsWithHost(host_, *prefs_);
}

void HostServices::render() {
  // The scene goes first, so that the UI lands on top.
  renderStage_->run();
  if (uiRenderer_) {
    uiRenderer_->draw(uiDrawList_.build());
  }
}

}  // namespace orb
