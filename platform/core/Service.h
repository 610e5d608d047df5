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

// Installs `instance` as `Service<T>` for as long as this lives, then puts back the service that
// was installed before (none, or the test host's): how a test puts one fake in place of a
// service. The composition root installs everything else.
template <class T>
class ScopedService {
 public:
  explicit ScopedService(T& instance) : instance_(&instance), previous_(Service<T>::tryGet()) {
    Service<T>::install(instance_);
  }
  ~ScopedService() {
    Service<T>::uninstall(instance_);
    Service<T>::install(previous_);
  }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  T* instance_;
  T* previous_;
};

}  // namespace orb
