#include "platform/ui/UiDrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Font.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orb {
namespace {

// The largest rectangle of the sprite's aspect ratio that fits in `rect`, centred in it.
PixelRect fitted(const PixelRect& rect, const Sprite& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0 || rect.empty()) {
    return rect;
  }
  const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
  if (rect.width > rect.height * aspect) {
    const float width = rect.height * aspect;
    return {rect.x + (rect.width - width) / 2, rect.y, width, rect.height};
  }
  const float height = rect.width / aspect;
  return {rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

// `value` within 0..1; a value that is not a number shows nothing.
float unitRange(float value) {
  return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

// A pressed button shows its pressed picture, if it has one.
const Sprite* spriteOf(const Image& image) {
  const Button* button = image.gameObject().getComponent<Button>();
  if (button != nullptr && button->look() == Button::Look::Pressed && button->pressedSprite()) {
    return button->pressedSprite().get();
  }
  return image.sprite().get();
}

// A button's picture darkens while pressed, unless it has a picture of its own for that, and
// greys while it cannot be pressed.
Color withLook(Color color, const GameObject& object) {
  const Button* button = object.getComponent<Button>();
  if (button == nullptr) {
    return color;
  }
  switch (button->look()) {
    case Button::Look::Pressed:
      if (button->pressedSprite()) {
        return color;
      }
      return {color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a};
    case Button::Look::Disabled: {
      // Most of the way to a slightly darker grey of the same lightness.
      const float grey = 0.8f * (color.r + color.g + color.b) / 3;
      const auto towardsGrey = [grey](float c) { return c + (grey - c) * 0.6f; };
      return {towardsGrey(color.r), towardsGrey(color.g), towardsGrey(color.b), color.a};
    }
    case Button::Look::Normal:
      break;
  }
  return color;
}

// The fewest texels a sprite pixel that still give a screen pixel at least one texel: from the
// border's size on screen when sliced, else from the picture's.
int scaleFor(const Sprite& sprite, const PixelRect& rect, Vec2 borderScale, bool sliced) {
  float density = std::max(borderScale.x, borderScale.y);
  if (!sliced && sprite.width > 0 && sprite.height > 0) {
    density = std::max(rect.width / static_cast<float>(sprite.width),
                       rect.height / static_cast<float>(sprite.height));
  }
  // A few per cent over a whole scale does not show; it need not double the texture.
  constexpr float kTolerance = 0.05f;
  const int scale = static_cast<int>(std::ceil(density - kTolerance));
  return std::clamp(scale, 1, kMaxSpriteScale);
}

}  // namespace

const UiDrawList& UiDrawListBuilder::build() {
  list_.clear();
  walk_.run(*this);
  return list_;
}

void UiDrawListBuilder::visit(const UiWidget& widget) {
  if (const auto* image = dynamic_cast<const Image*>(&widget.graphic)) {
    addImage(*image, widget);
  } else if (const auto* text = dynamic_cast<const Text*>(&widget.graphic)) {
    addText(*text, widget);
  }
}

void UiDrawListBuilder::addImage(const Image& image, const UiWidget& widget) {
  UiQuad& quad = list_.addQuad();
  const Sprite* sprite = image.picture.empty() ? spriteOf(image) : nullptr;
  if (!image.picture.empty()) {
    quad.kind = UiQuadKind::Picture;
    quad.sprite.assign(image.picture);
    quad.path.clear();
  } else if (sprite != nullptr) {
    quad.kind = UiQuadKind::Sprite;
    quad.sprite.assign(sprite->name);
    quad.path.assign(sprite->path.native());
  } else {
    quad.kind = UiQuadKind::Plain;
    quad.sprite.clear();
    quad.path.clear();
  }
  quad.rect = sprite && image.preserveAspect ? fitted(widget.rect, *sprite) : widget.rect;
  quad.color = withLook(image.color(), image.gameObject());
  quad.color.a *= widget.alpha;
  quad.clip = widget.clip;
  quad.fill = image.fillMethod;
  quad.fillAmount = unitRange(image.fillAmount);
  const bool sliced =
      sprite != nullptr && image.fillMethod == FillMethod::None && sprite->border.any();
  quad.border = sliced ? sprite->border : SpriteBorder{};
  const float multiplier = std::abs(image.borderMultiplier);
  quad.borderScale = {std::abs(widget.frame.scale.x) * multiplier,
                      std::abs(widget.frame.scale.y) * multiplier};
  quad.scale = sprite != nullptr ? scaleFor(*sprite, quad.rect, quad.borderScale, sliced) : 1;
}

void UiDrawListBuilder::addText(const Text& text, const UiWidget& widget) {
  UiText& entry = list_.addText();
  entry.text.assign(text.text());
  if (const Font* font = text.font().get()) {
    entry.font.assign(font->name);
    entry.fontPath.assign(font->path.native());
  } else {
    entry.font.clear();
    entry.fontPath.clear();
  }
  entry.size = static_cast<float>(text.fontSize()) * std::abs(widget.frame.scale.y);
  entry.color = text.color();
  entry.color.a *= widget.alpha;
  entry.rect = widget.rect;
  entry.alignment = text.alignment;
  entry.clip = widget.clip;
}

}  // namespace orb
