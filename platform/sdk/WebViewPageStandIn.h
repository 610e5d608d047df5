#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpResponse.h"
#include "platform/sdk/SdkCallbackQueue.h"
#include "platform/sdk/WebView.h"

namespace orb {

// A web view page as the stand-in simulates it: it fetches or reads its address and keeps the
// text, but draws nothing and runs no JavaScript beyond the page-to-app call of WebViewScript.
// Made by WebViewStandIn, always owned by a shared_ptr.
//
// Timing: an http(s) load calls back when the host's HTTP service delivers the reply, in the
// HTTP stage of a later frame; a file load, and a load that fails at once, call back in the
// timed-step stage `loadFrames` frames after `load`, through the page's own SdkCallbackQueue.
// Messages come through that queue one frame after the script or `sendMessage`. `destroy`
// closes the queue and makes the page ignore the reply of a request still out.
class WebViewPageStandIn final : public WebViewPage,
                                 public std::enable_shared_from_this<WebViewPageStandIn> {
 public:
  enum class LoadState {
    Empty,    // nothing loaded yet
    Loading,  // a load is in progress
    Loaded,   // `body` holds the page (an error page after an HTTP error status)
    Failed,   // the address could not be loaded; `body` is empty
  };

  // [Limit: loadFrames >= 1]
  WebViewPageStandIn(WebViewCallbacks callbacks, WebViewPageOptions options,
                     std::string defaultUserAgent, int loadFrames);
  ~WebViewPageStandIn() override;
  WebViewPageStandIn(const WebViewPageStandIn&) = delete;
  WebViewPageStandIn& operator=(const WebViewPageStandIn&) = delete;

  void setMargins(WebViewMargins margins) override;
  WebViewMargins margins() const override { return margins_; }
  void setVisible(bool visible) override;
  bool visible() const override { return visible_; }
  void load(const std::string& url) override;
  const std::string& url() const override { return url_; }
  void evaluateJavaScript(const std::string& script) override;
  void destroy() override;
  bool destroyed() const override { return destroyed_; }

  // What tests read: the load's state, the text loaded, the HTTP status of an http(s) load (0
  // for files and failures), every script evaluated (oldest first), the options and the user
  // agent in use.
  LoadState loadState() const { return loadState_; }
  const std::string& body() const { return body_; }
  int status() const { return status_; }
  const std::vector<std::string>& scripts() const { return scripts_; }
  const WebViewPageOptions& options() const { return options_; }
  const std::string& userAgent() const { return userAgent_; }

  // Test control: the page sends `message` to the app; the message callback gets it on the
  // next frame. Nothing happens once the page is destroyed.
  void sendMessage(std::string message);

 private:
  void startHttp(std::uint64_t load);
  // Each ends load number `load` unless another load has begun since.
  void finishHttp(std::uint64_t load, const HttpResponse& reply);
  void finishLocal(std::uint64_t load);
  void fail(std::string error);
  // Runs `deliver` on this page `frames` frames from now, if it is still alive and undestroyed.
  void later(int frames, std::function<void(WebViewPageStandIn&)> deliver);

  WebViewCallbacks callbacks_;
  WebViewPageOptions options_;
  std::string userAgent_;
  int loadFrames_;
  SdkCallbackQueue queue_{"the web view"};
  WebViewMargins margins_;
  bool visible_ = false;
  bool destroyed_ = false;
  std::string url_;
  LoadState loadState_ = LoadState::Empty;
  std::string body_;
  int status_ = 0;
  std::uint64_t loads_ = 0;  // numbers the loads, so a reply to an abandoned one is ignored
  std::vector<std::string> scripts_;
};

}  // namespace orb
