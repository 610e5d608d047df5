#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Task.h"

namespace orb {

// The main-thread mailbox of a stand-in SDK. Every notification the SDK sends is posted here and
// delivered in the timed-step stage of a later frame, in the order posted among those due, never
// inside the call that posted it; a notification posted while others are being delivered waits
// for a later frame. A pump (a timed step owned by no behaviour, so scene loads do not stop it)
// runs only while something is pending. An exception escaping a notification is logged under the
// queue's label and the others are still delivered. Notifications still pending when the queue
// goes or is closed, or when the host shuts down, are dropped. Posting needs a running host.
class SdkCallbackQueue {
 public:
  explicit SdkCallbackQueue(std::string label);
  ~SdkCallbackQueue();
  SdkCallbackQueue(const SdkCallbackQueue&) = delete;
  SdkCallbackQueue& operator=(const SdkCallbackQueue&) = delete;

  // Delivers `call` in the frame `frames` frames after the current one [Limit: >= 1; smaller
  // values count as 1].
  void post(int frames, std::function<void()> call);
  // Delivers `call` in the first later frame at which `seconds` of wall-clock time have passed,
  // whatever the time scale [Limit: >= 0].
  void postAfterSeconds(double seconds, std::function<void()> call);

  // Drops what is pending and ignores later posts (the SDK has shut down).
  void close();

  std::size_t pending() const;

 private:
  struct Item {
    std::int64_t frame;
    double wallTime;
    std::function<void()> call;
  };
  struct State {
    std::string label;
    std::vector<Item> items;
    bool pumping = false;
    bool open = true;
  };

  void push(Item item);
  static Task pump(std::weak_ptr<State> state);
  static void deliverDue(State& state);

  std::shared_ptr<State> state_;
};

}  // namespace orb
