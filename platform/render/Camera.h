#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace orb {

// A camera of the scene. The null backend draws nothing; the camera keeps its projection and
// target for the game components and the renderer that read them. It looks along its object's
// forward axis.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The enabled camera on an active object tagged "MainCamera" (the first made, when several
  // qualify), or null.
  static Camera* main();
  // Every camera that exists now, enabled or not, in creation order.
  static const std::vector<Camera*>& all();

  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool on) { orthographic_ = on; }
  // Half the vertical size of the view in metres, for orthographic cameras [Limit: > 0]. Default 5.
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float s) { orthographicSize_ = s; }
  // Vertical field of view in degrees, for perspective cameras [Limit: 1..179]. Default 60.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // Render-to-texture target name (the map camera draws into the map picture); empty = screen.
  const std::string& targetTexture() const { return targetTexture_; }
  void setTargetTexture(std::string name) { targetTexture_ = std::move(name); }

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  bool enabled_ = true;
  std::string targetTexture_;
};

}  // namespace orb
