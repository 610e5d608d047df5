// Show/close cycles of a house-ad page in the desktop web view, as the house-ad display runs
// them: a fresh page per display, loaded from the reference server, asked for its user agent
// once loaded, then destroyed. Reports resident memory after a warm-up and at the end, the pages
// left alive and WebKit's helper processes left once the last page is gone. Needs DISPLAY.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Host.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/net/MemoryTransport.h"
#include "platform/sdk/webkit/WebViewWebKit.h"
#include "platform/services/HostServices.h"
#include "server/MediationServer.h"
#include "tests/platform/sdk/webkit/WebKitChildren.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCycles = 200;
constexpr int kWarmUpCycles = 10;
constexpr double kFrame = 1.0 / 60.0;

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// A host with every service, the WebKit web view among them, over a scratch data folder.
class SoakHost {
 public:
  explicit SoakHost(std::unique_ptr<orb::WebViewWebKit> webView)
      : data_(fs::temp_directory_path() / ("orbwright-webview-soak-" + std::to_string(::getpid()))),
        webView_(webView.get()) {
    fs::create_directories(data_);
    services_ = std::make_unique<orb::HostServices>(
        host_, settings_, assets(), data_,
        orb::HostBackends{.transport = std::make_unique<orb::MemoryTransport>(),
                          .webView = std::move(webView)});
  }
  ~SoakHost() {
    services_.reset();
    std::error_code ignored;
    fs::remove_all(data_, ignored);
  }
  SoakHost(const SoakHost&) = delete;
  SoakHost& operator=(const SoakHost&) = delete;

  // NOTE: the build passes absolute source paths, so the assets sit beside this folder.
  static fs::path assets() { return fs::path(__FILE__).parent_path().parent_path() / "assets"; }

  void frame() {
    host_.frame(kFrame);
    webView_->pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  orb::WebViewWebKit& webView() { return *webView_; }

 private:
  fs::path data_;
  orb::Settings settings_;
  orb::Host host_;
  orb::WebViewWebKit* webView_;
  std::unique_ptr<orb::HostServices> services_;
};

// One display: true once the page has loaded and answered the user-agent script.
bool showAndClose(SoakHost& host, const std::string& url) {
  auto answered = std::make_shared<bool>(false);
  auto page = std::make_shared<std::weak_ptr<orb::WebViewPage>>();
  orb::WebViewCallbacks callbacks;
  callbacks.loaded = [page](const std::string&) {
    if (auto live = page->lock()) {
      live->evaluateJavaScript(std::string(orb::WebView::kMessageFunction) +
                               "('ua=' + navigator.userAgent);");
    }
  };
  callbacks.message = [answered](const std::string& m) {
    *answered = *answered || m.starts_with("ua=");
  };
  std::shared_ptr<orb::WebViewPage> shown =
      orb::Service<orb::WebView>::get().createPage(std::move(callbacks));
  *page = shown;
  shown->setMargins({0, 45, 0, 0});
  shown->load(url);
  shown->setVisible(true);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!*answered && std::chrono::steady_clock::now() < deadline) {
    host.frame();
  }
  shown->destroy();
  shown.reset();
  host.frame();
  return *answered;
}

void BM_WebViewShowCloseCycles(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY: the web view soak needs an X server (Xvfb will do)");
    return;
  }
  std::string error;
  std::unique_ptr<orb::WebViewWebKit> webView = orb::WebViewWebKit::start(
      [] {
        return orb::DesktopRect{0, 0, 720, 1280};
      },
      error);
  if (!webView) {
    state.SkipWithError(("WebKitGTK cannot start: " + error).c_str());
    return;
  }
  SoakHost host(std::move(webView));
  orb::server::MediationServer server(SoakHost::assets() / "server");
  if (!server.start()) {
    state.SkipWithError("the reference server cannot start");
    return;
  }
  const std::string url =
      server.baseUrl() + "orbwright_full.html?enviar_eventos=true&id_recurso=soak";
  for (auto _ : state) {
    int failures = 0;
    double warm = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      failures += showAndClose(host, url) ? 0 : 1;
      if (cycle + 1 == kWarmUpCycles) {
        warm = residentMegabytes();
      }
    }
    const double end = residentMegabytes();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (orb::webKitChildren() > 0 && std::chrono::steady_clock::now() < deadline) {
      host.frame();
    }
    state.counters["cycles"] = kCycles;
    state.counters["failed_cycles"] = failures;
    state.counters["rss_warm_MB"] = warm;
    state.counters["rss_end_MB"] = end;
    state.counters["rss_growth_MB"] = end - warm;
    state.counters["live_pages"] = static_cast<double>(host.webView().pages().size());
    state.counters["webkit_processes_after"] = orb::webKitChildren();
  }
  server.stop();
}

BENCHMARK(BM_WebViewShowCloseCycles)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
