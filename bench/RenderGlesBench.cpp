// Drawing the largest shipped level's frame (its three cameras: the follow camera on a
// 1280x720 screen, the map and the minimap into their pictures) with the scene renderer, against
// a floor: the same boxes into the same views with one bare instanced draw a view and a shader
// that only passes the colour on. Both end with glFinish, so the GPU's work is inside the time.
// Also the game thread's share of a frame's drawing: the scene's frame and the UI draw list.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/LevelBenchHost.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderStage.h"
#include "platform/render/RendererNull.h"
#include "platform/render/gles/RendererGles.h"
#include "platform/render/gles/SceneMatrices.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "platform/window/GlProgram.h"
#include "platform/window/Window.h"

namespace {

constexpr int kLargestLevel = 12;

// The instance inputs here must match the buffer that `BareBoxes` lays out. A mat4 input takes
// four locations, so `model` fills 3 to 6 and `colour` has to start at 7.
constexpr const char* kFloorVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 3) in mat4 model;
layout(location = 7) in vec4 colour;
uniform mat4 viewProjection;
out vec4 tint;
void main() {
  tint = colour;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* kFloorFragment = R"(#version 300 es
precision mediump float;
in vec4 tint;
out vec4 fragColour;
void main() { fragColour = tint; }
)";

// The window, the level in play and its frame as the render stage gathers it.
class LevelScene {
 public:
  LevelScene() {
    // SDL reads this variable when its video starts, so it has to be set before the window opens;
    // the offscreen driver needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window_ = orb::Window::open({.width = 1280, .height = 720, .vsync = false}, error);
    // Without a window the level is not opened and `frame_` stays null, so callers must check
    // `ready()` before they use `window()` or `frame()`.
    if (window_ == nullptr) {
      return;
    }
    bench_.open(kLargestLevel);
    frame_ = &stage_.collect();
  }

  bool ready() const { return window_ != nullptr; }
  const orb::Window& window() const { return *window_; }
  const orb::RenderFrame& frame() const { return *frame_; }
  // Gathers the frame again, as the render stage does each frame.
  const orb::RenderFrame& collect() { return *(frame_ = &stage_.collect()); }

 private:
  // Members are destroyed in reverse order, so the window, declared first, outlives the level and
  // the stage. `collectOnly_` has to come before `stage_`, which is built from it.
  std::unique_ptr<orb::Window> window_;
  LevelBenchHost bench_;
  orb::RendererNull collectOnly_;
  orb::RenderStage stage_{collectOnly_};
  const orb::RenderFrame* frame_ = nullptr;
};

// The floor: every box of the frame, one instanced draw a camera, colour only.
class BareBoxes {
 public:
  // Needs the window's GL context. The boxes are packed into `instances_` here, once, so `draw()`
  // repeats the boxes of this frame even when it is given a later one.
  explicit BareBoxes(const orb::RenderFrame& frame)
      : program_("floor", kFloorVertex, kFloorFragment),
        viewProjection_(program_.uniform("viewProjection")) {
    const orb::MeshData box = orb::ProceduralMesh::box();
    indexCount_ = static_cast<GLsizei>(box.indices.size());
    glGenVertexArrays(1, &vertexArray_);
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute layout made below; `draw()` then binds just this one object.
    glBindVertexArray(vertexArray_);
    glGenBuffers(3, buffers_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    // A vertex takes 32 bytes, of which the floor reads the first 12, the three position floats.
    // The rest is skipped by the stride.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.vertices.size() * 32),
                 box.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    // Indices are 4 bytes each, which the GL_UNSIGNED_INT in the draw call relies on.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.indices.size() * 4),
                 box.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[2]);
    // One instance is 20 floats, or 80 bytes: four matrix columns and a colour. Location 3 starts
    // at byte 0, location 4 at 16 and location 7 at 64. The divisor of 1 moves these inputs on
    // once per box instead of once per corner.
    for (GLuint location = 3; location <= 7; ++location) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                            reinterpret_cast<const void*>((location - 3) * 4 * sizeof(float)));
    }
    glBindVertexArray(0);
    for (const orb::MeshDraw& draw : frame.meshes) {
      // Other shapes are left out, so the "boxes" counter can be lower than "meshes".
      if (draw.mesh->shape() == orb::PrimitiveShape::Box) {
        const orb::Mat4 model = orb::modelMatrix(draw.position, draw.rotation, draw.scale);
        const orb::Color c = draw.material->color;
        // Matrix first, then colour: the order must agree with the attribute offsets above.
        instances_.insert(instances_.end(), model.m.begin(), model.m.end());
        instances_.insert(instances_.end(), {c.r, c.g, c.b, c.a});
      }
    }
  }

  // The GL context must still exist here, so an instance has to be destroyed before the window
  // that it draws in.
  ~BareBoxes() {
    for (const auto& [name, target] : targets_) {
      glDeleteFramebuffers(1, &target.framebuffer);
      glDeleteTextures(1, &target.colour);
      glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteBuffers(3, buffers_);
    glDeleteVertexArrays(1, &vertexArray_);
  }
  // A copy would hold the same GL names, and both destructors would delete them.
  BareBoxes(const BareBoxes&) = delete;
  BareBoxes& operator=(const BareBoxes&) = delete;

  bool ready() const { return program_.valid(); }
  // With 20 floats a box, 60 floats make 3 boxes.
  std::size_t boxes() const { return instances_.size() / 20; }

  // Draws all boxes once for each camera. The GL state is set on every call, so the result does
  // not depend on what was drawn before.
  void draw(const orb::RenderFrame& frame, orb::Vec2 screen) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Clockwise triangles count as front faces, so culling drops the counter-clockwise ones.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[2]);
    // The data is uploaded again on every call, so the upload is part of the floor's time. The
    // buffer keeps its name, so the attribute pointers in the vertex array stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                 instances_.data(), GL_STREAM_DRAW);
    glBindVertexArray(vertexArray_);
    for (const orb::CameraView& camera : frame.cameras) {
      int width = static_cast<int>(screen.x);
      int height = static_cast<int>(screen.y);
      // A camera with a target draws at the size of its picture; one without draws to the window's
      // own framebuffer, number 0.
      if (camera.target != nullptr) {
        width = camera.target->width;
        height = camera.target->height;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer(*camera.target));
      } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
      }
      glViewport(0, 0, width, height);
      glClearColor(0.5f, 0.7f, 0.9f, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      // The casts come before the division: 1280 / 720 in integers would give 1 instead of about
      // 1.78.
      const orb::Mat4 vp =
          orb::viewProjection(camera, static_cast<float>(width) / static_cast<float>(height));
      glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, vp.m.data());
      // The null pointer is an offset of 0 into the index buffer recorded in the vertex array.
      glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(boxes()));
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

 private:
  struct Target {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
  };

  // Makes the framebuffer of a target on first use and keeps it under the target's name. The size
  // is read just that once, so a name must keep its size for the life of this object.
  GLuint framebuffer(const orb::RenderTarget& target) {
    // A name not seen before gets an entry of zeros, and GL never hands out 0 as a new name, so 0
    // means not made yet.
    Target& made = targets_[target.name];
    if (made.framebuffer == 0) {
      glGenTextures(1, &made.colour);
      glBindTexture(GL_TEXTURE_2D, made.colour);
      glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, target.width, target.height);
      glGenRenderbuffers(1, &made.depth);
      glBindRenderbuffer(GL_RENDERBUFFER, made.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
      glGenFramebuffers(1, &made.framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.colour, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.depth);
    }
    return made.framebuffer;
  }

  // Has to stay above `viewProjection_`, whose initialiser asks this program for the uniform.
  orb::GlProgram program_;
  GLint viewProjection_;
  GLuint vertexArray_ = 0;
  // Corners, indices, instances.
  GLuint buffers_[3] = {};
  GLsizei indexCount_ = 0;
  // 20 floats a box: the model matrix, then the colour.
  std::vector<float> instances_;
  std::map<std::string, Target> targets_;
};

