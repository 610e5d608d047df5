#pragma once

#include <string>

#include "platform/device/SystemLanguage.h"

// The rate-us dialog's texts in one language.
struct LanguageText {
  orb::SystemLanguage Lang = orb::SystemLanguage::English;
  std::string Tittle;
  std::string Description;
  std::string Cancel;
  std::string Send;
  std::string Mssg1star;
  std::string Mssg2star;
  std::string Mssg3star;
  std::string Mssg4star;
  std::string Mssg5star;

  // The built-in English texts, used when the dialog is given none.
  static LanguageText english();
  // The thank-you message for a rating: 1 to 4 their own, any other value the 5-star one.
  const std::string& messageFor(int rating) const;
};
