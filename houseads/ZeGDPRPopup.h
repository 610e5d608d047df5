#pragma once

#include <string>
#include <vector>

#include "ads/ZeControladorRedParent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The consent popup: asks users in the listed European countries, once, whether ads may go on
// being personalised, and keeps the answer under "GDPR_Aceptado" (1 accepted, 2 rejected;
// absent until answered), which the first ad SDK's adapter reads before each request. It lists
// one ad-policy link per network of the mediation. Its object's first child is the popup panel.
// Besides touch it answers keys: Tab or the arrows move a highlight over the link rows and the two
// answers, Return or Space presses the highlighted one; while a policy page opened from it is on
// screen the keys are the page's (the back key closes it).
class ZeGDPRPopup : public orb::Behaviour {
 public:
  static constexpr int kAccepted = 1;
  static constexpr int kRejected = 2;
  // Countries asked, as a plain substring search over this text. "EL" is what the servers call
  // Greece; locales say "GR", and Ireland ("IE") is asked too.
  static inline const std::string paisesUE =
      "DE,AT,BE,BG,CY,HR,DK,SK,SI,ES,EE,FI,FR,EL,HU,IO,IT,LV,LT,LU,MT,NL,PL,PT,UK,CZ,RO,SE,IE,GR,";

  // The live popup, set when its object starts.
  static orb::Ref<ZeGDPRPopup> esta;

  // Row i belongs to the mediation's i-th network: a button whose first child has the label.
  orb::Ref<orb::GameObject> contenedorLinks;
  orb::Ref<orb::Text> texto_general;
  orb::Ref<orb::Text> pregunta;
  // Their captions are the first texts found under them.
  orb::Ref<orb::Button> aceptar;
  orb::Ref<orb::Button> rechazar;

  // The shared instance as a new process starts with it; run by `orb::resetSharedState()`.
  static void resetSharedState();

  // Labels one policy link per network of the mediation and shows the popup when it has not been
  // answered and the device's country is listed; puts the Spanish texts in on a Spanish device.
  // Run once, when the mediation has initialised its networks.
  static void inicializarPopup();
  // True when the device's country is one of those asked.
  static bool isEurope();

  void mostrarPopupGDPR();
  void clickAceptar();
  void clickRechazar();
  // Shows the network's ad-policy page full screen through the house-ad network.
  void clickPoliticas(ZeControladorRedParent* cr);
  // The button the keys would press now, or null before a key has moved the highlight.
  orb::Button* focusedButton() const { return focused_.get(); }

 protected:
  void start() override;
  void update() override;

 private:
  void prepareLinks();
  void putSpanishTexts();
  void answer(int value);
  orb::GameObject* panel() const;
  bool policyPageOpen() const;
  // The shown link rows in order, then the reject and the accept buttons.
  std::vector<orb::Button*> focusOrder() const;
  void moveFocus(int step);
  void setFocus(orb::Button* button);

  orb::Ref<orb::Button> focused_;
  orb::Color focusedColour_;
};
