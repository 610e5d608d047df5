#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace orb {
class Text;
}

// Small builders for scene content: named objects under a parent, and the widgets most panels
// are made of.
namespace scenekit {

orb::GameObject* child(const std::string& name, orb::GameObject* parent,
                       orb::Activation activation = orb::Activation::Active);
orb::Text* text(const std::string& name, orb::GameObject* parent, std::string initial = {});
// A picture-backed panel, hidden until something shows it.
orb::GameObject* panel(const std::string& name, orb::GameObject* parent);
orb::GameObject* button(const std::string& name, orb::GameObject* parent,
                        std::function<void()> onClick);

// A button handler that calls `handler` on `target` while it exists.
template <class T>
std::function<void()> call(T& target, void (T::*handler)()) {
  return [ref = orb::Ref<T>(&target), handler] { ((*ref).*handler)(); };
}

}  // namespace scenekit
