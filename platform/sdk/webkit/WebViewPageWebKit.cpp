/*
 * Runs a single web page for the app: a WebKitWebView inside a GTK popup window, with its
 * settings, script bridge and signal handlers. Requests from the app go straight to WebKit, while
 * WebKit's signals enter through the static functions of WebViewPageSignals and end as closures
 * posted by later() or laterForThisLoad(). Two flags and a load counter decide which reports still
 * count. destroy() undoes what the constructor set up, and the destructor calls it too.
 */
#include "platform/sdk/webkit/WebViewPageWebKit.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/UrlPolicy.h"
#include "platform/sdk/SdkNotify.h"
#include "platform/sdk/webkit/WebViewGuards.h"
#include "platform/sdk/webkit/WebViewNavigation.h"

namespace orb {
namespace {

// Defines the page-to-app channel over the script message handler. Frozen and not writable, so
// a page script cannot swap it for something else.
static_assert(std::string_view(WebView::kMessageFunction) == "orbwright.postMessage",
              "the bridge script defines the page-to-app channel under its name");
// The handler is looked up as the document starts, so it must be registered before a page loads;
// the constructor sees to that. String() runs in the page, so a script that passes 42 sends the
// text "42".
constexpr const char* kBridgeScript = R"js(
(function () {
  var handler = window.webkit.messageHandlers.native;
  var channel = Object.freeze({
    postMessage: function (text) { handler.postMessage(String(text)); }
  });
  Object.defineProperty(window, 'orbwright', { value: channel });
})();
)js";

// The caller owns the returned manager. The manager keeps its own reference on the script, so the
// local one is dropped.
WebKitUserContentManager* contentWithBridge() {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* bridge =
      webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, bridge);
  webkit_user_script_unref(bridge);
  return content;
}

// The caller owns the returned settings. With both file access switches off, scripts of a page
// loaded from the data folder cannot read other files through requests.
WebKitSettings* pageSettings(const WebViewPageOptions& options) {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  // An empty user agent leaves WebKit's default in force.
  if (!options.userAgent.empty()) {
    webkit_settings_set_user_agent(settings, options.userAgent.c_str());
  }
  return settings;
}

// NOTE: the game shows through only where a compositing manager blends the window; without
// one the transparent parts are black.
void makeTransparent(GtkWidget* window, WebKitWebView* view) {
  // The visual has to be set before the window is realized, so this runs in the constructor, ahead
  // of the first show.
  if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window))) {
    gtk_widget_set_visual(window, visual);
  }
  gtk_widget_set_app_paintable(window, TRUE);
  const GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view, &clear);
}

// Strings are taken as they are, without quotes; other values become JSON, so an object {a: 1}
// gives {"a":1}. This matters for scripts that call the native handler directly and skip String().
// A null conversion gives an empty string.
std::string textOf(JSCValue* value) {
  char* text =
      jsc_value_is_string(value) ? jsc_value_to_string(value) : jsc_value_to_json(value, 0);
  std::string result = text != nullptr ? text : "";
  g_free(text);
  return result;
}

// Gets no page pointer, because it can run after the page is destroyed. The script's value is ours
// to release and is not handed to the app.
void scriptDone(GObject* view, GAsyncResult* result, gpointer /*unused*/) {
  GError* error = nullptr;
  if (JSCValue* value =
          webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error)) {
    g_object_unref(value);
  }
  if (error != nullptr) {
    // Cancelling is how destroy() ends running scripts, so it is not worth a warning.
    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      Log::warning(std::string("WebViewPage: a script failed: ") + error->message);
    }
    g_error_free(error);
  }
}

}  // namespace

// WebKit's signals, in GLib's calling convention, each handing on to the page.
struct WebViewPageSignals {
  static void loadChanged(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer page) {
    auto& self = *static_cast<WebViewPageWebKit*>(page);
    switch (event) {
      case WEBKIT_LOAD_STARTED:
        self.loadStarted();
        break;
      case WEBKIT_LOAD_COMMITTED:
        self.loadCommitted();
        break;
      case WEBKIT_LOAD_FINISHED:
        self.loadFinished();
        break;
      case WEBKIT_LOAD_REDIRECTED:
        break;
    }
  }

  static gboolean loadFailed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/, gchar* uri,
                             GError* error, gpointer page) {
    // WebKit reports a load that was stopped or replaced by another as cancelled; that is no
    // failure to tell the app about.
    const bool abandoned =
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
    static_cast<WebViewPageWebKit*>(page)->loadFailed(
        abandoned, "cannot load " + printableUrl(uri) + ": " + error->message);
    // No error page of WebKit's own: the app decides what the player sees.
    return TRUE;
  }

  static void webProcessTerminated(WebKitWebView* /*view*/,
                                   WebKitWebProcessTerminationReason reason, gpointer page) {
    static_cast<WebViewPageWebKit*>(page)->webProcessEnded(
        reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory" : "crashed");
  }

  static void messageReceived(WebKitUserContentManager* /*content*/, WebKitJavascriptResult* result,
                              gpointer page) {
    static_cast<WebViewPageWebKit*>(page)->messageArrived(
        textOf(webkit_javascript_result_get_js_value(result)));
  }
};

