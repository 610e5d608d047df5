#pragma once

// The stored key of the level clock in `Service<orb::Prefs>`. Saved games hold this exact text,
// so it never changes. Plain `const char*`, since the store takes `std::string` keys.
namespace ClockKeys {

// 1 while the level clock runs, else 0; the Queen polls it every frame.
inline constexpr const char* kTimerRunning = "TimerRunning";

}  // namespace ClockKeys
