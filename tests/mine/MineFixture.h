// The player of the player tests, sized as the level sizes it, with a small mine round it: the registry with the mine's
// four pools, a mine manager with its stair builder, two sets of four blocks each (the upper one diggable), two bands
// of looks, and the player's shovel (three levels) and oxygen gauge.
#pragma once

#include <memory>
#include <string>

#include "economy/MoneyManager.h"
#include "frame/GameComponents.h"
#include "frame/Pools.h"
#include "mine/CharacterOxygen.h"
#include "mine/CharacterShovel.h"
#include "mine/MineManager.h"
#include "mine/MineObject.h"
#include "mine/MineZones.h"
#include "mine/SetOfSoil.h"
#include "mine/Soil.h"
#include "platform/core/Assets.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneManager.h"
#include "player/PlayerFixture.h"
#include "player/StairsManager.h"

namespace gemshaft {

// Builds a small working mine round the player inside one runtime. The constructor creates the
// objects and wires their references by hand, keeping the registry, both soil sets and the mine
// switched off, so a test can still change the save, the levels or the volumes. Start() then wakes
// them and control passes to the components. The registry is the shared state: it points to the
// player, the pools, the mine manager and the gauge. The helpers at the end reach a block by set
// and index, or count what a pool has handed out.
class MineFixture : public PlayerFixture {
 protected:
  static constexpr int kBlocks = 4;

  // At the default chance of 0 a fill holds parts in a single block, the one it is guaranteed; at
  // 100 all four blocks hold some.
  explicit MineFixture(int minePossibility = 0) {
    RegisterMine(runtime);
    // These have to be registered before Set() and the band table below look them up by name.
    for (const char* name : {"Light0", "Dark0", "Light1", "Dark1"}) {
      runtime.assets().Add<Material>(name, std::make_shared<Material>());
    }
    GameObject& registryObject = runtime.CreateGameObject("GameComponents");
    // Switched off before the component is added, so that it wakes in Start() with its references
    // filled in.
    registryObject.SetActive(false);
    registry = &registryObject.AddComponent<GameComponents>();
    registry->player = *player;
    registry->minePossibilityInOneSoil = minePossibility;
    registry->mineObjectPool = MakePool<MineObjectPool>("MineObjects", [&](GameObject& t) {
      t.SetTag("MineObject");
      t.AddComponent<MineObject>();
      // Body and solid volume start disabled: a find carried on the back keeps its body off, and
      // one dropped on the ground has it switched on.
      t.AddComponent<Rigidbody>().SetEnabled(false);
      t.AddComponent<BoxCollider>().SetEnabled(false);
      // The volume that picks a find up is a child of its own. Tests reach it as GetChild(0), so
      // it must stay the first child.
      GameObject& pickUp = runtime.CreateGameObject("PickUp", &t.transform());
      pickUp.SetTag("Untagged");
      pickUp.AddComponent<BoxCollider>().SetTrigger(true);
    });
    registry->mineObjectPartsInSoilPool =
        MakePool<MineObjectPartsInSoilPool>("MineParts", [](GameObject& t) { t.AddComponent<MineObjectPartInSoil>(); });
    registry->soilPiecesPool =
        MakePool<SoilPiecesPool>("Pieces", [](GameObject& t) { t.AddComponent<MeshRenderer>(); });
    registry->soilVFXPool = MakePool<SoilVFXPool>("Dust", [](GameObject& t) { t.AddComponent<ParticleEffect>(); });

    upper = &Set("SetA", 0, SetOfSoil::Type::Light, true);
    lower = &Set("SetB", -2, SetOfSoil::Type::Dark, false);
    GameObject& mineObject = runtime.CreateGameObject("Mine");
    mineObject.SetActive(false);
    stairs = &mineObject.AddComponent<StairsManager>();
    mine = &mineObject.AddComponent<MineManager>();
    mine->currentSetOfSoil = upper->gameObject();
    mine->belowSetOfSoil = lower->gameObject();
    // Equals the distance between the two sets (0 and -2). A completed set goes one height under
    // the other, so the upper one lands at -4.
    mine->setOfSoilHeight = 2;
    // One row per band, the light look before the dark one; the digit in a name is its band.
    mine->soilMaterials = {{Look("Light0"), Look("Dark0")}, {Look("Light1"), Look("Dark1")}};
    registry->mineManager = *mine;

    SizeAsTheLevel();
    shovel = &player->AddComponent<CharacterShovel>();
    for (int i = 1; i <= 3; ++i) shovel->shovels.emplace_back(Hidden("Shovel" + std::to_string(i)));
    // One price fewer than shovels, because the first is owned from the start: 100 buys level 2
    // and 400 buys level 3.
    shovel->prices = {100, 400};
    shovel->canvas = Hidden("Panel");
    shovel->lockImage = Hidden("Lock");
    shovel->pointer = Hidden("Pointer");
    shovel->needNewShovelWarning = Hidden("Warning");
    shovel->buybutton = runtime.CreateGameObject("Buy").AddComponent<Button>();
    shovel->moneyAmount = runtime.CreateGameObject("Price").AddComponent<Text>();
    {
      // As the level loader does: the gauge's references are set before it wakes.
      Runtime::ActivationBatch batch(runtime);
      oxygen = &player->AddComponent<CharacterOxygen>();
      oxygen->oxygenBarObject = Hidden("OxygenBar");
      oxygen->fillingImage = runtime.CreateGameObject("Fill").AddComponent<Image>();
    }
    registry->oxygen = *oxygen;
    money = &runtime.CreateGameObject("MoneyManager").AddComponent<MoneyManager>();
  }

