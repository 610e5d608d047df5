#pragma once

#include <cstdint>

// What showing a dialog does to the dialog already in front, if there is one. With none in front
// every option shows the new dialog.
enum class DialogShow : std::int32_t {
  // The new dialog is destroyed at once and nothing else happens.
  DONT_SHOW_IF_OTHERS_SHOWING = 0,
  // The one in front closes (with its animation); the new one is pushed and shown.
  REPLACE_CURRENT = 1,
  // The one in front is hidden but stays on the stack; the new one is pushed and shown.
  STACK = 2,
  // The given dialog, already on the stack, comes back to the front: shown, not pushed again.
  SHOW_PREVIOUS = 3,
  // The one in front stays visible; the new one is pushed and shown over it.
  OVER_CURRENT = 4,
};
