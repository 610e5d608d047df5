#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace orb {

// A multicast event: handlers run in subscription order with the sender and the event record.
// Handlers are bound member functions, so the same pair can be unsubscribed; a handler whose
// object (a host object) has been destroyed is skipped. Raising takes a copy of the list, so
// handlers that subscribe or unsubscribe during the call change only later raises. An exception
// from one handler is logged and the others still run.
template <class Args>
class Event {
 public:
  using Handler = std::function<void(Object* sender, const Args& args)>;

  explicit Event(std::string name = "event") : name_(std::move(name)) {}

  template <class C>
  void subscribe(C* target, void (C::*method)(Object*, const Args&)) {
    Entry entry{target, keyOf(method), {}, false, [target, method](Object* sender, const Args& a) {
                  (target->*method)(sender, a);
                }};
    if constexpr (std::is_base_of_v<Object, C>) {
      entry.token = target->lifeToken();
      entry.watched = true;
    }
    entries_.push_back(std::move(entry));
  }

  template <class C>
  void unsubscribe(C* target, void (C::*method)(Object*, const Args&)) {
    const Key key = keyOf(method);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->target == target && it->key == key) {
        entries_.erase(it);
        return;
      }
    }
  }

  void raise(Object* sender, const Args& args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.watched && e.token.expired()) {
        continue;
      }
      try {
        e.call(sender, args);
      } catch (const std::exception& ex) {
        Log::error("Exception in a handler of " + name_ + ": " + ex.what());
      } catch (...) {
        Log::error("Unknown exception in a handler of " + name_);
      }
    }
  }

  // Live subscriptions.
  std::size_t size() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) {
      n += (e.watched && e.token.expired()) ? 0 : 1;
    }
    return n;
  }
  void clear() { entries_.clear(); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;

  template <class M>
  static Key keyOf(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
    Key key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  struct Entry {
    const void* target;
    Key key;
    std::weak_ptr<const char> token;
    bool watched;
    Handler call;
  };

  std::string name_;
  std::vector<Entry> entries_;
};

}  // namespace orb
