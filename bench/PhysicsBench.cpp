// The physics step in a workshop-sized scene: 300 volumes (solid props and trigger zones), 20 bodies resting on
// the floor and one controller walking a loop through them.
#include <benchmark/benchmark.h>

#include <cmath>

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
    floor.AddComponent<BoxCollider>().size = {60, 1, 60};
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
        box.size = {0.6f, 1, 0.6f};
        c = &box;
      }
      c->isTrigger = i % 3 == 0;
    }
    // 20 crates resting on the floor in the open lane at z = 17.
    for (int i = 0; i < 20; ++i) {
      GameObject& o = runtime.CreateGameObject("Crate");
      o.transform().SetPosition({static_cast<float>(i) * 1.5f - 15, 0.25f, 17});
      o.AddComponent<BoxCollider>().size = Vector3(0.5f);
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

}  // namespace
}  // namespace gemshaft
