#pragma once

// The stored keys of the rate-us dialog in `Service<orb::Prefs>`. Saved games hold these exact
// texts, so they never change. Plain `const char*`, since the store takes `std::string` keys.
namespace RatingKeys {

// The star rating last chosen, 1 to 5; it words the thank-you toast.
inline constexpr const char* kRateToSend = "RateToSend";
// 1 once the player has sent a rating, so the dialog is not offered again.
inline constexpr const char* kIsRated = "IsRated";

}  // namespace RatingKeys
