#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/WebViewPage.h"

namespace orb {

// What a page tells the app. Each callback runs on the main thread in the frame loop, on a later
// frame than the call that caused it, never after the page is destroyed. Any may be left empty.
struct WebViewCallbacks {
  // The page sent `message` through the page-to-app channel.
  std::function<void(const std::string& message)> message;
  // The page could not be loaded: no connection, an address that is refused or of an unknown
  // kind, a file that cannot be read. No `loaded` follows.
  std::function<void(const std::string& error)> error;
  // The server answered the page's address with an error status (400 or more). The server's
  // error page is what the page then holds, and `loaded` follows.
  std::function<void(int status)> httpError;
  // The page at `url` has finished loading.
  std::function<void(const std::string& url)> loaded;
};

struct WebViewPageOptions {
  bool transparentBackground = false;
  std::string userAgent;  // empty: the web view's default
};

// The embedded web view: pages laid over the game that show web content. Reached as
// Service<WebView>; main thread only.
class WebView {
 public:
  // The page-to-app channel as a script calls it: kMessageFunction + "('text')" sends "text".
  static constexpr const char* kMessageFunction = "orbwright.postMessage";

  virtual ~WebView() = default;

  // A new page: hidden, empty, with no margins.
  virtual std::shared_ptr<WebViewPage> createPage(WebViewCallbacks callbacks,
                                                  WebViewPageOptions options = {}) = 0;
};

}  // namespace orb