// Nothing may be delivered from here: weak_from_this() stays empty until a shared_ptr owns the
// page.
WebViewPageWebKit::WebViewPageWebKit(WebKitWebContext* context, WebViewCallbacks callbacks,
                                     const WebViewPageOptions& options)
    : callbacks_(std::move(callbacks)),
      context_(WEBKIT_WEB_CONTEXT(g_object_ref(context))),
      content_(contentWithBridge()),
      scripts_(g_cancellable_new()) {
  WebKitSettings* settings = pageSettings(options);
  // The context and the content manager can be given only at construction, hence g_object_new
  // instead of setters afterwards.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                       "user-content-manager", content_, "settings", settings,
                                       nullptr));
  g_object_unref(settings);
  // The window manager leaves a popup window alone, so it gets no frame and stays where place()
  // moves it.
  window_ = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  if (options.transparentBackground) {
    makeTransparent(window_, view_);
  }
  guardPage(view_);
  connectSignals();
}

WebViewPageWebKit::~WebViewPageWebKit() {
  destroy();
}

// The signals hold a bare pointer to the page, so destroy() must disconnect them before the page
// goes.
void WebViewPageWebKit::connectSignals() {
  g_signal_connect(view_, "load-changed", G_CALLBACK(WebViewPageSignals::loadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(WebViewPageSignals::loadFailed), this);
  g_signal_connect(view_, "web-process-terminated",
                   G_CALLBACK(WebViewPageSignals::webProcessTerminated), this);
  // Connected before the handler is registered, so no message can come unheard.
  g_signal_connect(content_, (std::string("script-message-received::") + kMessageHandler).c_str(),
                   G_CALLBACK(WebViewPageSignals::messageReceived), this);
  webkit_user_content_manager_register_script_message_handler(content_, kMessageHandler);
}

// Each side is clamped by itself: {-5, 10, 0, 0} becomes {0, 10, 0, 0}. The window follows at the
// next place().
void WebViewPageWebKit::setMargins(WebViewMargins margins) {
  if (margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0) {
    Log::warning("WebViewPage: negative margins are taken as 0");
    margins = {std::max(margins.left, 0), std::max(margins.top, 0), std::max(margins.right, 0),
               std::max(margins.bottom, 0)};
  }
  if (!destroyed_) {
    margins_ = margins;
  }
}

void WebViewPageWebKit::setVisible(bool visible) {
  if (!destroyed_) {
    visible_ = visible;
  }
}

void WebViewPageWebKit::place(const DesktopRect& gameWindow, Vec2 screenPixels) {
  if (destroyed_) {
    return;
  }
  const DesktopRect target =
      visible_ ? placePage(margins_, gameWindow, screenPixels) : DesktopRect{};
  // GTK is called only when the rectangle changes. Hidden pages and pages without room share the
  // same zero rectangle, so they are hidden once and not on each frame.
  if (target == placed_) {
    return;
  }
  placed_ = target;
  if (target.empty()) {
    gtk_widget_hide(window_);
    return;
  }
  // Moved and sized before it is shown, so the window does not appear at its old place first.
  gtk_window_move(GTK_WINDOW(window_), target.x, target.y);
  gtk_window_resize(GTK_WINDOW(window_), target.width, target.height);
  gtk_widget_show_all(window_);
}

// Raising loads_ drops reports of the previous load that are still queued; awaitingStart_ holds
// back those WebKit has yet to send. url_ changes even when the address is refused.
void WebViewPageWebKit::load(const std::string& url) {
  if (destroyed_) {
    return;
  }
  url_ = url;
  ++loads_;
  awaitingStart_ = true;
  loadFailed_ = false;
  if (destinationOf(url, pageDataFolder()) == WebViewDestination::Elsewhere) {
    // The previous load is stopped as well. awaitingStart_ remains set, so its cancellation is
    // ignored.
    webkit_web_view_stop_loading(view_);
    laterForThisLoad([error = "cannot load " + printableUrl(url) +
                              ": the web view loads http, https and data-folder files only"](
                         WebViewPageWebKit& page) { notify(page.callbacks_.error, error); });
    return;
  }
  webkit_web_view_load_uri(view_, url.c_str());
}

// Also runs when the page navigates by itself, for example through a link. Such a load reports
// under the current load number, and url_ keeps the address the app asked for.
void WebViewPageWebKit::loadStarted() {
  awaitingStart_ = false;
  loadFailed_ = false;
}

void WebViewPageWebKit::loadCommitted() {
  if (awaitingStart_) {
    return;
  }
  WebKitWebResource* resource = webkit_web_view_get_main_resource(view_);
  WebKitURIResponse* response =
      resource != nullptr ? webkit_web_resource_get_response(resource) : nullptr;
  const int status =
      response != nullptr ? static_cast<int>(webkit_uri_response_get_status_code(response)) : 0;
  // A 404 is reported, while 200 is not, nor is 0, which stands for no response. loadFailed_ is
  // left alone, so the server's error page can still be reported as loaded afterwards.
  if (status >= 400) {
    laterForThisLoad(
        [status](WebViewPageWebKit& page) { notify(page.callbacks_.httpError, status); });
  }
}

void WebViewPageWebKit::loadFinished() {
  // WebKit sends its finished event after a failed load too; loadFailed_ keeps that from being
  // reported as loaded.
  if (awaitingStart_ || loadFailed_) {
    return;
  }
  // The view's address reflects redirects, unlike url_. It is copied now because the view owns the
  // string and delivery comes later.
  const char* uri = webkit_web_view_get_uri(view_);
  laterForThisLoad([url = std::string(uri != nullptr ? uri : url_)](WebViewPageWebKit& page) {
    notify(page.callbacks_.loaded, url);
  });
}

void WebViewPageWebKit::loadFailed(bool abandoned, std::string error) {
  if (awaitingStart_) {
    return;
  }
  // Set for abandoned loads too, so that the finished event that follows them stays silent.
  loadFailed_ = true;
  if (!abandoned) {
    laterForThisLoad([error = std::move(error)](WebViewPageWebKit& page) {
      notify(page.callbacks_.error, error);
    });
  }
}

// Does not look at awaitingStart_, since the loss of the process concerns the page whichever load
// is due. A new load() before delivery still drops the report.
void WebViewPageWebKit::webProcessEnded(std::string reason) {
  loadFailed_ = true;
  laterForThisLoad([error = "the page's web process " + reason](WebViewPageWebKit& page) {
    notify(page.callbacks_.error, error);
  });
}

// Not tied to a load: a message already received is delivered even if another load is asked for
// meanwhile.
void WebViewPageWebKit::messageArrived(std::string message) {
  later([message = std::move(message)](WebViewPageWebKit& page) {
    notify(page.callbacks_.message, message);
  });
}

void WebViewPageWebKit::evaluateJavaScript(const std::string& script) {
  if (destroyed_) {
    return;
  }
  // The script runs in the page's own script world and sees its globals. All scripts share one
  // cancellable, so destroy() can end them together.
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, scripts_, scriptDone, nullptr);
}

