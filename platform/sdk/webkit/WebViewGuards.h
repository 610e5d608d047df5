#pragma once

#include <filesystem>

typedef struct _WebKitWebView WebKitWebView;

namespace orb {

// The folder whose files pages may load: the Resources service's data folder; empty (no file
// at all) when that service is not installed.
std::filesystem::path pageDataFolder();

// Keeps `view` to what a page of the game may do. Navigations (of any frame, redirects
// included) go ahead only to web addresses and data-folder files (see WebViewNavigation); any
// other address, and every new window the page asks for, is refused, and when the player's own
// gesture asked for it the address is handed to Device::openUrl, whose allow-list decides.
// Responses the view cannot show are refused rather than downloaded. Permission requests are
// denied, script dialogs, file choosers and the context menu are dismissed. Reads the Resources
// and Device services at each decision, so it needs none of them to exist yet.
void guardPage(WebKitWebView* view);

}  // namespace orb
