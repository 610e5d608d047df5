#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/WebView.h"
#include "platform/sdk/WebViewPageStandIn.h"

namespace orb {

// The embedded web view for desktops and tests (see WebViewPageStandIn for what a page does and
// when its callbacks come). It keeps no page alive: a page lives as long as its owner holds it.
// Tests read the pages and every address loaded, and act for the page with `sendMessage`.
class WebViewStandIn final : public WebView {
 public:
  static constexpr const char* kDefaultUserAgent =
      "Mozilla/5.0 (Linux; Android 13) OrbwrightWebView/1.0 Mobile";

  std::shared_ptr<WebViewPage> createPage(WebViewCallbacks callbacks,
                                          WebViewPageOptions options = {}) override;

  // Test controls. How many frames a file load (or a load that fails at once) takes in pages
  // created afterwards [Limit: >= 1; default 1].
  void setLoadFrames(int frames) { loadFrames_ = frames; }

  // The pages alive and not destroyed, oldest first.
  std::vector<std::shared_ptr<WebViewPageStandIn>> pages() const;
  // The newest such page, or null.
  std::shared_ptr<WebViewPageStandIn> newestPage() const;
  // How many pages were created, destroyed ones included.
  int pagesCreated() const { return pagesCreated_; }

 private:
  std::vector<std::weak_ptr<WebViewPageStandIn>> pages_;
  int pagesCreated_ = 0;
  int loadFrames_ = 1;
};

}  // namespace orb
