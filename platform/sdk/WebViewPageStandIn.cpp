/*
 * Simulates a web page by fetching its content and keeping the body and status, without rendering
 * anything. Web addresses go through the HTTP service when one is installed; other loads end in
 * finishLocal(), which reads a file or reports why it cannot. Every load takes a new number from
 * loads_, and a result whose number is out of date is dropped. Scripts are recorded, and a message
 * found in one is delivered through the page's queue. destroy() ends all of this by moving the
 * load number on, closing the queue and releasing the callbacks.
 */
#include "platform/sdk/WebViewPageStandIn.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/net/Http.h"
#include "platform/sdk/SdkNotify.h"
#include "platform/sdk/WebViewScript.h"

namespace orb {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool isWebAddress(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// '7' gives 7 and 'B' gives 11; a character that is no hex digit gives -1, which filePath() treats
// as a broken escape. The casts matter because the ctype functions are undefined for negative char
// values.
int hexValue(char c) {
  if (std::isdigit(static_cast<unsigned char>(c))) {
    return c - '0';
  }
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The local path of a "file://" address: up to any query or fragment, percent escapes decoded.
// std::nullopt when it is not an absolute path or holds a broken escape.
std::optional<std::filesystem::path> filePath(std::string_view url) {
  std::string_view rest = url.substr(kFileScheme.size());
  // Without a query or fragment the search gives npos, and substr then keeps the whole rest.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must exist: "%41" gives 4 * 16 + 1 = 65, the letter A, while a "%4" at the end
    // is refused.
    const int high = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
    const int low = i + 2 < rest.size() ? hexValue(rest[i + 2]) : -1;
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (!path.starts_with('/')) {
    return std::nullopt;
  }
  return std::filesystem::path(path);
}

bool validMargins(const WebViewMargins& m) {
  return m.left >= 0 && m.top >= 0 && m.right >= 0 && m.bottom >= 0;
}

WebViewMargins clamped(const WebViewMargins& m) {
  return {std::max(m.left, 0), std::max(m.top, 0), std::max(m.right, 0), std::max(m.bottom, 0)};
}

}  // namespace

WebViewPageStandIn::WebViewPageStandIn(WebViewCallbacks callbacks, WebViewPageOptions options,
                                       std::string defaultUserAgent, int loadFrames)
    : callbacks_(std::move(callbacks)),
      options_(std::move(options)),
      userAgent_(options_.userAgent.empty() ? std::move(defaultUserAgent) : options_.userAgent),
      loadFrames_(std::max(loadFrames, 1)) {}

WebViewPageStandIn::~WebViewPageStandIn() {
  destroy();
}

void WebViewPageStandIn::setMargins(WebViewMargins margins) {
  if (!validMargins(margins)) {
    Log::warning("WebViewPage: negative margins are taken as 0");
    margins = clamped(margins);
  }
  if (!destroyed_) {
    margins_ = margins;
  }
}

void WebViewPageStandIn::setVisible(bool visible) {
  if (!destroyed_) {
    visible_ = visible;
  }
}

void WebViewPageStandIn::load(const std::string& url) {
  if (destroyed_) {
    return;
  }
  url_ = url;
  loadState_ = LoadState::Loading;
  body_.clear();
  status_ = 0;
  const std::uint64_t load = ++loads_;
  // A web address without an HTTP service takes the local route too, so that its error also
  // arrives on a later frame.
  if (isWebAddress(url) && Service<Http>::tryGet() != nullptr) {
    startHttp(load);
    return;
  }
  later(loadFrames_, [load](WebViewPageStandIn& page) { page.finishLocal(load); });
}

void WebViewPageStandIn::startHttp(std::uint64_t load) {
  // Weak, so a pending request does not keep a dropped page alive.
  std::weak_ptr<WebViewPageStandIn> self = weak_from_this();
  Service<Http>::get().get(url_, [self, load](const HttpResponse& reply) {
    // Already a later frame, in the frame's HTTP stage.
    if (auto page = self.lock()) {
      page->finishHttp(load, reply);
    }
  });
}

void WebViewPageStandIn::finishHttp(std::uint64_t load, const HttpResponse& reply) {
  // Also catches a destroyed page, since destroy() raises loads_.
  if (load != loads_) {
    return;
  }
  if (reply.error != HttpError::None) {
    fail("cannot load " + url_ + ": " + reply.errorText);
    return;
  }
  status_ = reply.status;
  body_ = reply.body;
  loadState_ = LoadState::Loaded;
  // A 404 reply still counts as loaded: its body is kept, and httpError comes before loaded.
  if (reply.status >= 400) {
    notify(callbacks_.httpError, reply.status);
  }
  // The error callback may have destroyed the page or started another load.
  if (load == loads_) {
    // Passes a copy, as the handler may call load(), which overwrites url_.
    notify(callbacks_.loaded, std::string(url_));
  }
}

void WebViewPageStandIn::finishLocal(std::uint64_t load) {
  if (load != loads_) {
    return;
  }
  if (isWebAddress(url_)) {
    fail("cannot load " + url_ + ": no HTTP service is installed");
    return;
  }
  if (!url_.starts_with(kFileScheme)) {
    fail("cannot load " + url_ + ": the web view loads http, https and file addresses only");
    return;
  }
  const std::optional<std::filesystem::path> path = filePath(url_);
  std::error_code ec;
  // With the error code given, a failing file check does not throw but ends as "no such file".
  if (!path || !std::filesystem::is_regular_file(*path, ec)) {
    fail("cannot load " + url_ + ": no such file");
    return;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    fail("cannot load " + url_ + ": the file cannot be read");
    return;
  }
  body_.assign(std::istreambuf_iterator<char>(in), {});
  loadState_ = LoadState::Loaded;
  notify(callbacks_.loaded, std::string(url_));
}

void WebViewPageStandIn::fail(std::string error) {
  // The state is settled before the notification, so a handler that starts a new load does not
  // have its Loading state overwritten.
  loadState_ = LoadState::Failed;
  body_.clear();
  status_ = 0;
  notify(callbacks_.error, std::move(error));
}

void WebViewPageStandIn::evaluateJavaScript(const std::string& script) {
  if (destroyed_) {
    return;
  }
  scripts_.push_back(script);
  if (std::optional<std::string> message = messageSentBy(script, userAgent_)) {
    sendMessage(std::move(*message));
  }
}

void WebViewPageStandIn::sendMessage(std::string message) {
  if (destroyed_) {
    return;
  }
  // Not tied to a load number: a message sent before a new load still arrives, unless the page is
  // destroyed first.
  later(1, [message = std::move(message)](WebViewPageStandIn& page) {
    notify(page.callbacks_.message, message);
  });
}

void WebViewPageStandIn::destroy() {
  if (destroyed_) {
    return;
  }
  // Set first, so that a nested call, made while the callbacks are being released, returns at
  // once.
  destroyed_ = true;
  visible_ = false;
  // Makes an HTTP reply still on its way out of date; closing the queue does not stop that one.
  ++loads_;
  queue_.close();
  // Moved out first: a callback may own something whose end calls back into the page.
  WebViewCallbacks released = std::move(callbacks_);
  callbacks_ = {};
}

void WebViewPageStandIn::later(int frames, std::function<void(WebViewPageStandIn&)> deliver) {
  std::weak_ptr<WebViewPageStandIn> self = weak_from_this();
  queue_.post(frames, [self, deliver = std::move(deliver)] {
    // Held for the whole delivery, so a callback that drops the last handle ends nothing early.
    if (auto page = self.lock(); page && !page->destroyed_) {
      deliver(*page);
    }
  });
}

}  // namespace orb
