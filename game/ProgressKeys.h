#pragma once

// The stored keys of the saved progress in `Service<orb::Prefs>`. Saved games hold these exact
// texts, so they never change. Plain `const char*`, since the store takes `std::string` keys.
namespace ProgressKeys {

// The level the game scene plays, 1-based. Read it through `Progress::levelToPlay`.
inline constexpr const char* kNivel = "nivel";
// The highest unlocked level, 1-based.
inline constexpr const char* kNivelTotal = "nivelTotal";
// The stars of level i + 1 at entry i (an IntArrayStore array): 0 not won yet, else 1 to 3.
inline constexpr const char* kEstrellasArray = "EstrellasArray";
// 1 once the level select has normalised the stars array.
inline constexpr const char* kActualizado = "actualizado";

}  // namespace ProgressKeys
