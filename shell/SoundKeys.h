#pragma once

// The stored key of the sound switch in `Service<orb::Prefs>`. Saved games hold this exact
// text, so it never changes. Plain `const char*`, since the store takes `std::string` keys.
namespace SoundKeys {

// 1 (or absent) when music and effects play; anything else silences both.
inline constexpr const char* kSonido = "sonido";

}  // namespace SoundKeys
