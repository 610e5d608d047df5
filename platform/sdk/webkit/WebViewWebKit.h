#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/WebView.h"
#include "platform/sdk/webkit/WebViewPageWebKit.h"
#include "platform/sdk/webkit/WebViewPlacement.h"

typedef struct _WebKitWebContext WebKitWebContext;

namespace orb {

// The embedded web view of the desktop: WebKitGTK pages in GTK windows of this process, laid
// over the game's window (see WebViewPageWebKit). The pages share one ephemeral WebKit context
// (no cookies, cache or storage on disk), made for the first live page and let go with the last,
// so WebKit's helper processes run only while some page exists. It keeps no page alive: a page
// lives as long as its owner holds it. Main thread only.
class WebViewWebKit final : public WebView {
 public:
  // Where the game's window is on the desktop now.
  using GameWindow = std::function<DesktopRect()>;

  // The web view, or null with `error` saying why GTK cannot start (no display). GTK is started
  // once a process, without touching the process's locale.
  static std::unique_ptr<WebViewWebKit> start(GameWindow gameWindow, std::string& error);
  ~WebViewWebKit() override;
  WebViewWebKit(const WebViewWebKit&) = delete;
  WebViewWebKit& operator=(const WebViewWebKit&) = delete;

  std::shared_ptr<WebViewPage> createPage(WebViewCallbacks callbacks,
                                          WebViewPageOptions options = {}) override;

  // Once a frame, after the host's frame: puts every page at its place over the game's window
  // (margins in the pixels of the Screen service, the window's own size without one), then runs
  // the GLib work pending, which is when WebKit draws and reports.
  void pump();

  // The pages alive and not destroyed, oldest first.
  std::vector<std::shared_ptr<WebViewPageWebKit>> pages() const;
  // True while the shared WebKit context exists (some page still holds it).
  bool contextAlive() const { return context_ != nullptr; }

 private:
  explicit WebViewWebKit(GameWindow gameWindow);
  WebKitWebContext* context();

  GameWindow gameWindow_;
  std::vector<std::weak_ptr<WebViewPageWebKit>> pages_;
  WebKitWebContext* context_ = nullptr;  // a weak pointer: the pages hold the references
};

}  // namespace orb
