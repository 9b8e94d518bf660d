// The player of the player tests plus what the machines need around it: the registry with the item pools (one
// tagged template each) and builders for each kind of machine, laid out as the level lays them out: stack points,
// pallets and hands under the machine, the input and output zones two levels below it.
#pragma once

#include <vector>

#include "frame/GameComponents.h"
#include "frame/PooledItem.h"
#include "platform/level/ComponentTypes.h"
#include "player/PlayerFixture.h"
#include "production/Items.h"
#include "production/JewelleryMachine.h"
#include "production/JewelleryMakers.h"
#include "production/MeltedJewelleryMachine.h"
#include "production/Register.h"

namespace gemshaft {

// The mine's own mine object lives in a folder the machines do not need; this one only goes back to its pool.
class TestMineObject final : public PooledItem<&GameComponents::mineObjectPool> {};

class ProductionFixture : public PlayerFixture {
 protected:
  ProductionFixture() {
    RegisterProduction(runtime);
    SizeAsTheLevel();
    controller->stepOffset = 12.634f;
    controller->skinWidth = 1.685f;
    player->transform().Find("BackStackPoint")->SetLocalPosition(Vector3(0, 18.951f, -7.37f));
    player->transform().Find("HandStackPoint")->SetLocalPosition(Vector3(0, 21.057f, 9.476f));
    player->SetActive(true);
    Floor(2);
    GameObject& registryObject = runtime.CreateGameObject("GameComponents");
    registryObject.SetActive(false);
    registry = &registryObject.AddComponent<GameComponents>();
    registry->player = *player;
    registry->mineObjectPool = MakePool<MineObjectPool, TestMineObject>("MineObject");
    registry->diamondPool = MakePool<DiamondPool, Diamond>("Diamond");
    registry->meltedDiamondPool = MakePool<MeltedDiamondPool, MeltedDiamond>("MeltedDiamond");
    registry->ringPool = MakePool<RingPool, Ring>("Ring");
    registry->necklacePool = MakePool<NecklacePool, Necklace>("Necklace");
    registry->earringPool = MakePool<EarringPool, Earring>("Earring");
    registryObject.SetActive(true);
    registry->mineObjectPool->Initialize(5);
  }

  template <class P, class Item>
  P& MakePool(const char* tag) {
    return PoolOf<P>(std::string(tag) + "Pool", tag, [&](GameObject& item) {
      item.SetTag(tag);
      item.AddComponent<Item>();
    });
  }

  GameObject& Point(GameObject& parent, const char* name, Vector3 local) {
    GameObject& point = runtime.CreateGameObject(name, &parent.transform());
    point.transform().SetLocalPosition(local);
    return point;
  }

  // The input and output zones under "Zones", each a 2 x 2 x 2 trigger at the given local place.
  void Zones(GameObject& machine, Vector3 in, Vector3 out) {
    GameObject& zones = Point(machine, "Zones", Vector3(0.0f));
    for (auto [name, tag, at] : {std::tuple{"In", "MachineIn", in}, std::tuple{"Out", "MachineOut", out}}) {
      GameObject& zone = Point(zones, name, at);
      zone.SetTag(tag);
      auto& box = zone.AddComponent<BoxCollider>();
      box.SetTrigger(true);
      box.SetSize(Vector3(2, 2, 2));
    }
  }

  // A machine placed at (x, 2, z), inactive while `build` sets its fields, then given its room and switched on as
  // a load would.
  template <class M, class Build>
  M& Machine(const char* name, float x, float z, Build build) {
    GameObject& object = runtime.CreateGameObject(name);
    object.transform().SetPosition(Vector3(x, 2, z));
    object.SetActive(false);
    M& machine = object.AddComponent<M>();
    build(object, machine);
    runtime.TakeRoomIn(object);
    object.SetActive(true);
    return machine;
  }

  JewelleryMachine& Jewellery(float processTime = 1, float band = 0.5f, float tube = 1) {
    return Machine<JewelleryMachine>("JewelleryMachine", 10, 0, [&](GameObject& o, JewelleryMachine& m) {
      m.processTime = processTime;
      m.bandAnimationTimeInSeconds = band;
      m.tubeAnimationTimeInSeconds = tube;
      m.firstStackPoint = Point(o, "In", Vector3(-1, 0, 0));
      m.lastStackPoint = Point(o, "Out", Vector3(1, 0, 0));
      m.palet1 = Point(o, "Palet1", Vector3(-1, 1, 1));
      m.palet2 = Point(o, "Palet2", Vector3(0, 1, 1));
      m.upHead = Point(o, "UpHead", Vector3(0, 2, 2));
      m.downHead = Point(o, "DownHead", Vector3(0, 1, 2));
      m.spawnPointOfDiamond = Point(o, "Tube", Vector3(1, 1, 2));
      m.workingVFX = Point(o, "Sparks", Vector3(0, 1, 2));
      Zones(o, Vector3(-3, 1, -3), Vector3(3, 1, -3));
    });
  }

  MeltedJewelleryMachine& Melter(float processTime = 1) {
    return Machine<MeltedJewelleryMachine>("MeltingMachine", -10, 0, [&](GameObject& o, MeltedJewelleryMachine& m) {
      m.processTime = processTime;
      m.firstStackPoint = Point(o, "Mouth", Vector3(0, 2, 0));
      m.lastStackPoint = Point(o, "Out", Vector3(1, 0, -1));
      m.spawnPointOfDiamond = Point(o, "Spout", Vector3(1, 1, 0));
      m.workingVFX = Point(o, "Steam", Vector3(0, 2, 0));
      Zones(o, Vector3(-3, 1, -3), Vector3(3, 1, -3));
    });
  }

  template <class M = RingMaker>
  M& Maker(float processTime = 1, float z = 10) {
    return Machine<M>("Maker", 0, z, [&](GameObject& o, M& m) {
      m.processTime = processTime;
      m.firstStackPoint0 = Point(o, "In0", Vector3(-1.5f, 0, 0));
      m.firstStackPoint1 = Point(o, "In1", Vector3(-1, 0, 0));
      m.lastStackPoint0 = Point(o, "Out0", Vector3(1.5f, 0, 0));
      m.lastStackPoint1 = Point(o, "Out1", Vector3(1, 0, 0));
      m.workerHand = Point(o, "Hand", Vector3(0, 1, 1));
      Zones(o, Vector3(-3, 1, -3), Vector3(3, 1, -3));
    });
  }

  // An item of a kind, handed out by its pool at (0, 3, 5).
  GameObject& FromPool(Pool& pool) {
    if (pool.Count() == 0) pool.Initialize(5);  // no machine of this test makes the kind
    return *pool.SpawnAndGetObject(Vector3(0, 3, 5));
  }

  // Steps frames until `done` holds; returns the game time it first held (or -1 after `limit` seconds).
  template <class Done>
  double TimeUntil(Done done, double limit = 20) {
    double end = runtime.time().time + limit;
    while (runtime.time().time < end) {
      if (done()) return runtime.time().time;
      Frames(1);
    }
    return -1;
  }

  static Vector3 At(const GameObject& o) { return o.transform().position(); }

  GameComponents* registry = nullptr;
};

}  // namespace gemshaft
