#include "platform/sdk/webkit/WebViewWebKit.h"

#include <webkit2/webkit2.h>

#include <optional>
#include <utility>

#include "platform/core/Service.h"
#include "platform/ui/Screen.h"

namespace orb {
namespace {

// Bounds the GLib work one frame runs, so a page that keeps the loop busy cannot stall the game.
constexpr int kMostDispatchesAFrame = 200;

bool gtkStarted(std::string& error) {
  static std::optional<bool> started;
  if (!started) {
    // NOTE: gtk_init would otherwise call setlocale(LC_ALL, ""), and the game writes numbers
    // in the "C" locale.
    gtk_disable_setlocale();
    started = gtk_init_check(nullptr, nullptr) == TRUE;
  }
  if (!*started) {
    error = "GTK cannot open the display";
  }
  return *started;
}

void cancelDownload(WebKitWebContext* /*context*/, WebKitDownload* download, gpointer /*unused*/) {
  webkit_download_cancel(download);
}

}  // namespace

std::unique_ptr<WebViewWebKit> WebViewWebKit::start(GameWindow gameWindow, std::string& error) {
  if (!gtkStarted(error)) {
    return nullptr;
  }
  return std::unique_ptr<WebViewWebKit>(new WebViewWebKit(std::move(gameWindow)));
}

WebViewWebKit::WebViewWebKit(GameWindow gameWindow) : gameWindow_(std::move(gameWindow)) {}

WebViewWebKit::~WebViewWebKit() {
  // Nothing pumps a page once its web view is gone: take them off the screen.
  for (const auto& page : pages()) {
    page->destroy();
  }
  for (int i = 0; i < kMostDispatchesAFrame && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  if (context_ != nullptr) {
    g_object_remove_weak_pointer(G_OBJECT(context_), reinterpret_cast<gpointer*>(&context_));
  }
}

WebKitWebContext* WebViewWebKit::context() {
  if (context_ == nullptr) {
    WebKitWebContext* made = webkit_web_context_new_ephemeral();
    webkit_web_context_set_cache_model(made, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // A page may not save files: links with "download" and the like end here.
    g_signal_connect(made, "download-started", G_CALLBACK(cancelDownload), nullptr);
    context_ = made;
    g_object_add_weak_pointer(G_OBJECT(context_), reinterpret_cast<gpointer*>(&context_));
  }
  return context_;
}

std::shared_ptr<WebViewPage> WebViewWebKit::createPage(WebViewCallbacks callbacks,
                                                       WebViewPageOptions options) {
  std::erase_if(pages_, [](const auto& weak) { return weak.expired(); });
  const bool fresh = context_ == nullptr;
  WebKitWebContext* shared = context();
  // Not make_shared: that would keep each page's memory until its watcher here is forgotten.
  std::shared_ptr<WebViewPageWebKit> page(
      new WebViewPageWebKit(shared, std::move(callbacks), options));
  if (fresh) {
    // The page holds its own reference now; the context goes with the last page.
    g_object_unref(shared);
  }
  pages_.push_back(page);
  return page;
}

void WebViewWebKit::pump() {
  const DesktopRect window = gameWindow_();
  if (!window.empty()) {
    const Screen* screen = Service<Screen>::tryGet();
    const Vec2 pixels = screen != nullptr ? screen->size()
                                          : Vec2{static_cast<float>(window.width),
                                                 static_cast<float>(window.height)};
    for (const auto& page : pages()) {
      page->place(window, pixels);
    }
  }
  for (int i = 0; i < kMostDispatchesAFrame && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

std::vector<std::shared_ptr<WebViewPageWebKit>> WebViewWebKit::pages() const {
  std::vector<std::shared_ptr<WebViewPageWebKit>> live;
  for (const auto& weak : pages_) {
    if (auto page = weak.lock(); page && !page->destroyed()) {
      live.push_back(std::move(page));
    }
  }
  return live;
}

}  // namespace orb
