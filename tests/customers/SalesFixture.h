// A small shop for the sales tests: the player of the player tests on a floor, the registry, the money manager,
// one ring counter with its line, spawner, customer template and money pile, and a ring pool whose items go back
// to it when a buyer is done with them.
#pragma once

#include "customers/AIMovement.h"
#include "customers/CustomerAnimation.h"
#include "customers/CustomerManagerForLine.h"
#include "customers/CustomerSpawner.h"
#include "customers/CustomerUI.h"
#include "customers/Line.h"
#include "customers/Reception.h"
#include "customers/SalesZones.h"
#include "economy/MoneyManager.h"
#include "economy/Moneys.h"
#include "frame/GameComponents.h"
#include "frame/PooledItem.h"
#include "frame/Pools.h"
#include "platform/level/ComponentTypes.h"
#include "player/PlayerFixture.h"
#include "production/Items.h"

namespace gemshaft {

// Mine objects come with the mine; here a plain pooled item of that kind stands in for them.
class TestMineObject final : public PooledItem<&GameComponents::mineObjectPool> {};

class SalesFixture : public PlayerFixture {
 protected:
  SalesFixture() {
    RegisterSalesZones(runtime);
    Floor(2);
    // Sized as in the shipped level, whose player model is 20 times smaller than its units.
    player->transform().SetLocalScale(Vector3(0.05f));
    controller->SetRadius(7.37f);
    controller->SetHeight(38);
    controller->SetCenter(Vector3(0, 19, 0));
    GameObject& registryObject = runtime.CreateGameObject("GameComponents");
    registry = &registryObject.AddComponent<GameComponents>();
    registry->player = *player;
    registry->idleCharacterCollision = *collision;
    money = &runtime.CreateGameObject("MoneyManager").AddComponent<MoneyManager>();
    registry->ringPool = MakePool<RingPool, Ring>("Ring");
    registry->necklacePool = MakePool<NecklacePool, Necklace>("Necklace");
    registry->mineObjectPool = MakePool<MineObjectPool, TestMineObject>("MineObject");
    registry->diamondPool = MakePool<DiamondPool, Diamond>("Diamond");

    // The counter at (0, 2, -6) facing -z; its line runs toward -z from 1.5 in front of it.
    counter = &runtime.CreateGameObject("RingCounter");
    counter->transform().SetPosition(Vector3(0, 2, -6));
    GameObject& lineObject = runtime.CreateGameObject("RingLine", &counter->transform());
    lineObject.transform().SetLocalPosition(Vector3(0, 0, -1.5f));
    line = &lineObject.AddComponent<ReceptionLine>();
    line->lineDistance = 1.5f;
    GameObject& look = runtime.CreateGameObject("LookAtPoint", &lineObject.transform());
    look.transform().SetLocalPosition(Vector3(0, 1, 1.5f));
    pile = &MakePile("RingMoney", Vector3(3, 2, -7), 10);
    reception = &lineObject.AddComponent<Reception>();
    reception->moneyArea = *pile;
    GameObject& place = runtime.CreateGameObject("ItemsPlace", &counter->transform());
    place.transform().SetLocalPosition(Vector3(0, 1, 0));
    reception->itemsPlace = place;
    reception->type = JewelleryType::Ring;
    // The player's zone: a volume under a child of the counter's line object.
    GameObject& zones = runtime.CreateGameObject("Zones", &lineObject.transform());
    counterZone = &runtime.CreateGameObject("Zone", &zones.transform());
    counterZone->SetTag("Reception");
    counterZone->transform().SetPosition(Vector3(0, 3, -3));
    auto& box = counterZone->AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vector3(2, 2, 2));
    registry->ringLine = line;

