#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/gles/SceneLighting.h"
#include "platform/render/gles/SceneMatrices.h"

namespace orb {

// What the programs need to know of the camera drawing now.
struct SceneView {
  Mat4 viewProjection;
  Vec3 eye;
  Vec3 forward;
  // Linear; the camera's clear colour, or the default sky when it clears to nothing.
  Color fogColour;
  // No fog when fogEnd <= fogStart.
  float fogStart = 0;
  float fogEnd = 0;
};

// `camera` seen through a view `aspect` (width / height) wide.
inline SceneView sceneView(const CameraView& camera, float aspect) {
  SceneView view;
  view.viewProjection = viewProjection(camera, aspect);
  view.eye = camera.position;
  view.forward = camera.rotation * Vec3::forward();
  view.fogColour = camera.clearColor.value_or(scenelight::kDefaultFogColour);
  if (!camera.orthographic) {
    view.fogStart = scenelight::kFogStart;
    view.fogEnd = scenelight::kFogEnd;
  }
  return view;
}

}  // namespace orb
