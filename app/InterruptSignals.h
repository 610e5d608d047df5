#pragma once

#include <signal.h>

// Turns SIGINT (Ctrl-C) and SIGTERM into a request to stop that the frame loop polls, so an
// interrupted game still saves the player's progress and prints its summary. The handlers are
// installed for the object's lifetime and the previous ones come back afterwards. Each handler
// fires once: a second signal while the game is stopping takes the default action and ends it.
class InterruptSignals {
 public:
  InterruptSignals();
  ~InterruptSignals();
  InterruptSignals(const InterruptSignals&) = delete;
  InterruptSignals& operator=(const InterruptSignals&) = delete;

  // True once SIGINT or SIGTERM arrived while an InterruptSignals lived.
  static bool requested();

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};
