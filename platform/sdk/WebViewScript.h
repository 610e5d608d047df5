#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orb {

// The little a stand-in page understands of JavaScript: one call of the page-to-app channel,
//   orbwright.postMessage('ua=' + navigator.userAgent);
// whose argument joins quoted texts (single or double quotes, a backslash escapes the next
// character) and navigator.userAgent with "+". Returns the text such a script sends, with
// `userAgent` for navigator.userAgent, or std::nullopt for any other script.
std::optional<std::string> messageSentBy(std::string_view script, std::string_view userAgent);

}  // namespace orb
