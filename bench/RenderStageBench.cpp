// Gathering one frame for the renderer: a maze's worth of meshes under one root (walls, floor
// and items that do not move) plus a few moving characters, and the game scene's three cameras.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderStage.h"
#include "platform/render/RendererNull.h"

namespace {

void BM_RenderStageCollect(benchmark::State& state) {
  orb::Host host;
  orb::GameObject* root = orb::GameObject::create("Labyrinth");
  for (int i = 0; i < state.range(0); ++i) {
    orb::GameObject* wall =
        orb::GameObject::create("Wall", orb::Activation::Active, &root->transform());
    wall->transform().setPosition(
        {static_cast<float>(i % 16) * 2, 1.25f, static_cast<float>(i / 16) * 2});
    wall->addComponent<orb::MeshRenderer>()->setSize({2.2f, 2.5f, 0.2f});
  }
  for (int i = 0; i < 3; ++i) {
    orb::GameObject* character = orb::GameObject::create("Character");
    character->transform().setLocalScale({1.4f, 1.4f, 1.4f});
    character->addComponent<orb::MeshRenderer>()->setCenter({0, 0.8f, 0});
    orb::GameObject::create("Camera")->addComponent<orb::Camera>();
  }
  orb::RendererNull renderer;
  orb::RenderStage stage(renderer);
  for (auto _ : state) {
    stage.run();
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 3));
}
BENCHMARK(BM_RenderStageCollect)->Arg(125)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
