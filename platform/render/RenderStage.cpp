#include "platform/render/RenderStage.h"

#include <cstddef>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Host.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace orb {
namespace {

// A world transform, composed in one walk up the parents (the transform's own accessors walk
// them once per value, and this runs for every mesh every frame).
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

Pose localPose(const Transform& t) {
  return {t.localPosition(), t.localRotation(), t.localScale()};
}

Pose compose(const Pose& parent, const Pose& local) {
  return {parent.position + parent.rotation * Vec3::scale(parent.scale, local.position),
          parent.rotation * local.rotation, Vec3::scale(parent.scale, local.scale)};
}

Pose worldPose(const Transform& t) {
  return t.parent() == nullptr ? localPose(t) : compose(worldPose(*t.parent()), localPose(t));
}

bool isIdentity(const Pose& pose) {
  return pose.position == Vec3::zero() && pose.rotation == Quat::identity() &&
         pose.scale == Vec3::one();
}

// The world poses of the meshes, for a frame in which nothing moves. Siblings come in runs (a
// maze's objects are made together under its root, which stands at the origin), so the parent's
// pose is composed once a run and skipped when it is the identity.
class PoseCache {
 public:
  Pose of(const Transform& t) {
    const Transform* parent = t.parent();
    if (parent == nullptr) {
      return localPose(t);
    }
    if (parent != parent_) {
      parent_ = parent;
      parentPose_ = worldPose(*parent);
      parentIsIdentity_ = isIdentity(parentPose_);
    }
    return parentIsIdentity_ ? localPose(t) : compose(parentPose_, localPose(t));
  }

 private:
  const Transform* parent_ = nullptr;
  Pose parentPose_;
  bool parentIsIdentity_ = false;
};

CameraView viewOf(const Camera& camera) {
  const Pose pose = worldPose(camera.transform());
  CameraView view;
  view.position = pose.position;
  view.rotation = pose.rotation;
  view.orthographic = camera.orthographic();
  view.orthographicSize = camera.orthographicSize();
  view.fieldOfView = camera.fieldOfView();
  view.nearClip = camera.nearClip();
  view.farClip = camera.farClip();
  view.clearColor = camera.clearColor();
  view.depth = camera.depth();
  view.target = camera.target();
  return view;
}

// Pictures before the screen, then lower depth first.
bool drawsBefore(const CameraView& a, const CameraView& b) {
  const bool aToScreen = a.target == nullptr;
  const bool bToScreen = b.target == nullptr;
  if (aToScreen != bToScreen) {
    return bToScreen;
  }
  return a.depth < b.depth;
}

// An insertion sort: stable (equal cameras keep creation order), in place (no buffer to
// allocate, as std::stable_sort would), and the cameras are few.
void sortForDrawing(std::vector<CameraView>& views) {
  for (std::size_t i = 1; i < views.size(); ++i) {
    for (std::size_t j = i; j > 0 && drawsBefore(views[j], views[j - 1]); --j) {
      std::swap(views[j], views[j - 1]);
    }
  }
}

}  // namespace

const RenderFrame& RenderStage::collect() {
  collectCameras();
  collectMeshes();
  return frame_;
}

void RenderStage::run() {
  renderer_->render(collect());
}

void RenderStage::collectCameras() {
  frame_.cameras.clear();
  for (const Camera* camera : Camera::all()) {
    if (camera->participates()) {
      frame_.cameras.push_back(viewOf(*camera));
    }
  }
  sortForDrawing(frame_.cameras);
}

void RenderStage::collectMeshes() {
  frame_.meshes.clear();
  PoseCache poses;
  for (const MeshRenderer* renderer : MeshRenderer::all()) {
    if (!renderer->participates()) {
      continue;
    }
    const Pose pose = poses.of(renderer->transform());
    Vec3 position = pose.position;
    if (renderer->center() != Vec3::zero()) {
      position += pose.rotation * Vec3::scale(pose.scale, renderer->center());
    }
    frame_.meshes.push_back({&renderer->mesh(), &renderer->material(), position,
                             pose.rotation * renderer->turn(),
                             Vec3::scale(pose.scale, renderer->size())});
  }
}

void attachRenderer(Host& host, Renderer& renderer) {
  host.stages().render = [stage = RenderStage(renderer)]() mutable { stage.run(); };
}

}  // namespace orb
