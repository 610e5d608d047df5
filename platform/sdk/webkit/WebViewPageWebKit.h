#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdk/SdkCallbackQueue.h"
#include "platform/sdk/WebView.h"
#include "platform/sdk/webkit/WebViewPlacement.h"

typedef struct _GCancellable GCancellable;
typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace orb {

// One page of the desktop web view: a borderless GTK popup window holding a WebKitWebView,
// placed over the game's window by WebViewWebKit once a frame. Made by WebViewWebKit, always
// owned by a shared_ptr. Main thread only.
//
// WebKit reports while the GLib loop is pumped; each report is posted to the page's own
// SdkCallbackQueue and reaches the callbacks in the timed-step stage of the next frame, so never
// inside the call that caused it. A load reports from the moment WebKit starts it: what an
// abandoned load still reports is ignored. Scripts reach the app through the "native" script
// message handler and `orbwright.postMessage`, which a user script defines over it in the top
// frame. Only http(s) and data-folder file addresses load (see guardPage); others fail at once.
class WebViewPageWebKit final : public WebViewPage,
                                public std::enable_shared_from_this<WebViewPageWebKit> {
 public:
  // The name under which pages reach window.webkit.messageHandlers.
  static constexpr const char* kMessageHandler = "native";

  // Holds a reference on `context` until destroyed.
  WebViewPageWebKit(WebKitWebContext* context, WebViewCallbacks callbacks,
                    const WebViewPageOptions& options);
  ~WebViewPageWebKit() override;
  WebViewPageWebKit(const WebViewPageWebKit&) = delete;
  WebViewPageWebKit& operator=(const WebViewPageWebKit&) = delete;

  void setMargins(WebViewMargins margins) override;
  WebViewMargins margins() const override { return margins_; }
  void setVisible(bool visible) override;
  bool visible() const override { return visible_; }
  void load(const std::string& url) override;
  const std::string& url() const override { return url_; }
  void evaluateJavaScript(const std::string& script) override;
  void destroy() override;
  bool destroyed() const override { return destroyed_; }

  // Shows the page's window at its margins over `gameWindow`, whose screen is `screenPixels`
  // in size, or hides it while the page is hidden or its margins leave no room.
  void place(const DesktopRect& gameWindow, Vec2 screenPixels);
  // Where the window was last put; empty while it is not shown.
  const DesktopRect& placed() const { return placed_; }
  // The view, for tests that look at what it draws; null once destroyed.
  WebKitWebView* view() const { return view_; }

 private:
  friend struct WebViewPageSignals;

  void connectSignals();
  void loadStarted();
  void loadCommitted();
  void loadFinished();
  void loadFailed(bool abandoned, std::string error);
  void webProcessEnded(std::string reason);
  void messageArrived(std::string message);
  // Runs `deliver` on this page on the next frame, if it is still alive and undestroyed.
  void later(std::function<void(WebViewPageWebKit&)> deliver);
  // The same, dropped when another load is asked for before it is delivered.
  void laterForThisLoad(std::function<void(WebViewPageWebKit&)> deliver);

  WebViewCallbacks callbacks_;
  SdkCallbackQueue queue_{"the web view"};
  WebKitWebContext* context_;
  WebKitUserContentManager* content_ = nullptr;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GCancellable* scripts_ = nullptr;  // cancels the scripts still running when the page goes
  WebViewMargins margins_;
  bool visible_ = false;
  bool destroyed_ = false;
  DesktopRect placed_;
  std::string url_;
  // WebKit's reports belong to the load last asked for only once it has started.
  bool awaitingStart_ = false;
  bool loadFailed_ = false;
  std::uint64_t loads_ = 0;  // numbers the loads asked for
};

}  // namespace orb
