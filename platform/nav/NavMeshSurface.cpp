#include "platform/nav/NavMeshSurface.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAssert.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/physics/Physics.h"

namespace orb {
namespace {

// Every surface alive, for the agents to find theirs (main thread only).
std::vector<NavMeshSurface*>& registry() {
  static std::vector<NavMeshSurface*> surfaces;
  return surfaces;
}

std::vector<NavMeshBox> staticBoxes() {
  std::vector<NavMeshBox> boxes;
  for (const Collider::Bounds& b : Physics::staticBounds()) {
    boxes.push_back({b.center, b.extents});
  }
  return boxes;
}

NavMeshBuildSettings settingsOf(const NavMeshSurface& s) {
  NavMeshBuildSettings settings;
  settings.agentRadius = s.agentRadius();
  settings.agentHeight = s.agentHeight();
  settings.agentClimb = s.agentClimb();
  return settings;
}

struct BuildResult {
  std::shared_ptr<NavMeshData> data;
  std::string error;
};

// A worker thread and the flag it sets as its last act.
struct Worker {
  std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread;

  bool finished() const { return done->load(std::memory_order_acquire); }
};

// Workers whose surface went before they finished. They own all they use, so they run to the
// end alone; each is joined once it has finished, when a later build starts, or at exit.
std::vector<Worker>& orphans() {
  // NOTE: statics go in the reverse order of their making; flushing makes the assertion queue
  // the workers write to before this list, so that it outlives them.
  NavAssert::flush();
  static std::vector<Worker> workers;
  return workers;
}

}  // namespace

// One surface's build on a worker thread.
struct NavMeshSurface::Job {
  std::shared_ptr<BuildResult> result = std::make_shared<BuildResult>();
  Worker worker;
};

NavMeshSurface::NavMeshSurface() {
  registry().push_back(this);
}

NavMeshSurface::~NavMeshSurface() {
  clear();
  std::erase(registry(), this);
}

bool NavMeshSurface::buildNavMesh() {
  return buildFromBoxes(staticBoxes());
}

bool NavMeshSurface::buildFromBoxes(const std::vector<NavMeshBox>& boxes) {
  return buildAll({this}, boxes);
}

bool NavMeshSurface::buildAll(const std::vector<NavMeshSurface*>& surfaces) {
  return buildAll(surfaces, staticBoxes());
}

bool NavMeshSurface::buildAll(const std::vector<NavMeshSurface*>& surfaces,
                              const std::vector<NavMeshBox>& boxes) {
  std::vector<NavMeshSurface*> present;
  std::copy_if(surfaces.begin(), surfaces.end(), std::back_inserter(present),
               [](NavMeshSurface* s) { return s != nullptr; });
  if (present.size() != surfaces.size()) {
    Log::error("NavMeshSurface::buildAll: a surface to build is missing");
  }
  std::vector<NavMeshBuildSettings> settings;
  for (NavMeshSurface* s : present) {
    settings.push_back(settingsOf(*s));
  }
  std::vector<BuildResult> results(present.size());
  auto buildOne = [&](std::size_t i) {
    results[i].data = NavMeshBuilder::build(boxes, settings[i], results[i].error);
  };
  // The calling thread builds the first surface while the others build the rest.
  std::vector<std::jthread> helpers;
  for (std::size_t i = 1; i < present.size(); ++i) {
    helpers.emplace_back(buildOne, i);
  }
  if (!present.empty()) {
    buildOne(0);
  }
  helpers.clear();
  NavAssert::flush();
  bool all = present.size() == surfaces.size();
  for (std::size_t i = 0; i < present.size(); ++i) {
    present[i]->dropJob();
    present[i]->adopt(std::move(results[i].data), results[i].error.c_str());
    all = all && present[i]->built();
  }
  return all;
}

void NavMeshSurface::startBuildAll(const std::vector<NavMeshSurface*>& surfaces) {
  startBuildAll(surfaces, staticBoxes());
}

void NavMeshSurface::startBuildAll(const std::vector<NavMeshSurface*>& surfaces,
                                   std::vector<NavMeshBox> boxes) {
  std::erase_if(orphans(), [](const Worker& w) { return w.finished(); });
  const auto shared = std::make_shared<const std::vector<NavMeshBox>>(std::move(boxes));
  for (NavMeshSurface* s : surfaces) {
    if (s == nullptr) {
      Log::error("NavMeshSurface::startBuildAll: a surface to build is missing");
      continue;
    }
    s->clear();
    s->job_ = std::make_unique<Job>();
    Job& job = *s->job_;
    job.worker.thread = std::jthread(
        [shared, settings = settingsOf(*s), result = job.result, done = job.worker.done] {
          result->data = NavMeshBuilder::build(*shared, settings, result->error);
          done->store(true, std::memory_order_release);
        });
  }
}

bool NavMeshSurface::finishBuild() const {
  if (job_ != nullptr) {
    const std::unique_ptr<Job> job = std::move(job_);
    job->worker.thread.join();
    NavAssert::flush();
    adopt(std::move(job->result->data), job->result->error.c_str());
  }
  return data_ != nullptr;
}

void NavMeshSurface::dropJob() {
  if (job_ == nullptr) {
    return;
  }
  if (!job_->worker.finished()) {
    orphans().push_back(std::move(job_->worker));
  }
  job_.reset();  // a finished worker is joined here
}

void NavMeshSurface::adopt(std::shared_ptr<NavMeshData> data, const char* error) const {
  data_ = std::move(data);
  if (data_ == nullptr) {
    Log::warning("NavMeshSurface '" + gameObject().name() + "' (agent type " +
                 std::to_string(agentTypeId_) + "): " + error);
  }
}

void NavMeshSurface::clear() {
  data_.reset();
  dropJob();
}

void NavMeshSurface::onDestroy() {
  clear();
}

NavMeshSurface* NavMeshSurface::forAgentType(int id) {
  for (NavMeshSurface* s : registry()) {
    if (s->agentTypeId_ == id && s->alive() && s->isActiveAndEnabled()) {
      return s;
    }
  }
  return nullptr;
}

bool NavMeshSurface::samplePosition(Vec3 p, Vec3& onSurface, float maxDistance) const {
  if (data_ == nullptr || !(maxDistance >= 0)) {
    return false;
  }
  Vec3 found;
  if (data_->nearest(p, {maxDistance, maxDistance, maxDistance}, found) == 0 ||
      Vec3::distance(found, p) > maxDistance) {
    return false;
  }
  onSurface = found;
  return true;
}

}  // namespace orb
