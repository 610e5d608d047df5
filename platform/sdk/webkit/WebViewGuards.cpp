/*
 * Answers a WebKit view's signals so that requests from a page are settled in code, without a
 * dialog. guardPage connects the handlers; onDecidePolicy sorts policy decisions by type,
 * decideNavigation accepts or refuses an address, and handOut deals with a refused one. The
 * handlers share no state and look up services when called, so they are connected without user
 * data.
 */
#include "platform/sdk/webkit/WebViewGuards.h"

#include <webkit2/webkit2.h>

#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/device/Device.h"
#include "platform/device/UrlPolicy.h"
#include "platform/sdk/webkit/WebViewNavigation.h"

namespace orb {
namespace {

// Without a user gesture the address is only logged, so a page's script cannot open other apps by
// itself. With a gesture but no Device service it is dropped silently.
void handOut(WebKitNavigationAction* action, const std::string& url) {
  if (!webkit_navigation_action_is_user_gesture(action)) {
    Log::warning("WebViewPage: refused " + printableUrl(url) + " (not asked for by the player)");
    return;
  }
  if (Device* device = Service<Device>::tryGet()) {
    device->openUrl(url);
  }
}

// A new window is refused even for a web address: a link with target "_blank" to an https page
// goes to handOut instead of loading in the view. The result is true on both paths because the
// decision has been made.
bool decideNavigation(WebKitPolicyDecision* decision, bool newWindow) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (!newWindow && destinationOf(url, pageDataFolder()) != WebViewDestination::Elsewhere) {
    webkit_policy_decision_use(decision);
    return true;
  }
  webkit_policy_decision_ignore(decision);
  handOut(action, url);
  return true;
}

gboolean onDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer /*unused*/) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      return decideNavigation(decision, false);
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      return decideNavigation(decision, true);
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      if (!webkit_response_policy_decision_is_mime_type_supported(
              WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      // FALSE leaves a response the view can show to WebKit's default handling, which lets it
      // load.
      return FALSE;
  }
  return FALSE;
}

gboolean onPermissionRequest(WebKitWebView* /*view*/, WebKitPermissionRequest* request,
                             gpointer /*unused*/) {
  webkit_permission_request_deny(request);
  return TRUE;
}

gboolean onFileChooser(WebKitWebView* /*view*/, WebKitFileChooserRequest* request,
                       gpointer /*unused*/) {
  // The cancel answers the page's request, and TRUE keeps WebKit from opening its own chooser.
  webkit_file_chooser_request_cancel(request);
  return TRUE;
}

// Handled without an answer: alerts close, confirms and prompts are declined.
gboolean onScriptDialog(WebKitWebView* /*view*/, WebKitScriptDialog* /*dialog*/,
                        gpointer /*unused*/) {
  return TRUE;
}

gboolean onContextMenu(WebKitWebView* /*view*/, WebKitContextMenu* /*menu*/, GdkEvent* /*event*/,
                       WebKitHitTestResult* /*hit*/, gpointer /*unused*/) {
  return TRUE;
}

}  // namespace

std::filesystem::path pageDataFolder() {
  const Resources* resources = Service<Resources>::tryGet();
  return resources != nullptr ? resources->dataFolder() : std::filesystem::path();
}

// Connect before the view's first load: a decision made earlier does not pass through these
// handlers.
void guardPage(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(onPermissionRequest), nullptr);
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(onFileChooser), nullptr);
  g_signal_connect(view, "script-dialog", G_CALLBACK(onScriptDialog), nullptr);
  g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), nullptr);
}

}  // namespace orb
