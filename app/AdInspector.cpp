/*
 * Builds a text overlay and fills it from the ad journal, the mediation controller's static fields
 * and the stored consent. create assembles the objects, update decides each frame whether to
 * toggle or rewrite, and refresh sets the four texts together. The text builders are static and
 * take no state from the overlay, so they can be called without one. They also cope with a missing
 * controller, missing preferences or an empty journal by saying so in words.
 */
#include "app/AdInspector.h"

#include <string_view>

#include "ads/AdJournal.h"
#include "ads/ConsentKeys.h"
#include "ads/PubliController.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using Line = AdJournal::Line;

constexpr orb::Color kBackdrop{0.05f, 0.06f, 0.09f, 0.88f};
constexpr orb::Color kPaper{0.96f, 0.96f, 0.94f, 1};
constexpr orb::Color kAccent{0.98f, 0.80f, 0.20f, 1};
constexpr float kEdge = 32;

// Adds a text line block that spans the panel's width, with `top` measured downwards from the
// panel's upper edge. Both anchors sit on that edge, so sizeDelta.x is relative to the panel: a
// panel 1000 wide gives a block of 1000 - 2 * 32 = 936.
orb::Text* band(const std::string& name, orb::GameObject* panel, float top, float height, int size,
                orb::Color colour) {
  orb::GameObject* object =
      orb::GameObject::create(name, orb::Activation::Active, &panel->transform());
  auto* rect = object->addComponent<orb::RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = {0, -top};
  rect->sizeDelta = {-2 * kEdge, height};
  auto* text = object->addComponent<orb::Text>();
  text->alignment = orb::TextAlignment::UpperLeft;
  text->setFontSize(size);
  text->setColor(colour);
  // Keeps the text from catching touches.
  text->raycastTarget = false;
  return text;
}

// A missing key or a value of another type gives an empty string, so an odd journal line can still
// be shown.
std::string text(const Line& line, const char* key) {
  const auto it = line.find(key);
  return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One journal line as text. A request with one step reads like "#7 request banner 1 (Menu): Unity
// loaded, -> loaded"; each step ends in a comma, the last one too. Events without a waterfall show
// just the network and result they carry.
std::string describe(const Line& line) {
  std::string out = "#" + std::to_string(line.value("seq", 0)) + ' ' + text(line, "event");
  const std::string event = text(line, "event");
  if (event == "request" || event == "handOn") {
    out += ' ' + text(line, "format") + ' ' + std::to_string(line.value("placement", 0)) + " (" +
           text(line, "scene") + "):";
    for (const Line& step : line.value("waterfall", Line::array())) {
      out += ' ' + text(step, "network") + ' ' + text(step, "answer");
      if (step.contains("reason")) {
        out += " (" + text(step, "reason") + ')';
      }
      out += ',';
    }
    out += " -> " + text(line, "outcome");
  } else if (line.contains("network")) {
    out += ' ' + text(line, "network");
    if (line.contains("result")) {
      out += ' ' + text(line, "result");
    }
  }
  return out;
}

}  // namespace

bool AdInspector::enabledBy(const orb::Settings& settings) {
#ifdef NDEBUG
  constexpr bool kBuildDefault = false;
#else
  constexpr bool kBuildDefault = true;
#endif
  return settings.getBool(kSetting, kBuildDefault);
}

AdInspector* AdInspector::create() {
  // Stays inactive until the canvas, the panel and the text references are in place, and is
  // switched on at the end. The panel itself starts inactive, which is what isOpen reads as
  // closed.
  orb::GameObject* root = orb::GameObject::create("AdInspector", orb::Activation::Inactive);
  root->addComponent<orb::Canvas>()->sortingOrder = kSortingOrder;
  auto* inspector = root->addComponent<AdInspector>();
  orb::GameObject* panel =
      orb::GameObject::create("AdInspectorPanel", orb::Activation::Inactive, &root->transform());
  auto* rect = panel->addComponent<orb::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {-2 * kEdge, -2 * kEdge};
  auto* backdrop = panel->addComponent<orb::Image>();
  backdrop->setColor(kBackdrop);
  band("AdInspectorTitle", panel, kEdge, 50, 40, kAccent)
      ->setText("Ad inspector: why no ad, and what was shown");
  // The bands are placed by hand and must not overlap: this one ends at 100 + 40 = 140 and the
  // next starts at 150. The spacing band is taller because its text has two lines.
  inspector->consent_ = band("AdInspectorConsent", panel, 100, 40, 30, kPaper);
  inspector->spacing_ = band("AdInspectorSpacing", panel, 150, 80, 30, kPaper);
  inspector->networks_ = band("AdInspectorNetworks", panel, 240, 200, 28, kPaper);
  inspector->decisions_ = band("AdInspectorDecisions", panel, 450, 560, 24, kPaper);
  inspector->panel_ = panel;
  orb::dontDestroyOnLoad(root);
  root->setActive(true);
  return inspector;
}

bool AdInspector::isOpen() const {
  return panel_ && panel_->activeSelf();
}

void AdInspector::toggle() {
  const bool open = !isOpen();
  panel_->setActive(open);
  // A closed overlay is not refreshed, so its texts may be old; they are rewritten as it opens.
  if (open) {
    refresh();
  }
}

