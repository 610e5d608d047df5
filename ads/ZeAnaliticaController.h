#pragma once

#include <string>

#include "platform/core/Behaviour.h"

// Initialises the social SDK and gathers what the house-ad network and the consent popup tell
// the servers about this install: the app id, the version, the device id and the country.
class ZeAnaliticaController : public orb::Behaviour {
 public:
  // Settings, set on the scene's component.
  int AppID = 0;
  std::string VersionCode = "1";

  // The device data, one value for the process; gathered by the first controller that starts
  // with success and kept for the run.
  static int IDApp;
  static std::string Version;
  // The default locale's country code exactly as the platform gives it; empty when the locale
  // has none; "00" until it has been read.
  static std::string pais;
  static std::string id_telefono;
  static bool inicializada;

  // The shared fields as a new process starts with them; run by `orb::resetSharedState()`.
  static void resetSharedState();

  // The system language as the two-letter code the servers use. These are older codes where
  // ISO 639-1 changed since: Belarusian "BY", Hebrew "IW", Indonesian "IN", Serbo-Croatian "SH".
  // Simplified and Traditional Chinese, and any language without a code, give "EN".
  static std::string Get2LetterISOCodeFromSystemLanguage();

  // Fills the shared fields from the settings and the device. A locale that cannot be read
  // leaves `pais` at "00" and `inicializada` false, so the next controller to start tries again.
  void inicializarDatos();

  // The social SDK's callbacks. They touch no controller, so they are safe to run after this
  // one has gone with its scene.
  static void InitCallback();
  // Pauses the game (time scale 0) while the SDK's screens cover it; 1 when it shows again.
  static void HideCallback(bool isGameShown);

 protected:
  // Activates the app when the social SDK is already initialised, else initialises it.
  void awake() override;
  // Gathers the device data unless it already has been.
  void start() override;
};
