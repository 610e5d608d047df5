#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace orb {

// One stored preference: an integer or a text. The latest write decides which.
using PrefsValue = std::variant<int, std::string>;

// Every preference by key.
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

}  // namespace orb