// True once for a press that has lasted long enough. Both the start and the current position must
// lie in the corner, so a finger that slid in or has moved out does not count.
bool AdInspector::cornerHeldLongEnough() {
  const orb::Input* input = orb::Service<orb::Input>::tryGet();
  if (input == nullptr || input->touchCount() == 0) {
    return false;
  }
  // y grows upwards here, so the top corner begins one corner side below the screen's full height.
  const float top = orb::Input::kReferenceScreen.y - kCornerSide;
  for (const orb::Touch& touch : input->touches()) {
    const bool inCorner = touch.pressPosition.x <= kCornerSide && touch.pressPosition.y >= top &&
                          touch.position.x <= kCornerSide && touch.position.y >= top;
    // The press start time serves as the identity of a press. Unscaled time keeps the hold
    // counting while the game is paused with time scale 0.
    if (!touch.ended && inCorner && touch.pressTime != toggledPress_ &&
        orb::Time::unscaledTime() - touch.pressTime >= kHoldSeconds) {
      // Marked before the scene is checked: a hold that matures in another scene is used up and
      // cannot toggle later, when the title scene appears under the same finger.
      toggledPress_ = touch.pressTime;
      return orb::SceneManager::active().name == kTitleScene;
    }
  }
  return false;
}

void AdInspector::update() {
  if (cornerHeldLongEnough()) {
    toggle();
  }
  // The timed rewrite is needed because the spacing countdown changes without any new journal
  // line.
  if (isOpen() && (AdJournal::shared().lineCount() != shownLines_ ||
                   orb::Time::unscaledTime() - shownAt_ >= 1)) {
    refresh();
  }
}

void AdInspector::refresh() {
  shownLines_ = AdJournal::shared().lineCount();
  shownAt_ = orb::Time::unscaledTime();
  consent_->setText(consentText());
  spacing_->setText(spacingText());
  networks_->setText(networksText());
  decisions_->setText(decisionsText());
}

std::string AdInspector::consentText() {
  const orb::Prefs* prefs = orb::Service<orb::Prefs>::tryGet();
  // Without a stored answer the text differs from a refusal. Once stored, 1 reads as accepted and
  // any other value as rejected, with the number shown: 0 gives "consent: rejected (0)".
  if (prefs == nullptr || !prefs->hasKey(ConsentKeys::kGdprAceptado)) {
    return "consent: not answered (ads are personalised)";
  }
  const int answer = prefs->getInt(ConsentKeys::kGdprAceptado, 0);
  return std::string("consent: ") + (answer == 1 ? "accepted" : "rejected") + " (" +
         std::to_string(answer) + ")";
}

std::string AdInspector::spacingText() {
  const PubliController* controller = PubliController::publiController.get();
  if (controller == nullptr) {
    return "spacing: no mediation yet";
  }
  const auto& list = controller->tiempos_entre_inters;
  // A negative index becomes a huge unsigned value, fails the size test below and so falls back to
  // the single spacing, as an index past the end does.
  const auto entry = static_cast<std::size_t>(controller->indice_tiempos_entre_inters);
  const bool fromList = list && entry < list->size();
  const int seconds = fromList ? (*list)[entry] : controller->tiempoEntreInterstitials;
  // Subtracted in 64 bits, so the difference cannot overflow.
  const std::int64_t elapsed =
      std::int64_t{PubliController::Time_now()} - PubliController::tiempo_ultimo_inter;
  // The spacing must be exceeded, not just reached, hence the extra second. With 60 s set, 45 s
  // elapsed leaves 16, 60 leaves 1 and 61 leaves 0.
  const std::int64_t left = elapsed > seconds ? 0 : seconds + 1 - elapsed;
  std::string out =
      "spacing: " +
      (fromList ? "list entry " + std::to_string(entry) + ", " : std::string("single, ")) +
      std::to_string(seconds) + " s; ";
  // Zero stands for no interstitial so far; the elapsed time would then be the whole clock value,
  // so it is not printed.
  out += PubliController::tiempo_ultimo_inter == 0
             ? "no interstitial has passed yet"
             : "last passed " + std::to_string(elapsed) + " s ago";
  out += "\nnext interstitial " +
         (left == 0 ? std::string("may pass now") : "passes in " + std::to_string(left) + " s");
  return out;
}

std::string AdInspector::networksText() {
  if (!PubliController::manejadoresRedes) {
    return "networks: not initialised (waiting for the ad configuration)";
  }
  const auto& known = AdJournal::shared().networks();
  std::string out = "networks:";
  for (const auto& handler : *PubliController::manejadoresRedes) {
    // An entry whose adapter is gone is left out of the list.
    const ZeControladorRedParent* adapter = handler.get();
    if (adapter == nullptr) {
      continue;
    }
    out += "\n  " + adapter->red + ": ";
    // The journal is keyed by network name, so an adapter's `red` must equal the name it journals
    // under, or it shows as not asked yet.
    const auto state = known.find(adapter->red);
    if (state == known.end()) {
      out += "not asked yet";
      continue;
    }
    out += state->second.answer;
    if (!state->second.reason.empty()) {
      out += " (" + state->second.reason + ")";
    }
    out += ", asked " + std::to_string(state->second.asked) + ", shown " +
           std::to_string(state->second.shown);
  }
  return out;
}

std::string AdInspector::decisionsText() {
  const auto& lines = AdJournal::shared().lines();
  if (lines.empty()) {
    return "no decisions yet";
  }
  std::string out = "recent decisions, newest first:";
  int shown = 0;
  // Walks back from the last line, the newest, and stops at the limit: of 10 lines it shows the
  // 10th down to the 3rd.
  for (auto it = lines.rbegin(); it != lines.rend() && shown < kDecisionsShown; ++it, ++shown) {
    out += "\n" + describe(*it);
  }
  return out;
}
