/*
 * Makes and places the widgets that the scenes are assembled from, keeping no state of its own.
 * The makers build on child() and add components; the placers (pin, fill, band, card) rewrite the
 * anchors, pivot, position and size of a RectTransform, so the last one called wins; the dressers
 * put named sprites, colours and captions on what was made. An object therefore has to be made
 * before it is placed or dressed. Of the placers, only fill() adds a missing RectTransform.
 */
#include "scenes/SceneKit.h"

#include <utility>

#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/LanguageRules.h"
#include "ui/EventSystemChecker.h"

namespace scenekit {
namespace {

// The lip along the bottom of the button sprite, in canvas units.
constexpr float kEdgeHeight = 10;
// The width of the ring the frame sprite draws, in canvas units.
constexpr float kFrameRing = 12;
// How far the button ring sprite reaches outside the button sprite, in canvas units.
constexpr float kButtonRing = 6;

std::shared_ptr<const orb::Sprite> spriteNamed(const std::string& name) {
  return orb::Service<orb::Resources>::get().loadSpriteByName(name);
}

}  // namespace

// A null parent makes a root object.
orb::GameObject* child(const std::string& name, orb::GameObject* parent,
                       orb::Activation activation) {
  return orb::GameObject::create(name, activation, parent ? &parent->transform() : nullptr);
}

// fill() supplies the RectTransform, so callers may move the label afterwards with band() or
// rect().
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

// The Image starts without a sprite and the rectangle without a place: callers follow with a
// placer and then face(), dress() or a picture of their own.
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
  // Otherwise a plate drawn over a button would take the presses meant for it.
  image->raycastTarget = false;
  return object;
}

// Replaces the tint as well as the sprite, so a call without a tint turns a coloured image white
// again. An existing Image is reused and keeps its other settings.
orb::GameObject* look(orb::GameObject* object, const std::string& sprite, orb::Color tint) {
  auto* image = object->getComponent<orb::Image>();
  if (image == nullptr) {
    image = object->addComponent<orb::Image>();
  }
  image->setSprite(spriteNamed(sprite));
  image->setColor(tint);
  return object;
}

// look() finds the plate's own Image, so the picture still lets presses through.
orb::GameObject* picture(const std::string& name, orb::GameObject* parent,
                         const std::string& sprite) {
  return look(plate(name, parent, orb::Color::white()), sprite);
}

void eventSystem() {
  orb::GameObject::create(EventSystemChecker::kObjectName)->addComponent<orb::EventSystem>();
}

// Dereferences the component unchecked: an object from child() needs a RectTransform added first.
orb::RectTransform& rect(orb::GameObject* object) {
  return *object->getComponent<orb::RectTransform>();
}

// With both anchors on one point, sizeDelta is the plain size. The offset must point inwards:
// corner {1, 1}, offset {-20, -20} and size {96, 96} cover 20 to 116 units in from the right and
// top edges.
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
  // With stretched anchors, sizeDelta is added to the parent's size and the position shifts the
  // centre. Margins {12, 10, 12, 0} in a 220 by 110 button give {-24, -10} and {0, 5}: 196 by 100,
  // raised by 5. Negative margins reach outside the parent.
  r->sizeDelta = {-margins.left - margins.right, -margins.bottom - margins.top};
  r->anchoredPosition = {(margins.left - margins.right) / 2, (margins.bottom - margins.top) / 2};
  return *r;
}

orb::RectTransform& band(orb::GameObject* object, float top, float height, float side) {
  orb::RectTransform& r = rect(object);
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  // The pivot is on the upper edge and y grows upwards, so -top places that edge directly,
  // whatever the height.
  r.pivot = {0.5f, 1};
  r.anchoredPosition = {0, -top};
  r.sizeDelta = {-2 * side, height};
  return r;
}

orb::RectTransform& card(orb::GameObject* object, float height, float y, float side) {
  orb::RectTransform& r = rect(object);
  // The anchors give a fifth of the parent's width and sizeDelta adds the rest: 0.2 * 1920 + 440 =
  // 824, or 784 with a side of 20.
  r.anchorMin = {0.5f - kCardShare / 2, 0.5f};
  r.anchorMax = {0.5f + kCardShare / 2, 0.5f};
  r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = {0, y};
  r.sizeDelta = {kCardExtra - 2 * side, height};
  return r;
}

// Writes the alignment on each call, so restyling a left-aligned label without naming one centres
// it.
orb::Text* style(orb::Text* label, int size, orb::Color colour, orb::TextAlignment alignment) {
  label->setFontSize(size);
  label->setColor(colour);
  label->alignment = alignment;
  return label;
}

void face(orb::GameObject* button, orb::Color colour) {
  look(button, "button", colour);
  // An object without a Button still gets the face, just no pressed sprite.
  if (auto* pressable = button->getComponent<orb::Button>()) {
    pressable->setPressedSprite(spriteNamed("button_pressed"));
  }
}

orb::Text* dress(orb::GameObject* button, orb::Color colour, std::string caption, orb::Color ink,
                 int size) {
  face(button, colour);
  orb::Text* label = text("Caption", button, std::move(caption));
  // The bottom margin keeps the caption off the lip, so it is centred on the visible face, 5 units
  // above the button's centre.
  fill(&label->gameObject(), {12, kEdgeHeight, 12, 0});
  return style(label, size, ink);
}

void frame(orb::GameObject* object, float thickness, orb::Color colour) {
  orb::GameObject* ring = picture("Frame", object, "frame");
  // Negative margins grow the ring past the widget: a thickness of 6 adds 12 to its width and
  // height, and the border is then drawn at 6 / 12 = 0.5 of its own width.
  fill(ring, {-thickness, -thickness, -thickness, -thickness});
  auto* image = ring->getComponent<orb::Image>();
  image->setColor(colour);
  // The ring's corners keep their shape; its width follows the frame's.
  image->borderMultiplier = thickness / kFrameRing;
}

void ring(orb::GameObject* button, orb::Color colour) {
  orb::GameObject* made = picture("Ring", button, "button_ring");
  // The reach is that of the sprite, so unlike frame() it needs no border scaling.
  fill(made, {-kButtonRing, -kButtonRing, -kButtonRing, -kButtonRing});
  made->getComponent<orb::Image>()->setColor(colour);
}

// Chosen when called: a caption built from it does not follow a later change of language.
std::string words(const char* english, const char* spanish) {
  return LanguageRules::isSpanish() ? spanish : english;
}

}  // namespace scenekit
