/*
 * Runs coroutines as timed steps held in one list. `start` runs a task up to its first wait;
 * `suspendOn` then records in the running routine what it waits for and which coroutine to
 * continue. `resumeDue` continues those whose wait has ended, while external waits come back
 * through `resumeExternal`. Ended routines are marked stopped and erased by `compact`, which holds
 * off while `depth_` shows that a pass over the list is under way.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"

namespace orb {
namespace {

Scheduler* gScheduler = nullptr;
Scheduler::Routine* gRunning = nullptr;

std::string describe(const Scheduler::Routine& r) {
  std::string where = r.label.empty() ? std::string("timed step") : "timed step " + r.label;
  if (r.owner != nullptr && r.owner->alive()) {
    where += " on '" + r.owner->gameObject().name() + "'";
  }
  return where;
}

}  // namespace

Scheduler::Scheduler() {
  gScheduler = this;
}

Scheduler::~Scheduler() {
  // Destroy the frames while the scheduler still exists: their waits may refer back to it.
  for (auto& r : routines_) {
    r->stopped = true;
    r->root = Task{};
  }
  routines_.clear();
  if (gScheduler == this) {
    gScheduler = nullptr;
  }
}

Scheduler& Scheduler::current() {
  assert(gScheduler != nullptr && "Scheduler::current() called with no host running");
  return *gScheduler;
}

Scheduler::Routine* Scheduler::running() {
  return gRunning;
}

CoroutineHandle Scheduler::start(Behaviour* owner, Task task, std::string label) {
  if (!task.valid() || task.done()) {
    return {};
  }
  auto routine = std::make_unique<Routine>();
  routine->id = nextId_++;
  routine->owner = owner;
  routine->label = std::move(label);
  // The handle is taken before the task is moved into `root`.
  routine->leaf = task.handle();
  routine->root = std::move(task);
  Routine& r = *routine;
  routines_.push_back(std::move(routine));
  // Copied out first because `resume` may finish the routine and erase it, leaving `r` dangling.
  CoroutineHandle handle{r.id};
  resume(r);
  return handle;
}

void Scheduler::stop(CoroutineHandle handle) {
  if (Routine* r = find(handle.id)) {
    if (r->running) {
      r->stopped = true;  // its frame is destroyed once it suspends
    } else {
      finish(*r);
    }
  }
}

void Scheduler::stopAllOf(const Behaviour* owner) {
  // Raising `depth_` keeps `finish` from erasing entries while this loop indexes the list.
  ++depth_;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Routine& r = *routines_[i];
    if (r.owner == owner && !r.stopped) {
      stop({r.id});
    }
  }
  --depth_;
  compact();
}

bool Scheduler::isRunning(CoroutineHandle handle) const {
  return find(handle.id) != nullptr;
}

std::size_t Scheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; }));
}

Scheduler::Routine* Scheduler::find(std::uint64_t id) const {
  if (id == 0) {
    return nullptr;
  }
  for (const auto& r : routines_) {
    if (r->id == id && !r->stopped) {
      return r.get();
    }
  }
  return nullptr;
}

void Scheduler::resumeDue() {
  ++depth_;
  // The size is fixed up front: routines started during this pass have already run to their first
  // wait and are not visited. Indexing also survives the reallocation that such a start can cause.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Routine& r = *routines_[i];
    if (due(r)) {
      resume(r);
    }
  }
  --depth_;
  compact();
}

void Scheduler::resumeExternal(std::uint64_t id) {
  // A routine stopped before its external work finished is not found, so the late callback does
  // nothing.
  Routine* r = find(id);
  if (r != nullptr && !r->running && r->wait == WaitKind::External) {
    ++depth_;
    resume(*r);
    --depth_;
  }
}

bool Scheduler::due(const Routine& r) const {
  // A wait never ends in the frame it began, even one of zero seconds: suspended in frame 7, it
  // can be due from frame 8.
  if (r.stopped || r.running || r.suspendedFrame >= Time::frameCount()) {
    return false;
  }
  switch (r.wait) {
    case WaitKind::ScaledSeconds:
      return Time::time() >= r.until;
    case WaitKind::WallSeconds:
      return Time::unscaledTime() >= r.until;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Condition:
      try {
        return r.condition && r.condition();
      } catch (const std::exception& e) {
        Log::error("Exception in the wait condition of " + describe(r) + ": " + e.what());
        // A condition that throws counts as not met and is tried again on the next pass.
        return false;
      }
    case WaitKind::None:
    case WaitKind::External:
      return false;
  }
  return false;
}

void Scheduler::resume(Routine& r) {
  // Resumes nest when a timed step starts another, so the outer routine is put back afterwards.
  Routine* outer = gRunning;
  gRunning = &r;
  r.running = true;
  // Reset so that a value still `None` after the resume shows that the coroutine suspended without
  // going through `suspendOn`.
  r.wait = WaitKind::None;
  // The leaf is the innermost suspended coroutine, which may be a task awaited by the root;
  // resuming the root instead would skip past it.
  std::coroutine_handle<> leaf = std::exchange(r.leaf, {});
  leaf.resume();
  r.running = false;
  gRunning = outer;

  if (r.root.done()) {
    // Read before `finish`, which destroys the frame and the stored exception with it.
    if (std::exception_ptr e = r.root.handle().promise().exception) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        Log::error("Exception in " + describe(r) + ": " + ex.what());
      } catch (...) {
        Log::error("Unknown exception in " + describe(r));
      }
    }
    finish(r);
  } else if (r.stopped) {
    finish(r);
  } else if (r.wait == WaitKind::None) {
    Log::error("The " + describe(r) + " awaited something that is not a host wait; stopped");
    finish(r);
  }
}

void Scheduler::finish(Routine& r) {
  // Marked first, so code run by destructors in the frame no longer finds this routine by its id.
  r.stopped = true;
  r.condition = nullptr;
  r.root = Task{};
  if (depth_ == 0) {
    compact();
  }
}

void Scheduler::compact() {
  if (depth_ != 0) {
    return;
  }
  // A stopped routine that is still running stays, because `resume` has yet to use it after
  // control returns.
  std::erase_if(routines_, [](const auto& r) { return r->stopped && !r->running; });
}

namespace detail {

void suspendOn(std::coroutine_handle<> h, Scheduler::WaitKind kind, double seconds,
               std::function<bool()> condition) {
  Scheduler::Routine* r = Scheduler::running();
  if (r == nullptr) {
    throw std::logic_error("a host wait was awaited outside a timed step");
  }
  r->leaf = h;
  r->wait = kind;
  // The deadline is on the clock that `due` compares: 1.5 s awaited at scaled time 12.0 gives
  // 13.5. Kinds without a time ignore it.
  r->until =
      (kind == Scheduler::WaitKind::WallSeconds ? Time::unscaledTime() : Time::time()) + seconds;
  r->condition = std::move(condition);
  r->suspendedFrame = Time::frameCount();
}

}  // namespace detail

void AwaitExternal::await_suspend(std::coroutine_handle<> h) const {
  detail::suspendOn(h, Scheduler::WaitKind::External, 0, nullptr);
  const std::uint64_t id = Scheduler::running()->id;
  // Captures the id rather than a pointer, since the routine may be erased, or the scheduler gone,
  // by the time the work finishes.
  wait->setOnFinish([id] {
    if (gScheduler != nullptr) {
      gScheduler->resumeExternal(id);
    }
  });
}

}  // namespace orb
