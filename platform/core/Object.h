#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace orb {

// Raised when code uses a reference whose object has been destroyed. The host catches it like
// any other exception from a hook and logs it.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of everything the host destroys: game objects and components. Each carries a life token
// that weak references watch; the token dies when the host really destroys the object.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // False once the host has destroyed the object (at the end of the frame of `destroy`).
  bool alive() const { return token_ != nullptr; }
  std::weak_ptr<const char> lifeToken() const { return token_; }

 private:
  friend class World;
  void endLife() { token_.reset(); }

  std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

// A weak handle to a host object: reads as empty once its target is destroyed. Dereferencing an
// empty handle throws `MissingReferenceError`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer
  Ref(T* target) : target_(target) {  // NOLINT(google-explicit-constructor)
    if (target != nullptr) {
      token_ = target->lifeToken();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return token_.expired() ? nullptr : target_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &deref(); }
  T& operator*() const { return deref(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T& deref() const {
    T* p = get();
    if (p == nullptr) {
      throw MissingReferenceError("a reference to a destroyed or unset object was used");
    }
    return *p;
  }

  T* target_ = nullptr;
  std::weak_ptr<const char> token_;
};

}  // namespace orb