void WebViewPageWebKit::destroy() {
  if (destroyed_) {
    return;
  }
  // Set before anything else, so a call back into the page during the teardown finds it destroyed
  // and returns.
  destroyed_ = true;
  visible_ = false;
  placed_ = {};
  ++loads_;
  queue_.close();
  g_cancellable_cancel(scripts_);
  g_clear_object(&scripts_);
  // Disconnected before loading stops and the window goes, since both could otherwise signal into
  // a page being torn down.
  g_signal_handlers_disconnect_by_data(content_, this);
  g_signal_handlers_disconnect_by_data(view_, this);
  webkit_user_content_manager_unregister_script_message_handler(content_, kMessageHandler);
  webkit_web_view_stop_loading(view_);
  // The window owns the view: both go, and with the last page the context's helper processes.
  gtk_widget_destroy(window_);
  window_ = nullptr;
  view_ = nullptr;
  g_clear_object(&content_);
  g_clear_object(&context_);
  // Moved out first: a callback may own something whose end calls back into the page.
  WebViewCallbacks released = std::move(callbacks_);
  // A moved-from std::function has no specified state, so the members are reset to empty before
  // `released` is destroyed.
  callbacks_ = {};
}

// The closure holds a weak pointer, so a waiting report does not prolong the page's life.
void WebViewPageWebKit::later(std::function<void(WebViewPageWebKit&)> deliver) {
  std::weak_ptr<WebViewPageWebKit> self = weak_from_this();
  queue_.post(1, [self, deliver = std::move(deliver)] {
    // Held for the whole delivery, so a callback that drops the last handle ends nothing early.
    if (auto page = self.lock(); page && !page->destroyed_) {
      deliver(*page);
    }
  });
}

void WebViewPageWebKit::laterForThisLoad(std::function<void(WebViewPageWebKit&)> deliver) {
  // The number is copied at posting and compared at delivery: a report posted under load 3 is
  // dropped if load() has raised loads_ to 4 by then.
  later([load = loads_, deliver = std::move(deliver)](WebViewPageWebKit& page) {
    if (page.loads_ == load) {
      deliver(page);
    }
  });
}

}  // namespace orb
