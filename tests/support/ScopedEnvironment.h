#pragma once

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace orb::test {

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      apply(name, value);
    }
  }

  void set(const std::string& name, const std::optional<std::string>& value) {
    if (saved_.count(name) == 0) {
      const char* old = ::getenv(name.c_str());
      saved_[name] = old == nullptr ? std::nullopt : std::optional<std::string>(old);
    }
    apply(name, value);
  }
  void unset(const std::string& name) { set(name, std::nullopt); }

  // Clears every variable the locale lookup reads, then sets LANG.
  void useLang(const std::string& lang) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
      unset(name);
    }
    set("LANG", lang);
  }

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace orb::test
