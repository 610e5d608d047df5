#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace orb {
class RectTransform;
}

// Small builders for scene content: named objects under a parent, the widgets most panels are
// made of, and where they sit. Sizes and positions are canvas units (1080 high; 1920 wide on a
// 16:9 landscape screen, about 607 on a portrait one).
namespace scenekit {

// The storybook palette: dark ink on cream and parchment, greens for the meadow, deep red for
// what matters most.
inline constexpr orb::Color kCream{0.98f, 0.95f, 0.86f, 1};
inline constexpr orb::Color kParchment{0.93f, 0.86f, 0.70f, 1};
inline constexpr orb::Color kMeadow{0.66f, 0.82f, 0.56f, 1};
inline constexpr orb::Color kLeaf{0.42f, 0.66f, 0.38f, 1};
inline constexpr orb::Color kForest{0.18f, 0.36f, 0.20f, 1};
inline constexpr orb::Color kBerry{0.64f, 0.13f, 0.16f, 1};
inline constexpr orb::Color kGold{0.91f, 0.72f, 0.30f, 1};
inline constexpr orb::Color kInk{0.20f, 0.14f, 0.09f, 1};
// Dims the screen behind a window.
inline constexpr orb::Color kShade{0.04f, 0.07f, 0.04f, 0.6f};

inline constexpr int kTitleFont = 88;
inline constexpr int kHeadingFont = 60;
inline constexpr int kBodyFont = 40;
inline constexpr int kButtonFont = 40;
inline constexpr int kSmallFont = 30;
// Room between a widget and the screen's edge, or between neighbours.
inline constexpr float kMargin = 24;

// A card is kCardShare of its parent's width plus kCardExtra: about 560 units on a portrait phone,
// about 820 on a 16:9 landscape screen.
inline constexpr float kCardShare = 0.2f;
inline constexpr float kCardExtra = 440;

orb::GameObject* child(const std::string& name, orb::GameObject* parent,
                       orb::Activation activation = orb::Activation::Active);
// A text that spans its parent, in the body size.
orb::Text* text(const std::string& name, orb::GameObject* parent, std::string initial = {});
// A picture-backed panel, hidden until something shows it.
orb::GameObject* panel(const std::string& name, orb::GameObject* parent);
orb::GameObject* button(const std::string& name, orb::GameObject* parent,
                        std::function<void()> onClick);
// A rectangle of `colour` that presses pass through: backgrounds, plates, frames.
orb::GameObject* plate(const std::string& name, orb::GameObject* parent, orb::Color colour);
// Shows the sprite `name` (docs/art.md lists them) on the object's image, tinted by `tint`.
orb::GameObject* look(orb::GameObject* object, const std::string& sprite,
                      orb::Color tint = orb::Color::white());
// A picture that presses pass through, as `plate` but showing the sprite `name`.
orb::GameObject* picture(const std::string& name, orb::GameObject* parent,
                         const std::string& sprite);

// The scene's event system, which routes the player's presses to its widgets; without one
// nothing on screen can be pressed.
void eventSystem();

// The object's RectTransform. [Limit: it has one]
orb::RectTransform& rect(orb::GameObject* object);
// Anchors the widget, and its pivot, at `corner` of its parent (fractions, 0..1 each way), so a
// widget pinned to a corner or an edge stays inside it; `offset` moves it from there.
orb::RectTransform& pin(orb::GameObject* object, orb::Vec2 corner, orb::Vec2 offset,
                        orb::Vec2 size);
struct Margins {
  float left = 0, bottom = 0, right = 0, top = 0;
};
// Spans the parent, `margins` in from its edges.
orb::RectTransform& fill(orb::GameObject* object, Margins margins = {});
// A band across the parent, `top` below its upper edge, `height` high and `side` in from each
// side.
orb::RectTransform& band(orb::GameObject* object, float top, float height, float side = 0);
// As wide as a card less `side` on each side, `height` high, its centre `y` above the parent's.
orb::RectTransform& card(orb::GameObject* object, float height, float y = 0, float side = 0);

// Sets a text's size, colour and alignment.
orb::Text* style(orb::Text* label, int size, orb::Color colour,
                 orb::TextAlignment alignment = orb::TextAlignment::MiddleCenter);
// Gives a button its rounded face in `colour`, with a darker lip along its bottom that presses
// in while a finger holds it, so that it reads as something to press.
void face(orb::GameObject* button, orb::Color colour);
// A face and a caption "Caption" across it.
orb::Text* dress(orb::GameObject* button, orb::Color colour, std::string caption,
                 orb::Color ink = kCream, int size = kButtonFont);
// A rounded frame `thickness` wide just outside the widget's rectangle, so that it covers nothing
// the widget shows but its corners.
void frame(orb::GameObject* object, float thickness, orb::Color colour);
// A ring in `colour` hugging a button's rounded face from outside, its corners following the
// face's.
void ring(orb::GameObject* button, orb::Color colour);

// The Spanish words on a Spanish device, the English ones on any other.
std::string words(const char* english, const char* spanish);

// A button handler that calls `handler` on `target` while it exists.
template <class T>
std::function<void()> call(T& target, void (T::*handler)()) {
  return [ref = orb::Ref<T>(&target), handler] { ((*ref).*handler)(); };
}

}  // namespace scenekit
