/*
 * Prepares, shows and drives the consent popup. inicializarPopup works on the instance that
 * start() stored in esta: it fills the policy links from the mediation's networks, then stops if
 * an answer is stored, and otherwise decides on country and language. update() turns key presses
 * into highlight moves or clicks on the same buttons that touch uses. Both answers end in
 * answer(), which stores the choice before hiding the panel, while policy links open through the
 * house-ad controller.
 */
#include "houseads/ZeGDPRPopup.h"

#include <algorithm>
#include <cctype>

#include "ads/ConsentKeys.h"
#include "ads/PubliController.h"
#include "ads/ZeAnaliticaController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/SharedStateReset.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"

namespace {

constexpr const char* kSpanishGeneralText =
    "Nos tomamos muy en serio tu derecho a la privacidad y queremos informarte de la manera en "
    "que utilizamos tus datos. Puedes modificar tus preferencias desde el menú de ajustes en el "
    "momento que quieras. \n Recopilamos tus datos para mejorar la experiencia de uso dentro de "
    "la aplicación.Los datos que se comparten con terceros(como los controladores de anuncios y "
    "anunciantes) se utilizan para asegurarnos que recibes un contenido de calidad y relevante "
    "para ti. A continuación puedes ver como nuestros socios utilizan tu información.";
constexpr const char* kSpanishQuestion = "¿Continuar viendo anuncios relevantes para ti?";

std::string toUpper(std::string text) {
  // The character is taken as unsigned because std::toupper is undefined for negative values,
  // which the bytes of accented UTF-8 text can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

void setTextOf(orb::Text* label, const char* content) {
  if (label != nullptr) {
    label->setText(content);
  }
}

orb::Text* captionOf(orb::Button* button) {
  return button == nullptr ? nullptr : button->gameObject().getComponentInChildren<orb::Text>(true);
}

const orb::SharedStateReset kReset{&ZeGDPRPopup::resetSharedState};

// The highlight on the button the keys would press.
constexpr orb::Color kFocusColour{1.0f, 0.84f, 0.35f, 1};

}  // namespace

orb::Ref<ZeGDPRPopup> ZeGDPRPopup::esta;

void ZeGDPRPopup::resetSharedState() {
  esta = nullptr;
}

void ZeGDPRPopup::start() {
  esta = this;
}

void ZeGDPRPopup::update() {
  const orb::GameObject* p = panel();
  const orb::Input* input = orb::Service<orb::Input>::tryGet();
  // Keys count only while the panel is really on screen. The policy page check keeps a Return
  // meant for the page from also pressing the highlighted button beneath it.
  if (p == nullptr || !p->activeInHierarchy() || input == nullptr || policyPageOpen()) {
    return;
  }
  using orb::Key;
  // One chain of else-ifs, so a frame either moves the highlight once or presses, never both.
  if (input->getKeyDown(Key::Tab) || input->getKeyDown(Key::DownArrow) ||
      input->getKeyDown(Key::RightArrow)) {
    moveFocus(1);
  } else if (input->getKeyDown(Key::UpArrow) || input->getKeyDown(Key::LeftArrow)) {
    moveFocus(-1);
  } else if ((input->getKeyDown(Key::Return) || input->getKeyDown(Key::Space)) && focused_) {
    focused_->click();
  }
}

bool ZeGDPRPopup::policyPageOpen() const {
  const ZeNuestraController* houseAds = ZeNuestraController::esta.get();
  // Policy pages are held in the same member as interstitials, so an open interstitial blocks the
  // keys as well.
  return houseAds != nullptr && houseAds->webViewInter != nullptr;
}

std::vector<orb::Button*> ZeGDPRPopup::focusOrder() const {
  std::vector<orb::Button*> order;
  if (contenedorLinks) {
    for (orb::Transform* row : contenedorLinks->transform().children()) {
      auto* button = row->gameObject().getComponent<orb::Button>();
      // Rows that are switched off are skipped, so the highlight can't land on a link the user
      // doesn't see.
      if (button != nullptr && row->gameObject().activeSelf()) {
        order.push_back(button);
      }
    }
  }
  for (orb::Button* answer : {rechazar.get(), aceptar.get()}) {
    if (answer != nullptr) {
      order.push_back(answer);
    }
  }
  return order;
}

void ZeGDPRPopup::moveFocus(int step) {
  const std::vector<orb::Button*> order = focusOrder();
  if (order.empty()) {
    return;
  }
  // Compares by pointer. With no highlight, or when the highlighted button has left the order, for
  // example because its row was switched off, this gives end() and the move starts afresh.
  const auto at = std::find(order.begin(), order.end(), focused_.get());
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  // From no highlight, forwards starts at the first and backwards at the last.
  const std::ptrdiff_t from = at == order.end() ? (step > 0 ? -1 : count) : at - order.begin();
  // The remainder of a negative number is negative in C++, hence the added count. With 3 buttons,
  // one step back from the first gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the last. Backwards
  // from no highlight gives 3 - 1 = 2 as well.
  setFocus(order[static_cast<std::size_t>(((from + step) % count + count) % count)]);
}

void ZeGDPRPopup::setFocus(orb::Button* button) {
  // The old button gets its colour back before the new one's is read. With a single button in the
  // order both are the same, and the reverse order would save the highlight as its normal colour.
  if (auto* image = focused_ ? focused_->gameObject().getComponent<orb::Image>() : nullptr) {
    image->setColor(focusedColour_);
  }
  focused_ = button;
  if (auto* image = button != nullptr ? button->gameObject().getComponent<orb::Image>() : nullptr) {
    focusedColour_ = image->color();
    image->setColor(kFocusColour);
  }
}

void ZeGDPRPopup::inicializarPopup() {
  ZeGDPRPopup* popup = esta.get();
  if (popup == nullptr) {
    orb::Log::warning("aaa ZeGDPRPopup: No hay popup de consentimiento que preparar");
    return;
  }
  // Comes before the check for a stored answer, so the links are also ready when the popup is
  // opened later by someone who has already answered.
  popup->prepareLinks();
  // Zero stands for no answer yet; both answer values are nonzero and end the work here.
  if (orb::Service<orb::Prefs>::get().getInt(ConsentKeys::kGdprAceptado, 0) != 0) {
    return;
  }
  if (isEurope()) {
    popup->mostrarPopupGDPR();
  }
  if (toUpper(ZeAnaliticaController::Get2LetterISOCodeFromSystemLanguage()) == "ES") {
    popup->putSpanishTexts();
  }
}

// The country code is raised to upper case first, as the list is: "de" is searched as "DE" and
// found.
bool ZeGDPRPopup::isEurope() {
  // A plain substring search: an empty code is found in any text.
  return paisesUE.find(toUpper(ZeAnaliticaController::pais)) != std::string::npos;
}

void ZeGDPRPopup::prepareLinks() {
  const PubliController* mediation = PubliController::publiController.get();
  if (mediation == nullptr || !contenedorLinks) {
    orb::Log::warning("aaa ZeGDPRPopup: No hay mediación o contenedor para los enlaces");
    return;
  }
  const std::vector<orb::Transform*>& rows = contenedorLinks->transform().children();
  const std::vector<orb::Ref<orb::GameObject>>& networks = mediation->controladoresRedes;
  for (std::size_t i = 0; i < networks.size(); ++i) {
    ZeControladorRedParent* cr =
        networks[i] ? networks[i]->getComponent<ZeControladorRedParent>() : nullptr;
    if (cr == nullptr) {
      orb::Log::warning("aaa ZeGDPRPopup: La red " + std::to_string(i) + " no tiene controlador");
      // The index still advances, so row and network numbers stay paired: if network 1 has no
      // controller, network 2 still uses row 2 and row 1 is left as the scene has it.
      continue;
    }
    if (i >= rows.size()) {
      orb::Log::warning("aaa ZeGDPRPopup: No hay fila para el enlace de " + cr->nombrePublico);
      // Rows are used in order, so once one is lacking, all later networks lack theirs too.
      return;
    }
    orb::GameObject& row = rows[i]->gameObject();
    row.setActive(true);
    if (!row.transform().children().empty()) {
      if (auto* label =
              row.transform().children().front()->gameObject().getComponent<orb::Text>()) {
        label->setText(cr->nombrePublico + " Ads Policy");
      }
    }
    if (auto* button = row.getComponent<orb::Button>()) {
      // The listener outlives this loop, so it holds references instead of the raw pointers. A
      // network that is gone by then arrives as null, which clickPoliticas ignores.
      button->addListener(
          [popup = orb::Ref<ZeGDPRPopup>(this), network = orb::Ref<ZeControladorRedParent>(cr)] {
            popup->clickPoliticas(network.get());
          });
    }
  }
}

void ZeGDPRPopup::putSpanishTexts() {
  setTextOf(texto_general.get(), kSpanishGeneralText);
  setTextOf(pregunta.get(), kSpanishQuestion);
  setTextOf(captionOf(aceptar.get()), "Aceptar");
  setTextOf(captionOf(rechazar.get()), "Rechazar");
}

void ZeGDPRPopup::mostrarPopupGDPR() {
  if (orb::GameObject* p = panel()) {
    p->setActive(true);
  }
}

void ZeGDPRPopup::clickAceptar() {
  answer(kAccepted);
}

void ZeGDPRPopup::clickRechazar() {
  answer(kRejected);
}

void ZeGDPRPopup::answer(int value) {
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  prefs.setInt(ConsentKeys::kGdprAceptado, value);
  // Saved at once, before the panel closes, so the answer doesn't wait for a later save.
  prefs.save();
  // Restores the highlighted button's own colour, so a reopened popup starts without a highlight.
  setFocus(nullptr);
  if (orb::GameObject* p = panel()) {
    p->setActive(false);
  }
}

void ZeGDPRPopup::clickPoliticas(ZeControladorRedParent* cr) {
  if (cr == nullptr) {
    return;
  }
  ZeNuestraController* houseAds = ZeNuestraController::esta.get();
  if (houseAds == nullptr) {
    orb::Log::warning("aaa ZeGDPRPopup: No hay red propia para mostrar " + cr->linkPoliticas);
    return;
  }
  // The page goes into webViewInter, which is what policyPageOpen looks at to hand the keys over.
  houseAds->mostrarURL(cr->linkPoliticas);
}

orb::GameObject* ZeGDPRPopup::panel() const {
  const std::vector<orb::Transform*>& children = transform().children();
  // The popup's own object stays active while this child is switched on and off, so start() and
  // update() don't depend on the panel being shown.
  return children.empty() ? nullptr : &children.front()->gameObject();
}
