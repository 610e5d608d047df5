#include "scenes/SceneKit.h"

#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scenekit {

orb::GameObject* child(const std::string& name, orb::GameObject* parent,
                       orb::Activation activation) {
  return orb::GameObject::create(name, activation, parent ? &parent->transform() : nullptr);
}

orb::Text* text(const std::string& name, orb::GameObject* parent, std::string initial) {
  orb::GameObject* object = child(name, parent);
  object->addComponent<orb::RectTransform>();
  auto* label = object->addComponent<orb::Text>();
  label->setText(std::move(initial));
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

}  // namespace scenekit
