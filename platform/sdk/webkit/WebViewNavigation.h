#pragma once

#include <filesystem>
#include <string_view>

namespace orb {

// Where a page of the desktop web view may go.
enum class WebViewDestination {
  Web,        // an http or https address: the page loads it
  DataFile,   // a "file:" address of a file inside the data folder: the page loads it
  Elsewhere,  // anything else: never loaded; a link the player follows goes to the device
};

// Sorts `url` (the scheme in any case). A "file:" address counts as DataFile only when its path,
// percent escapes decoded, any query or fragment dropped and symbolic links followed, lies
// inside `dataFolder`; an empty `dataFolder` admits no file at all.
WebViewDestination destinationOf(std::string_view url, const std::filesystem::path& dataFolder);

}  // namespace orb