  void ShopMoney(float amount) { money->money = amount; }

  // Brings the mine to life (after a test has arranged the save or the level data).
  void Start() {
    // The mine comes last, so the registry and the two sets it refers to are already active when
    // it wakes.
    registryObject().SetActive(true);
    player->SetActive(true);
    upper->gameObject().SetActive(true);
    lower->gameObject().SetActive(true);
    mine->gameObject().SetActive(true);
    Frames(2);
  }

  GameObject& registryObject() { return registry->gameObject(); }

  template <class P, class Build>
  P& MakePool(const char* name, Build build) {
    P& pool = PoolOf<P>(name, "Template", build);
    pool.Initialize(5);
    return pool;
  }

  // Name and material travel together, since the tests compare looks by name.
  Asset<Material> Look(const char* name) { return {name, runtime.assets().Get<Material>(name)}; }

  GameObject& Hidden(const std::string& name) {
    GameObject& o = runtime.CreateGameObject(name);
    o.SetActive(false);
    return o;
  }

  // A row of blocks along x at the set's height, each a 1 x 2 x 1 volume with a look.
  SetOfSoil& Set(const char* name, float y, SetOfSoil::Type type, bool trigger) {
    GameObject& setObject = runtime.CreateGameObject(name);
    setObject.SetActive(false);
    setObject.transform().SetPosition(Vector3(10, y, 10));
    auto& set = setObject.AddComponent<SetOfSoil>();
    set.type = type;
    for (int i = 0; i < kBlocks; ++i) {
      GameObject& block = runtime.CreateGameObject("Block" + std::to_string(i), &setObject.transform());
      block.SetTag("Soil");
      // Centres 1.5 apart with a width of 1 leave gaps of 0.5. The differing x values also keep
      // the blocks' saved names apart, as those are made from the local position.
      block.transform().SetLocalPosition(Vector3(static_cast<float>(i) * 1.5f, 1, 0));
      auto& box = block.AddComponent<BoxCollider>();
      box.SetTrigger(trigger);
      box.SetSize(Vector3(1, 2, 1));
      block.AddComponent<MeshRenderer>().material = Look(type == SetOfSoil::Type::Light ? "Light0" : "Dark0");
      block.AddComponent<Soil>();
      // The list keeps the order of creation, so index i here is the block named "Block" plus i.
      set.piecesOfSoil.emplace_back(block);
    }
    return set;
  }

  // The index is not checked: i must lie between 0 and kBlocks - 1.
  GameObject& Block(SetOfSoil& set, int i) { return *set.piecesOfSoil[static_cast<size_t>(i)]; }
  Collider& Volume(SetOfSoil& set, int i) { return *Block(set, i).GetComponent<BoxCollider>(); }
  // Objects of the pool handed out and not back yet.
  static int ActiveOf(const Pool& pool) {
    // Counts direct children of the pool's holder by their own active flag, so an object moved to
    // another parent would drop out of the count.
    int n = 0;
    const Transform& holder = pool.parent->transform();
    for (int i = 0; i < holder.childCount(); ++i) n += holder.GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  int PartsIn(SetOfSoil& set) {
    int n = 0;
    for (const Ref<GameObject>& b : set.piecesOfSoil) n += static_cast<int>(b->GetComponent<Soil>()->parts.size());
    return n;
  }

  // Plain pointers to components that live on the runtime's objects; nothing here deletes them.
  GameComponents* registry = nullptr;
  SetOfSoil* upper = nullptr;
  SetOfSoil* lower = nullptr;
  StairsManager* stairs = nullptr;
  MineManager* mine = nullptr;
  CharacterShovel* shovel = nullptr;
  CharacterOxygen* oxygen = nullptr;
  MoneyManager* money = nullptr;
};

}  // namespace gemshaft