// Called after the timed loop, so filling in the counters costs no measured time.
void countFrame(benchmark::State& state, const orb::RenderFrame& frame) {
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
  state.counters["cameras"] = static_cast<double>(frame.cameras.size());
}

void BM_RendererGlesLevelFrame(benchmark::State& state) {
  LevelScene scene;
  if (!scene.ready()) {
    state.SkipWithError("no GLES 3 window");
    return;
  }
  // The callback refers to `scene`, so the renderer is declared after it and is destroyed first,
  // while the window still exists.
  orb::RendererGles renderer([&] { return scene.window().drawableSize(); });
  for (auto _ : state) {
    // The frame gathered when the scene was built is drawn each time, so gathering is not measured
    // here.
    renderer.render(scene.frame());
    glFinish();
  }
  countFrame(state, scene.frame());
  state.counters["drawCalls"] = renderer.drawCalls();
}
// Nine runs of at least a second each, reported as aggregates such as the mean and median, which
// steadies the comparison with the floor. The floor uses the same settings; change both together.
BENCHMARK(BM_RendererGlesLevelFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_BareInstancedBoxesFloor(benchmark::State& state) {
  LevelScene scene;
  if (!scene.ready()) {
    state.SkipWithError("no GLES 3 window");
    return;
  }
  // Built before the loop, so compiling the shader and packing the boxes are not timed. The
  // framebuffers are made in the first `draw()`, inside it.
  BareBoxes floor(scene.frame());
  if (!floor.ready()) {
    state.SkipWithError("the floor's program did not build");
    return;
  }
  for (auto _ : state) {
    floor.draw(scene.frame(), scene.window().drawableSize());
    glFinish();
  }
  countFrame(state, scene.frame());
  state.counters["boxes"] = static_cast<double>(floor.boxes());
  // `draw()` issues one instanced call for each camera, so the camera count is the number of draw
  // calls.
  state.counters["drawCalls"] = static_cast<double>(scene.frame().cameras.size());
}
// What the game thread spends on drawing each frame before any GL call: gathering the scene's
// frame and building the UI draw list.
void BM_LevelDrawLists(benchmark::State& state) {
  // The window is needed although no drawing is timed, because `LevelScene` opens the level after
  // the window.
  LevelScene scene;
  if (!scene.ready()) {
    state.SkipWithError("no GLES 3 window");
    return;
  }
  orb::UiDrawListBuilder ui;
  for (auto _ : state) {
    // Passing the address to DoNotOptimize keeps the compiler from dropping work whose result is
    // not otherwise used.
    benchmark::DoNotOptimize(&scene.collect());
    benchmark::DoNotOptimize(&ui.build());
  }
  countFrame(state, scene.frame());
  // Builds the list once more outside the loop, just to count its commands.
  state.counters["uiCommands"] = static_cast<double>(ui.build().commands().size());
}
BENCHMARK(BM_LevelDrawLists)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_BareInstancedBoxesFloor)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
