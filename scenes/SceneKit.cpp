#include "scenes/SceneKit.h"

#include <array>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/LanguageRules.h"
#include "ui/EventSystemChecker.h"

namespace scenekit {
namespace {

constexpr float kEdgeHeight = 10;
constexpr float kEdgeShade = 0.7f;

orb::Color darker(orb::Color colour, float factor) {
  return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

}  // namespace

orb::GameObject* child(const std::string& name, orb::GameObject* parent,
                       orb::Activation activation) {
  return orb::GameObject::create(name, activation, parent ? &parent->transform() : nullptr);
}

orb::Text* text(const std::string& name, orb::GameObject* parent, std::string initial) {
  orb::GameObject* object = child(name, parent);
  fill(object);
  auto* label = object->addComponent<orb::Text>();
  label->setText(std::move(initial));
  label->setFontSize(kBodyFont);
  return label;
}

orb::GameObject* panel(const std::string& name, orb::GameObject* parent) {
  orb::GameObject* object = child(name, parent, orb::Activation::Inactive);
  object->addComponent<orb::RectTransform>();
  object->addComponent<orb::Image>();
  return object;
}

orb::GameObject* button(const std::string& name, orb::GameObject* parent,
                        std::function<void()> onClick) {
  orb::GameObject* object = child(name, parent);
  object->addComponent<orb::RectTransform>();
  object->addComponent<orb::Image>();
  object->addComponent<orb::Button>()->addListener(std::move(onClick));
  return object;
}

orb::GameObject* plate(const std::string& name, orb::GameObject* parent, orb::Color colour) {
  orb::GameObject* object = child(name, parent);
  object->addComponent<orb::RectTransform>();
  auto* image = object->addComponent<orb::Image>();
  image->setColor(colour);
  image->raycastTarget = false;
  return object;
}

void eventSystem() {
  orb::GameObject::create(EventSystemChecker::kObjectName)->addComponent<orb::EventSystem>();
}

orb::RectTransform& rect(orb::GameObject* object) {
  return *object->getComponent<orb::RectTransform>();
}

orb::RectTransform& pin(orb::GameObject* object, orb::Vec2 corner, orb::Vec2 offset,
                        orb::Vec2 size) {
  orb::RectTransform& r = rect(object);
  r.anchorMin = r.anchorMax = r.pivot = corner;
  r.anchoredPosition = offset;
  r.sizeDelta = size;
  return r;
}

orb::RectTransform& fill(orb::GameObject* object, Margins margins) {
  auto* r = object->getComponent<orb::RectTransform>();
  if (r == nullptr) {
    r = object->addComponent<orb::RectTransform>();
  }
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 0.5f};
  r->sizeDelta = {-margins.left - margins.right, -margins.bottom - margins.top};
  r->anchoredPosition = {(margins.left - margins.right) / 2, (margins.bottom - margins.top) / 2};
  return *r;
}

orb::RectTransform& band(orb::GameObject* object, float top, float height, float side) {
  orb::RectTransform& r = rect(object);
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 1};
  r.anchoredPosition = {0, -top};
  r.sizeDelta = {-2 * side, height};
  return r;
}

orb::RectTransform& card(orb::GameObject* object, float height, float y, float side) {
  orb::RectTransform& r = rect(object);
  r.anchorMin = {0.5f - kCardShare / 2, 0.5f};
  r.anchorMax = {0.5f + kCardShare / 2, 0.5f};
  r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = {0, y};
  r.sizeDelta = {kCardExtra - 2 * side, height};
  return r;
}

orb::Text* style(orb::Text* label, int size, orb::Color colour, orb::TextAlignment alignment) {
  label->setFontSize(size);
  label->setColor(colour);
  label->alignment = alignment;
  return label;
}

void face(orb::GameObject* button, orb::Color colour) {
  button->getComponent<orb::Image>()->setColor(colour);
  orb::GameObject* edge = plate("Edge", button, darker(colour, kEdgeShade));
  orb::RectTransform& r = rect(edge);
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  r.sizeDelta = {0, kEdgeHeight};
}

orb::Text* dress(orb::GameObject* button, orb::Color colour, std::string caption, orb::Color ink,
                 int size) {
  face(button, colour);
  orb::Text* label = text("Caption", button, std::move(caption));
  fill(&label->gameObject(), {12, kEdgeHeight, 12, 0});
  return style(label, size, ink);
}

namespace {

// Four strips `thickness` wide just outside the widget's rectangle, one along each edge; the top
// and bottom ones cover the corners.
void strips(orb::GameObject* object, float thickness, orb::Color colour, bool catchPresses) {
  struct Strip {
    const char* name;
    orb::Vec2 anchorMin, anchorMax, pivot;
  };
  constexpr std::array<Strip, 4> kStrips{{
      {"Top", {0, 1}, {1, 1}, {0.5f, 0}},
      {"Bottom", {0, 0}, {1, 0}, {0.5f, 1}},
      {"Left", {0, 0}, {0, 1}, {1, 0.5f}},
      {"Right", {1, 0}, {1, 1}, {0, 0.5f}},
  }};
  const std::string kind = catchPresses ? "Shade" : "Frame";
  for (const Strip& strip : kStrips) {
    orb::GameObject* made = plate(kind + strip.name, object, colour);
    made->getComponent<orb::Image>()->raycastTarget = catchPresses;
    orb::RectTransform& r = rect(made);
    r.anchorMin = strip.anchorMin;
    r.anchorMax = strip.anchorMax;
    r.pivot = strip.pivot;
    const bool across = strip.anchorMin.y == strip.anchorMax.y;
    r.sizeDelta = across ? orb::Vec2{2 * thickness, thickness} : orb::Vec2{thickness, 0};
  }
}

}  // namespace

void frame(orb::GameObject* object, float thickness, orb::Color colour) {
  strips(object, thickness, colour, false);
}

void surround(orb::GameObject* object) {
  // Farther than the widest canvas reaches.
  constexpr float kReach = 4000;
  strips(object, kReach, kShade, true);
}

std::string words(const char* english, const char* spanish) {
  return LanguageRules::isSpanish() ? spanish : english;
}

}  // namespace scenekit
