// The physics step in a workshop-sized scene: 300 volumes (solid props and trigger zones), 20 bodies resting on
// the floor and one controller walking a loop through them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace gemshaft {
namespace {

struct Workshop {
  Runtime runtime;
  CharacterController* controller = nullptr;

  Workshop() {
    GameObject& floor = runtime.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});
    // 299 props and zones on a 30 m square, a third of them triggers, some turned, some capsules.
    for (int i = 0; i < 299; ++i) {
      GameObject& o = runtime.CreateGameObject("Prop");
      float x = static_cast<float>(i % 17) * 1.8f - 15, z = static_cast<float>(i / 17) * 1.8f - 15;
      o.transform().SetPosition({x, 0.5f, z});
      o.transform().SetEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
      Collider* c;
      if (i % 5 == 0) {
        c = &o.AddComponent<CapsuleCollider>();
      } else {
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({0.6f, 1, 0.6f});
        c = &box;
      }
      c->SetTrigger(i % 3 == 0);
    }
    // 20 crates resting on the floor in the open lane at z = 17.
    for (int i = 0; i < 20; ++i) {
      GameObject& o = runtime.CreateGameObject("Crate");
      o.transform().SetPosition({static_cast<float>(i) * 1.5f - 15, 0.25f, 17});
      o.AddComponent<BoxCollider>().SetSize(Vector3(0.5f));
      o.AddComponent<Rigidbody>();
    }
    GameObject& player = runtime.CreateGameObject("Player");
    player.transform().SetPosition({0, 1, 0});
    controller = &player.AddComponent<CharacterController>();
    runtime.Tick(1.0);  // settle
  }
};

// One fixed step of the physics alone.
void BM_PhysicsStep(benchmark::State& state) {
  Workshop w;
  Physics& physics = w.runtime.physics();
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    w.controller->transform().SetPosition({std::sin(t) * 12, 1, std::cos(t) * 12});
    physics.Step(0.02f);
  }
  state.counters["volumes"] = static_cast<double>(physics.VolumeCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The controller's Move (collide and slide among the props), as the game calls it once a frame.
void BM_ControllerMove(benchmark::State& state) {
  Workshop w;
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    w.controller->Move(Vector3(std::cos(t), 0, -std::sin(t)) * 0.1f + Vector3(0, -0.05f, 0));
  }
}
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);

// Sleeping bodies beside spinning trigger coins, n of each (the mine's loose blocks and the pick-ups around them):
// every coin's turn is a change the bodies near it must hear of, so a step that checked every sleeping body against
// every change would grow with n squared. Items per second count fixed steps.
void BM_SleepingBodiesBesideSpinningCoins(benchmark::State& state) {
  Runtime runtime;
  const int n = static_cast<int>(state.range(0));
  GameObject& floor = runtime.CreateGameObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({200, 1, 200});
  std::vector<Transform*> coins;
  for (int i = 0; i < n; ++i) {
    float x = static_cast<float>(i % 24) * 4 - 48, z = static_cast<float>(i / 24) * 4 - 48;
    GameObject& block = runtime.CreateGameObject("Block");
    block.transform().SetPosition({x, 0.25f, z});
    block.AddComponent<BoxCollider>().SetSize(Vector3(0.5f));
    block.AddComponent<Rigidbody>();
    GameObject& coin = runtime.CreateGameObject("Coin");
    coin.transform().SetPosition({x + 2, 0.5f, z});
    coin.AddComponent<BoxCollider>().SetTrigger(true);
    coins.push_back(&coin.transform());
  }
  runtime.Tick(1.0);  // the blocks come to rest and fall asleep
  Physics& physics = runtime.physics();
  float angle = 0;
  for (auto _ : state) {
    angle += 3;
    for (Transform* coin : coins) coin->SetEulerAngles({0, angle, 0});
    physics.Step(0.02f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SleepingBodiesBesideSpinningCoins)->Arg(69)->Arg(276)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemshaft
