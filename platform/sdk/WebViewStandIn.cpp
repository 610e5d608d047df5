#include "platform/sdk/WebViewStandIn.h"

#include <utility>
#include <vector>

namespace orb {

std::shared_ptr<WebViewPage> WebViewStandIn::createPage(WebViewCallbacks callbacks,
                                                        WebViewPageOptions options) {
  // Pages are made for every display, so forget the ones that are gone.
  std::erase_if(pages_, [](const auto& weak) { return weak.expired(); });
  // Not make_shared: that would keep each page's memory until its watcher here is forgotten.
  std::shared_ptr<WebViewPageStandIn> page(new WebViewPageStandIn(
      std::move(callbacks), std::move(options), kDefaultUserAgent, loadFrames_));
  pages_.push_back(page);
  ++pagesCreated_;
  return page;
}

std::vector<std::shared_ptr<WebViewPageStandIn>> WebViewStandIn::pages() const {
  std::vector<std::shared_ptr<WebViewPageStandIn>> live;
  for (const auto& weak : pages_) {
    if (auto page = weak.lock(); page && !page->destroyed()) {
      live.push_back(std::move(page));
    }
  }
  return live;
}

std::shared_ptr<WebViewPageStandIn> WebViewStandIn::newestPage() const {
  const auto live = pages();
  return live.empty() ? nullptr : live.back();
}

}  // namespace orb
