// One frame of a busy late game, built from the runtime's own components: a mine set of 432 soil blocks in three
// layers, 100 items flying between the mine and the machines, 30 people walking with navigation agents, 40 trigger
// zones that count who stands in them, 200 loose blocks asleep on the floor, 60 spinning pick-ups and the player
// walking a loop through it all. Goal: a frame well under 20 us (800 times real time or more).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {
namespace {

// An item on its way: jumps from one end to the other and back, for ever.
class Flyer : public Component {
 public:
  Vector3 from{0.0f}, to{0.0f};
  void Fly() {
    std::swap(from, to);
    runtime().tweens().Jump(transform(), to, 2.0f, 1, 1.2f).OnComplete([this] { Fly(); });
  }
};

// A customer: walks to a random spot of the shop floor, then to the next.
class Walker : public Component {
 protected:
  void Update() override {
    NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (agent->hasPath()) return;
    Random& random = runtime().random();
    agent->SetDestination({random.Range(-20.0f, 20.0f), 0, random.Range(10.0f, 30.0f)});
  }
};

// A zone that counts the frames someone stands in it.
class Zone : public Component {
 public:
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

class Spinner : public Component {
 protected:
  void Update() override { transform().Rotate({0, 180 * runtime().time().deltaTime, 0}); }
};

struct BusyLevel {
  Runtime runtime;
  CharacterController* player = nullptr;

  BusyLevel() {
    GameObject& floor = runtime.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({120, 1, 120});

    GameObject& mine = runtime.CreateGameObject("Mine");
    mine.transform().SetPosition({-30, 0, -30});
    for (int layer = 0; layer < 3; ++layer) {
      GameObject& set = runtime.CreateGameObject("SetOfSoil", &mine.transform());
      set.transform().SetLocalPosition({0, -1.0f - static_cast<float>(layer), 0});
      for (int i = 0; i < 144; ++i) {
        GameObject& soil = runtime.CreateGameObject("Soil", &set.transform());
        soil.transform().SetLocalPosition({static_cast<float>(i % 12), 0, static_cast<float>(i / 12)});
        soil.AddComponent<BoxCollider>();
      }
    }

    for (int i = 0; i < 100; ++i) {
      GameObject& item = runtime.CreateGameObject("Item");
      Flyer& flyer = item.AddComponent<Flyer>();
      float lane = static_cast<float>(i % 10);
      flyer.from = {20 + lane, 1, -20};
      flyer.to = {-25 + lane, 1, -25 + static_cast<float>(i / 10)};
      item.transform().SetPosition(flyer.to);
      item.AddComponent<BoxCollider>().SetSize(Vector3(0.3f));
      item.GetComponent<BoxCollider>()->SetTrigger(true);
      flyer.Fly();
    }

    for (int i = 0; i < 30; ++i) {
      GameObject& person = runtime.CreateGameObject("Customer");
      person.transform().SetPosition({static_cast<float>(i) - 15, 0, 20});
      person.AddComponent<CapsuleCollider>();
      person.AddComponent<Rigidbody>().isKinematic = true;
      person.AddComponent<NavMeshAgent>();
      person.AddComponent<Walker>();
    }

    for (int i = 0; i < 40; ++i) {
      GameObject& zone = runtime.CreateGameObject("Zone");
      zone.transform().SetPosition({static_cast<float>(i % 8) * 5 - 20, 0.5f, static_cast<float>(i / 8) * 5 + 8});
      BoxCollider& box = zone.AddComponent<BoxCollider>();
      box.SetSize({2, 1, 2});
      box.SetTrigger(true);
      zone.AddComponent<Zone>();
    }

    for (int i = 0; i < 200; ++i) {
      GameObject& block = runtime.CreateGameObject("Block");
      block.transform().SetPosition({static_cast<float>(i % 20) * 1.5f + 25, 0.25f, static_cast<float>(i / 20) * 1.5f});
      block.AddComponent<BoxCollider>().SetSize(Vector3(0.5f));
      block.AddComponent<Rigidbody>();
    }

    for (int i = 0; i < 60; ++i) {
      GameObject& coin = runtime.CreateGameObject("Coin");
      coin.transform().SetPosition({static_cast<float>(i % 12) * 2.5f + 24, 0.5f, static_cast<float>(i / 12) * 3});
      coin.AddComponent<BoxCollider>().SetTrigger(true);
      coin.AddComponent<Spinner>();
    }

    GameObject& walker = runtime.CreateGameObject("Player");
    walker.transform().SetPosition({0, 1, 0});
    player = &walker.AddComponent<CharacterController>();
    for (int i = 0; i < 120; ++i) runtime.Tick(1.0 / 60.0);  // the blocks come to rest and fall asleep
  }
};

void BM_BusyLevelFrame(benchmark::State& state) {
  BusyLevel level;
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    level.player->Move(Vector3(std::cos(t), 0, -std::sin(t)) * 0.1f + Vector3(0, -0.05f, 0));
    level.runtime.Tick(1.0 / 60.0);
  }
  state.counters["volumes"] = static_cast<double>(level.runtime.physics().VolumeCount());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemshaft
