#pragma once

// The stored joystick preferences in `Service<orb::Prefs>`: keys and the texts stored under
// them. Saved games hold these exact texts, so they never change. Plain `const char*`, since
// the store takes `std::string` keys.
namespace JoystickKeys {

// The side of the screen the joystick sits on: `kAnchorRight` or `kAnchorLeft`.
inline constexpr const char* kJoystickAnchor = "JoystickAnchor";
inline constexpr const char* kAnchorRight = "Right";
inline constexpr const char* kAnchorLeft = "Left";
// 1 when the joystick takes touches from its extended radius, else 0.
inline constexpr const char* kJoystickExtendedRadius = "JoystickExtendedRadius";

}  // namespace JoystickKeys
