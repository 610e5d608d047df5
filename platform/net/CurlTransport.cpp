/*
 * Fetches http and https addresses through libcurl's multi interface, without blocking the caller.
 * start checks the address and hands a configured transfer to the multi handle; repeated poll
 * calls move the data along and give out the finished responses. A request that cannot start is
 * reported the same way, by the next poll, so callers have one place to handle results.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

namespace orb {
namespace {

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The easy handle keeps raw pointers to this object, so it must stay at one address until the
// handle is removed; hence it lives behind a unique_ptr.
struct Transfer {
  RequestId id = 0;
  std::unique_ptr<CURL, EasyCleanup> easy;
  std::string body;
  std::size_t maxBodyBytes = 0;
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

HttpResponse failure(HttpError error, std::string text) {
  HttpResponse r;
  r.error = error;
  r.errorText = std::move(text);
  return r;
}

// Refuses, before any network work, what is not an http or https address.
std::optional<HttpResponse> refusal(const std::string& url) {
  std::unique_ptr<CURLU, UrlCleanup> parsed(curl_url());
  if (!parsed) {
    return failure(HttpError::Other, "out of memory");
  }
  const CURLUcode rc =
      curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
  if (rc != CURLUE_OK) {
    return failure(HttpError::InvalidUrl, std::string(curl_url_strerror(rc)) + ": " + url);
  }
  char* scheme = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    return failure(HttpError::InvalidUrl, "no scheme: " + url);
  }
  // The comparison ignores case, so "HTTP" passes too.
  const bool allowed = curl_strequal(scheme, "http") || curl_strequal(scheme, "https");
  // Copied because the message below needs the name after libcurl's string is freed.
  const std::string name = scheme;
  curl_free(scheme);
  if (!allowed) {
    return failure(HttpError::UnsupportedScheme, "scheme '" + name + "' is not fetched: " + url);
  }
  return std::nullopt;
}

// Counts the body as it arrives, so an endless or lying reply stops at the cap.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and 90 bytes
  // held, 10 more fit and 11 stop the transfer.
  if (n > t.maxBodyBytes - t.body.size()) {
    t.overCap = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t.body.append(data, n);
  return n;
}

// Rounds to the nearest millisecond: 0.0126 s gives 13. Below half a millisecond the result is 0,
// which libcurl takes as no total timeout, or as its default when connecting.
long milliseconds(double seconds) {
  return static_cast<long>(seconds * 1000.0 + 0.5);
}

CURLcode configure(Transfer& t, const std::string& url, const HttpOptions& o) {
  CURL* e = t.easy.get();
  // Every option is attempted, and the first failure, if any, is returned. libcurl copies the
  // address, but onBody, the error buffer and the private pointer all refer to t itself.
  const CURLcode codes[] = {
      curl_easy_setopt(e, CURLOPT_URL, url.c_str()),
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"),
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L),
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(o.connectTimeoutSeconds)),
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(o.totalTimeoutSeconds)),
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytesPerSecond),
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds),
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes)),
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L),
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects)),
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody),
      curl_easy_setopt(e, CURLOPT_WRITEDATA, &t),
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer),
      curl_easy_setopt(e, CURLOPT_PRIVATE, &t),
  };
  const auto* bad =
      std::find_if(std::begin(codes), std::end(codes), [](CURLcode c) { return c != CURLE_OK; });
  return bad == std::end(codes) ? CURLE_OK : *bad;
}

HttpError classify(CURLcode code, const Transfer& t) {
  switch (code) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return HttpError::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT:
      // NOTE: libcurl reports the low-speed abort with the same code as the timeouts; only its
      // message ("Operation too slow. Less than ...") tells them apart.
      return std::string_view(t.errorBuffer).starts_with("Operation too slow") ? HttpError::TooSlow
                                                                               : HttpError::Timeout;
    // Raised when the announced length is already over the cap; onBody handles bodies that
    // announce none.
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::BodyTooLarge;
    case CURLE_WRITE_ERROR:
      // onBody's refusal arrives as a plain write error, so overCap tells it from other causes.
      return t.overCap ? HttpError::BodyTooLarge : HttpError::Other;
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpError::TooManyRedirects;
    // Can still happen after refusal has passed the address, when a redirect leads to another
    // scheme.
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::UnsupportedScheme;
    case CURLE_URL_MALFORMAT:
      return HttpError::InvalidUrl;
    default:
      return HttpError::Other;
  }
}

// An HTTP status such as 404 is no error here: it comes with HttpError::None and its body. A
// failed transfer loses its partial body but keeps any status received.
HttpResponse responseOf(Transfer& t, CURLcode code) {
  HttpResponse r;
  long status = 0;
  curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  r.error = classify(code, t);
  if (r.error == HttpError::None) {
    r.body = std::move(t.body);
  } else {
    r.errorText = t.errorBuffer[0] != '\0' ? t.errorBuffer : curl_easy_strerror(code);
  }
  return r;
}

}  // namespace

// A request waits in either transfers or refused until poll reports it or cancel drops it.
struct CurlTransport::State {
  HttpOptions options;
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;
  std::vector<std::pair<RequestId, HttpResponse>> refused;

  void remove(Transfer& t) {
    // Copied first, since erasing destroys t. The handle leaves the multi handle before it is
    // freed, as libcurl requires.
    const RequestId id = t.id;
    curl_multi_remove_handle(multi, t.easy.get());
    transfers.erase(id);
  }
  void collectDone(std::vector<std::pair<RequestId, HttpResponse>>& finished) {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) {
        continue;
      }
      char* owner = nullptr;
      // Gives back the Transfer pointer that configure stored in the handle.
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
      Transfer& t = *reinterpret_cast<Transfer*>(owner);
      // The result must be read before remove, because msg is no longer valid once its handle is
      // removed.
      finished.emplace_back(t.id, responseOf(t, msg->data.result));
      remove(t);
    }
  }
};

CurlTransport::CurlTransport(HttpOptions options) : state_(std::make_unique<State>()) {
  // libcurl counts these calls, each matched by a cleanup in the destructor, so several transports
  // can exist at once.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  state_->options = options;
  state_->multi = curl_multi_init();
}

// Order matters: transfers are detached and freed, then the multi handle, then libcurl's global
// state. Without a multi handle, start has stored no transfers.
CurlTransport::~CurlTransport() {
  if (state_->multi != nullptr) {
    for (auto& [id, t] : state_->transfers) {
      curl_multi_remove_handle(state_->multi, t->easy.get());
    }
    state_->transfers.clear();
    curl_multi_cleanup(state_->multi);
  }
  curl_global_cleanup();
}

RequestId CurlTransport::start(std::string url) {
  const RequestId id = state_->nextId++;
  if (std::optional<HttpResponse> refused = refusal(url)) {
    state_->refused.emplace_back(id, std::move(*refused));
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->maxBodyBytes = state_->options.maxBodyBytes;
  t->easy.reset(curl_easy_init());
  // The checks stop at the first failure, and t then frees its handle on return.
  if (state_->multi == nullptr || !t->easy || configure(*t, url, state_->options) != CURLE_OK ||
      curl_multi_add_handle(state_->multi, t->easy.get()) != CURLM_OK) {
    state_->refused.emplace_back(id, failure(HttpError::Other, "libcurl could not start " + url));
    return id;
  }
  state_->transfers.emplace(id, std::move(t));
  return id;
}

void CurlTransport::poll(std::vector<std::pair<RequestId, HttpResponse>>& finished) {
  // Entries are appended; whatever finished already holds is kept.
  for (auto& entry : state_->refused) {
    finished.push_back(std::move(entry));
  }
  state_->refused.clear();
  if (state_->transfers.empty()) {
    return;
  }
  int running = 0;
  // Does only the work that is ready and returns without waiting, so transfers advance only while
  // poll keeps being called.
  curl_multi_perform(state_->multi, &running);
  state_->collectDone(finished);
}

// After this, poll does not report the id. An unknown or already reported id changes nothing.
void CurlTransport::cancel(RequestId id) {
  std::erase_if(state_->refused, [id](const auto& entry) { return entry.first == id; });
  auto it = state_->transfers.find(id);
  if (it != state_->transfers.end()) {
    state_->remove(*it->second);
  }
}

}  // namespace orb
