#pragma once

#include <map>
#include <string>

namespace orb {

// An ad request of the first ad SDK: named string extras that travel with the load, such as
// "npa" = "1" for non-personalised ads. Made with `AdRequestBuilder`.
struct AdRequest {
  std::map<std::string, std::string> extras;
};

class AdRequestBuilder {
 public:
  // A later extra of the same name replaces the earlier one.
  AdRequestBuilder& addExtra(std::string name, std::string value) {
    extras_[std::move(name)] = std::move(value);
    return *this;
  }
  AdRequest build() const { return {extras_}; }

 private:
  std::map<std::string, std::string> extras_;
};

}  // namespace orb
