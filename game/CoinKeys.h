#pragma once

// The stored key of the coin purse in `Service<orb::Prefs>`. Saved games hold this exact text,
// so it never changes. Plain `const char*`, since the store takes `std::string` keys.
namespace CoinKeys {

// The coin balance.
inline constexpr const char* kCoins = "Coins";

}  // namespace CoinKeys
