/*
 * Turns show results into lower-case names and back; parsing compares with the names that printing
 * yields, so both directions share one list of spellings.
 */
#include "platform/sdk/ShowResult.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace orb {

std::string_view toString(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      return "finished";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Failed:
      return "failed";
  }
  // Reached only by a value outside the three enumerators, such as one made by a cast.
  return "finished";
}

std::optional<ShowResult> parseShowResult(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
    if (lower == toString(result)) {
      return result;
    }
  }
  return std::nullopt;
}

}  // namespace orb
