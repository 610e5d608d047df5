/*
 * Supplies the fallback English texts and picks the reply to a star rating.
 */
#include "ui/LanguageText.h"

LanguageText LanguageText::english() {
  // Values are matched to fields by position, so a field added or moved in the struct needs the
  // same change here.
  return {
      orb::SystemLanguage::English,
      "Rate Us",
      "Do you like the app? If you liked it we would love you to rate us with 5 stars.",
      "Cancel",
      "Send",
      "We are sorry. We will try to improve :(",
      ":( we still have a lot to improve. Thanks for the feedbak.",
      "Wow, we still have to improve. Thanks for the feedbak. :)",
      "Thanks for the feedback. We are glad you like it and we will try to improve it :)",
      "Great! It makes us happy that you like it! :)",
  };
}

// The reference points into this object, so it must not be kept longer than the object lives.
const std::string& LanguageText::messageFor(int rating) const {
  switch (rating) {
    case 1:
      return Mssg1star;
    case 2:
      return Mssg2star;
    case 3:
      return Mssg3star;
    case 4:
      return Mssg4star;
    default:
      return Mssg5star;
  }
}
