#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

// The four gameplay hint texts in the device language (Spanish, English, Turkish, Russian or
// Polish; any other language reads English), filled when the object is created.
class TextosIdiomas : public orb::Behaviour {
 public:
  // The most recently created instance; empty once it is destroyed.
  static orb::Ref<TextosIdiomas> Instance;
  // The shared instance as a new process starts with it; run by `orb::resetSharedState()`.
  static void resetSharedState();

  std::string textoReina;
  std::string textoPequeGrande;
  std::string textoConejo;
  std::string textoCartas;

  const std::string& getTextoCartas() const { return textoCartas; }
  const std::string& getTextoConejo() const { return textoConejo; }
  const std::string& getTextoPequeGrande() const { return textoPequeGrande; }
  const std::string& getTextoReina() const { return textoReina; }

 protected:
  void awake() override;
};
