#pragma once

#include <string>
#include <string_view>

namespace orb {

// Which addresses the device may hand to the system opener: web pages and store pages only.
// The scheme ("http", "https" or "market", any case) must be followed by "://" and a non-empty
// host; no space or control character may appear anywhere. Everything else — "file:",
// "javascript:", "intent:", bare words — is refused, so a bad link from a server reply can
// never open a local file or run a command.
bool isOpenableUrl(std::string_view url);

// `url` fit for a log line: control characters shown as '?', at most 200 characters kept.
std::string printableUrl(std::string_view url);

}  // namespace orb