    customerTemplate = &MakeCustomerTemplate();
    GameObject& spawnerObject = runtime.CreateGameObject("RingSpawner");
    spawnerObject.SetActive(false);
    spawner = &spawnerObject.AddComponent<CustomerSpawnerForRingLine>();
    spawner->customers = {*customerTemplate};
    spawner->spawnPoint = runtime.CreateGameObject("SpawnPoint");
    spawner->spawnPoint->transform().SetPosition(Vector3(-6, 2, -14));
    spawner->leavePoint = runtime.CreateGameObject("LeavePoint");
    spawner->leavePoint->transform().SetPosition(Vector3(6, 2, -14));
    registry->spawnerRingLine = spawner;
  }

  template <class P, class Item>
  P* MakePool(const char* tag) {
    P& pool = PoolOf<P>(std::string(tag) + "Pool", std::string(tag) + "Template", [&](GameObject& model) {
      model.SetTag(tag);
      model.AddComponent<Item>();
    });
    pool.Initialize(5);
    return &pool;
  }

  // A pile of `places` notes laid out along its local x, 0.2 apart, with its "Trigger" child.
  Moneys& MakePile(const char* name, Vector3 at, int places) {
    GameObject& object = runtime.CreateGameObject(name);
    object.SetActive(false);
    object.transform().SetPosition(at);
    auto& moneys = object.AddComponent<Moneys>();
    for (int i = 0; i < places; ++i) {
      GameObject& note = runtime.CreateGameObject("Note" + std::to_string(i), &object.transform());
      note.transform().SetLocalPosition(Vector3(0.2f * static_cast<float>(i), 0, 0));
      note.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Note;
      runtime.CreateGameObject("Mark", &note.transform());
      moneys.moneysInScene.push_back(note);
    }
    GameObject& trigger = runtime.CreateGameObject("Trigger", &object.transform());
    trigger.SetTag("MoneyTrigger");
    trigger.AddComponent<BoxCollider>().SetTrigger(true);
    object.SetActive(true);
    return moneys;
  }

  GameObject& MakeCustomerTemplate() {
    GameObject& model = runtime.CreateGameObject("Customer");
    model.SetActive(false);
    auto& agent = model.AddComponent<NavMeshAgent>();
    agent.speed = 6;
    agent.acceleration = 40;
    auto& logic = model.AddComponent<CustomerManagerForLine>();
    model.AddComponent<CustomerMovement>();
    model.AddComponent<CustomerAnimation>();
    auto& ui = model.AddComponent<CustomerUI>();
    GameObject& bubble = runtime.CreateGameObject("Bubble", &model.transform());
    bubble.SetActive(false);
    ui.bubble = bubble;
    GameObject& count = runtime.CreateGameObject("Count", &bubble.transform());
    ui.orderCount = count.AddComponent<Text>();
    GameObject& bag = runtime.CreateGameObject("Bag", &model.transform());
    logic.cardboardBag = bag;
    return model;
  }

  // A customer placed by the spawner straight at its place in the line.
  CustomerManagerForLine& CustomerAtItsPlace() {
    spawner->gameObject().SetActive(true);
    spawner->SpawnCustomerImmediately();
    return *spawner->lastCustomerSpawned;
  }

  GameObject& Product(const char* tag) {
    Pool* pool = std::string_view(tag) == "Necklace" ? static_cast<Pool*>(registry->necklacePool.get())
                                                     : static_cast<Pool*>(registry->ringPool.get());
    return *pool->SpawnAndGetObject(Vector3(0, 2, 0));
  }
  // Puts a product straight onto the counter, as if it had just landed there.
  GameObject& OnCounter(const char* tag) {
    GameObject& item = Product(tag);
    reception->items.push_back(item);
    reception->InformCustomerIfThereIsOne(item);
    reception->RePositionItems();
    return item;
  }
  void ToHand(const char* tag) { stack->TakeObjectToHand(&Product(tag)); }

  GameComponents* registry = nullptr;
  MoneyManager* money = nullptr;
  GameObject* counter = nullptr;
  GameObject* counterZone = nullptr;
  ReceptionLine* line = nullptr;
  Reception* reception = nullptr;
  Moneys* pile = nullptr;
  GameObject* customerTemplate = nullptr;
  CustomerSpawnerForRingLine* spawner = nullptr;
};

}  // namespace gemshaft
