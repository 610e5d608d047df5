#pragma once

#include <string>

namespace orb {

// Where a page sits: the distance in screen pixels from each screen edge to the page's edge
// [Limit: >= 0]. All zero fills the screen.
struct WebViewMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const WebViewMargins&) const = default;
};

// One page of the embedded web view, made by WebView::createPage. Main thread only. A page
// starts hidden, empty and with no margins; it lives until `destroy` or until its last handle
// goes, whichever comes first.
class WebViewPage {
 public:
  virtual ~WebViewPage() = default;

  virtual void setMargins(WebViewMargins margins) = 0;
  virtual WebViewMargins margins() const = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool visible() const = 0;

  // Starts loading `url` in place of what the page holds; a load still in progress is abandoned
  // and its callbacks never come. "http://" and "https://" addresses are fetched (by the
  // stand-in with the host's HTTP service), "file://" addresses read the local file (percent
  // escapes decoded, any query left to the page; the desktop web view reads only files inside
  // the data folder). Any other address fails with the error callback. The outcome arrives
  // through the page's callbacks on a later frame.
  virtual void load(const std::string& url) = 0;
  // The address last given to `load`; empty before the first.
  virtual const std::string& url() const = 0;

  // Runs `script` in the page as it is now. Whatever the script sends through the page-to-app
  // channel (WebView::kMessageFunction) arrives through the message callback on a later frame.
  virtual void evaluateJavaScript(const std::string& script) = 0;

  // Takes the page off the screen for good: it is hidden, a load in progress is abandoned, no
  // callback comes any more and the callbacks are let go. Later calls on the page do nothing.
  // Safe to call from inside one of the page's own callbacks, and more than once.
  virtual void destroy() = 0;
  virtual bool destroyed() const = 0;
};

}  // namespace orb
