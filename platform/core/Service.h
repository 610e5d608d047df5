#pragma once

#include <cassert>

namespace orb {

// The one installed instance of a host service (preferences, HTTP, device, ...). The host, or a
// test host, installs each service at start-up and removes it at shutdown; components reach it
// through `get()`.
template <class T>
class Service {
 public:
  static T& get() {
    assert(instance_ != nullptr && "Service::get() called before the service was installed");
    return *instance_;
  }
  static T* tryGet() { return instance_; }
  static void install(T* instance) { instance_ = instance; }
  static void uninstall(T* instance) {
    if (instance_ == instance) {
      instance_ = nullptr;
    }
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace orb
