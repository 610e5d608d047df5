#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Srgb.h"

namespace orb {

// A view of the scene: where it looks from (its object's world position, looking along the
// object's forward axis with its up axis up), its projection, what it clears and where it draws.
// The render stage hands every enabled camera on an active object to the renderer each frame.
// Main thread only.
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
  // Distances of the near and far clipping planes in metres [Limit: 0 < near < far]. Default 0.3
  // and 1000.
  float nearClip() const { return nearClip_; }
  float farClip() const { return farClip_; }
  void setClipPlanes(float nearMetres, float farMetres);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // True when it takes part in the frame: alive, enabled, on an active object.
  bool participates() const;

  // The colour the view is cleared to before drawing; nothing clears the depth only, so the
  // camera draws over what the cameras before it drew. Default: a sky blue.
  const std::optional<Color>& clearColor() const { return clearColor_; }
  void setClearColor(std::optional<Color> colour) { clearColor_ = colour; }
  // Order among the cameras drawing into the same place: lower depths draw first; equal depths
  // keep creation order. Default 0.
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }

  // The picture this camera draws into, or null for the screen.
  const RenderTarget* target() const { return target_ ? &*target_ : nullptr; }
  void setTarget(std::optional<RenderTarget> target) { target_ = std::move(target); }
  // The name of the picture it draws into; empty for the screen.
  const std::string& targetTexture() const;

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float nearClip_ = 0.3f;
  float farClip_ = 1000;
  bool enabled_ = true;
  std::optional<Color> clearColor_ = fromSrgb({0.62f, 0.80f, 0.93f, 1});
  float depth_ = 0;
  std::optional<RenderTarget> target_;
};

}  // namespace orb
