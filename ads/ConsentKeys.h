#pragma once

// The stored key of the consent answer in `Service<orb::Prefs>`. Saved games hold this exact
// text, so it never changes. Plain `const char*`, since the store takes `std::string` keys.
namespace ConsentKeys {

// The answer to the consent popup: 1 accepted, 2 rejected; absent until it is answered.
inline constexpr const char* kGdprAceptado = "GDPR_Aceptado";

}  // namespace ConsentKeys
