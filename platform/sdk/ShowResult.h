#pragma once

#include <optional>
#include <string_view>

namespace orb {

// How a full-screen ad that was on screen ended: watched to the end, skipped by the user, or
// broken off by an error.
enum class ShowResult { Finished, Skipped, Failed };

// "finished", "skipped", "failed".
std::string_view toString(ShowResult result);
// The result named by `text` (any case); none for other texts.
std::optional<ShowResult> parseShowResult(std::string_view text);

}  // namespace orb
