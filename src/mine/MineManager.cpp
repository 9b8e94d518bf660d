/*
 * Runs an endless shaft out of two soil sets that take turns: one is dug while the other lies
 * below it. When a set is finished, ChangeSoilsWhenOneFinished swaps the two roles, renews the
 * looks, deepens the wall and floor, and then either opens the new set or holds it back until a
 * better shovel is bought. Depth in the save counts the sets opened this way, and Start rebuilds
 * the stairs, wall and floor from it. Steps that read Depth during a change of sets see the count
 * before the new set is added.
 */
#include "mine/MineManager.h"

#include <algorithm>

#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "frame/Pools.h"
#include "mine/CharacterShovel.h"
#include "mine/SetOfSoil.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/MeshRenderer.h"
#include "player/JoystickControl.h"
#include "player/StairsManager.h"

namespace gemshaft {

namespace {

// Switches the colliders of the set's direct children between solid and trigger; deeper
// descendants are left alone. With skipFrames, a child whose name contains "Frame" keeps its
// state, so renaming those objects in the level changes which walls hold the player.
void SetChildVolumes(GameObject& set, bool trigger, bool skipFrames) {
  Transform& t = set.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (skipFrames && child.name().find("Frame") != std::string::npos) continue;
    for (const auto& c : child.components()) {
      auto* volume = dynamic_cast<Collider*>(c.get());
      if (volume != nullptr && volume->isTrigger() != trigger) volume->SetTrigger(trigger);
    }
  }
}
}  // namespace

// With either list empty the mine would still run, but CheckSoilMaterialLevel would return at once
// or AddRing would copy nothing.
void MineManager::Check(const MineManager& mine, LevelChecks& problems) {
  if (mine.soilMaterials.empty()) problems.push_back({"soilMaterials", "must list at least one band of looks"});
  if (mine.soilsSurrounding.empty()) problems.push_back({"soilsSurrounding", "must list the objects of one wall ring"});
}

SetOfSoil* MineManager::CurrentSetOfSoilScript() const {
  return currentSetOfSoilScript.get();
}

// An index outside the list gives the nearest band; null comes back only when there are no bands.
const SoilMaterials* MineManager::Band(int index) const {
  if (soilMaterials.empty()) return nullptr;
  return &soilMaterials[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(soilMaterials.size()) - 1))];
}

// Counts as the first shovel until Start has found the player's, or when the player has none.
int MineManager::ShovelLevel() const {
  return characterShovel ? characterShovel->Level() : 1;
}

void MineManager::Awake() {
  // Without its two sets the shaft has nothing to dig, and nothing would say why: such a level is refused, like a
  // soil set listing a block it could never dig.
  const SetOfSoil* upper = currentSetOfSoil ? currentSetOfSoil->GetComponent<SetOfSoil>() : nullptr;
  const SetOfSoil* lower = belowSetOfSoil ? belowSetOfSoil->GetComponent<SetOfSoil>() : nullptr;
  if (upper == nullptr || lower == nullptr || upper == lower) {
    RefuseLevel("currentSetOfSoil and belowSetOfSoil must name two soil sets");
    return;
  }
  if (currentSetOfSoil) currentSetOfSoilScript = currentSetOfSoil->GetComponent<SetOfSoil>();
  stairs = GetComponent<StairsManager>();
  PrefStore& prefs = runtime().prefs();
  // Defaults are written only for absent keys, so an existing save keeps its progress.
  if (!prefs.HasKey(Key::Depth)) prefs.SetInt(Key::Depth, 0);
  if (!soilsSurrounding.empty() && soilsSurrounding.front())
    lastYOfSurroundingSoils = soilsSurrounding.front()->transform().localPosition().y;
  if (!prefs.HasKey(Key::SoilChangedOnce)) prefs.SetInt(Key::SoilChangedOnce, 0);
}

void MineManager::Start() {
  GameComponents* registry = GameComponents::Instance();
  if (registry != nullptr && registry->player) {
    joystickControl = registry->player->GetComponent<JoystickControl>();
    characterShovel = registry->player->GetComponent<CharacterShovel>();
  }
  if (joystickControl) joystickControl->mineManager = this;
  // Taken before InitializeIfSavedOnce can swap the roles: these two stay tied to the same objects
  // for good, so each set keeps its light or dark side whichever is on top.
  lighterSoil = currentSetOfSoil;
  darkerSoil = belowSetOfSoil;
  InitializeIfSavedOnce();
  if (registry != nullptr && registry->mineObjectPartsInSoilPool) registry->mineObjectPartsInSoilPool->Fill();
  // Must follow the restore above, which settles which set is on top and so how many blocks are
  // counted.
  KeepFindsWaiting();
  if (runtime().prefs().GetInt(Key::CharacterCanDigCurrentSoil) == 0 && ShovelLevel() == 1 && characterShovel)
    characterShovel->OpenPointerToShovelCanvas();
}

void MineManager::InitializeIfSavedOnce() {
  PrefStore& prefs = runtime().prefs();
  int depth = prefs.GetInt(Key::Depth);
  if (prefs.GetInt(Key::JumpedMineOnce) == 1) {
    PlayerJumpedOutTheMineOnce(false);
    SetOfSoil* current = currentSetOfSoil ? currentSetOfSoil->GetComponent<SetOfSoil>() : nullptr;
    SetOfSoil* below = belowSetOfSoil ? belowSetOfSoil->GetComponent<SetOfSoil>() : nullptr;
    // Both sets are restored before the heights are compared below, as the comparison depends on
    // where the save puts them.
    if (current != nullptr) current->InitializeIfSavedBefore();
    if (below != nullptr) below->InitializeIfSavedBefore();
    // After an odd number of sets the level's upper set lies under the other: the roles swap back.
    if (current != nullptr && below != nullptr &&
        currentSetOfSoil->transform().position().y < belowSetOfSoil->transform().position().y) {
      std::swap(currentSetOfSoil, belowSetOfSoil);
      currentSetOfSoilScript = below;
    }
    if (stairs) {
      // The stairs are rebuilt by replaying one extension for each set counted in Depth.
      for (int i = 0; i < depth; ++i) stairs->ExtendStairs();
    }
  }
  // The set under the one being dug is solid and the other one diggable (its frame stays solid), at every start
  // and whatever the level's files say: a level whose upper set was left solid could never be dug.
  if (belowSetOfSoil) SetChildVolumes(*belowSetOfSoil, false, false);
  if (currentSetOfSoil) SetChildVolumes(*currentSetOfSoil, true, true);
  Invoke(&MineManager::FindTotalDepth, 1.0f);
  // A new save starts with its top set open. This has to be written before SetCharacterCanDig
  // reads the flag.
  if (!prefs.HasKey(Key::CharacterCanDigCurrentSoil)) prefs.SetInt(Key::CharacterCanDigCurrentSoil, 1);
  if (characterShovel) characterShovel->SetCharacterCanDig();
  if (ShovelLevel() > 2) prefs.SetInt(Key::CharacterCanDigCurrentSoil, 1);
  if (prefs.GetInt(Key::CharacterCanDigCurrentSoil) == 0 && currentSetOfSoilScript)
    currentSetOfSoilScript->CloseSoilForMining();
  AddAnotherSoilsOutsideMineInStart();
}

void MineManager::FindTotalDepth() {
  if (joystickControl) joystickControl->FindCurrentDeptDifference();
}

// Changes the looks in two steps, so that both sets never change while one is still being dug. If
// a band were 5 sets, depth 4 would give only the lower set the look at index 1 and level 2; depth
// 5 would then give both sets that same look and level. When there is no further band, the lower
// set keeps its look but still gets the higher level.
void MineManager::CheckSoilMaterialLevel(int depth) {
  int index = depth / kSetsPerBand;
  int count = static_cast<int>(soilMaterials.size());
  if (index >= count) return;
  SetOfSoil* lighter = lighterSoil ? lighterSoil->GetComponent<SetOfSoil>() : nullptr;
  SetOfSoil* darker = darkerSoil ? darkerSoil->GetComponent<SetOfSoil>() : nullptr;
  if (depth % kSetsPerBand == kSetsPerBand - 1) {
    // The set just moved down is the first of the next band.
    SetOfSoil* moved = belowSetOfSoil ? belowSetOfSoil->GetComponent<SetOfSoil>() : nullptr;
    if (moved == nullptr) return;
    if (index + 1 < count) {
      const SoilMaterials& next = soilMaterials[static_cast<size_t>(index + 1)];
      // The light or dark variant follows the object, not its present role, so the two sets stay
      // distinguishable after any number of swaps.
      moved->ChangeMaterials(belowSetOfSoil == darkerSoil ? next.darkMaterial : next.lightMaterial);
    }
    moved->SetLevel(index + 2);
    moved->SaveMaterial();
  } else if (depth != 0 && depth % kSetsPerBand == 0) {
    const SoilMaterials& band = soilMaterials[static_cast<size_t>(index)];
    if (lighter != nullptr) lighter->ChangeMaterials(band.lightMaterial);
    if (darker != nullptr) darker->ChangeMaterials(band.darkMaterial);
    if (lighter != nullptr) lighter->SetLevel(index + 1);
    if (darker != nullptr) darker->SetLevel(index + 1);
    if (lighter != nullptr) lighter->SaveMaterial();
    if (darker != nullptr) darker->SaveMaterial();
  }
}

void MineManager::KeepFindsWaiting() {
  // Only the set on top is dug, and each of its blocks yields one find at most: with that many waiting, no dig
  // copies a mine object, however many earlier finds still lie about, ride on the back or wait in a machine. The
  // copies the pool needs are made here, at the level's start and as a finished set drops, with the shaft's growth.
  GameComponents* registry = GameComponents::Instance();
  if (registry == nullptr || !registry->mineObjectPool) return;
  const SetOfSoil* set = currentSetOfSoilScript.get();
  // Without a set on top, room for 0 finds is asked.
  registry->mineObjectPool->MakeRoomFor(set != nullptr ? static_cast<int>(set->piecesOfSoil.size()) : 0);
}

// The swap comes first because everything after it works on the new top set. The looks are renewed
// before the shovel is tested, since CheckSoilMaterialLevel can change the set's level.
void MineManager::ChangeSoilsWhenOneFinished() {
  std::swap(currentSetOfSoil, belowSetOfSoil);
  currentSetOfSoilScript = currentSetOfSoil ? currentSetOfSoil->GetComponent<SetOfSoil>() : nullptr;
  KeepFindsWaiting();
  PrefStore& prefs = runtime().prefs();
  CheckSoilMaterialLevel(prefs.GetInt(Key::Depth));
  AddAnotherSoilsOutsideMine();
  int setLevel = currentSetOfSoilScript ? currentSetOfSoilScript->Level() : 1;
  // Shovel 1 before a level 2 set is held back; shovel 2 may dig it; shovel 3 or higher digs a set
  // of any level.
  if (ShovelLevel() >= setLevel || ShovelLevel() > 2) {
    MakeCurrentSoilActiveForMining();
  } else {
    // Depth and the stairs stay as they are while the set is held back. The purchase in
    // CharacterShovel sees this 0 and calls MakeCurrentSoilActiveForMining itself.
    prefs.SetInt(Key::CharacterCanDigCurrentSoil, 0);
    if (characterShovel) characterShovel->ShovelCantMine();
    OpenPointerIfFirstTimeShovelCantMine();
  }
}

// Opens the top set and counts it, so it must run once per set. It is reached either straight from
// the change of sets or later through a shovel purchase.
void MineManager::MakeCurrentSoilActiveForMining() {
  if (stairs) stairs->ExtendStairs();
  if (currentSetOfSoilScript) currentSetOfSoilScript->ResetSoil();
  PrefStore& prefs = runtime().prefs();
  prefs.SetInt(Key::Depth, prefs.GetInt(Key::Depth) + 1);
  if (joystickControl) joystickControl->FindCurrentDeptDifference();
}

// The saved mark does two jobs: it limits this pointer to one showing per save, and it unlocks the
// shop, whose OpenCanvas refuses offers while the mark is 0.
void MineManager::OpenPointerIfFirstTimeShovelCantMine() {
  PrefStore& prefs = runtime().prefs();
  if (prefs.GetInt(Key::SoilChangedOnce) == 1) return;
  prefs.SetInt(Key::SoilChangedOnce, 1);
  if (characterShovel) characterShovel->OpenPointerToShovelCanvas();
}

// Takes effect once per run; later calls return at once. The saved key makes the next start
// restore the sets and stairs, and that start calls this again with false to bring back the
// outside colliders.
void MineManager::PlayerJumpedOutTheMineOnce(bool changeState) {
  if (playerJumpedOutTheMineOnce) return;
  runtime().prefs().SetInt(Key::JumpedMineOnce, 1);
  playerJumpedOutTheMineOnce = true;
  if (outsideColliders) outsideColliders->SetActive(true);
  if (joystickControl) joystickControl->PlayerJumpedTheMineFirstTime(changeState);
}

void MineManager::CheckSoilsPositions() {
  for (const Ref<GameObject>& set : {currentSetOfSoil, belowSetOfSoil}) {
    if (!set) continue;
    if (auto* s = set->GetComponent<SetOfSoil>()) s->SavePosition();
  }
}

// Copies the level's original wall pieces one ring lower. Each copy keeps its original's parent,
// sideways place, rotation and scale, and only the height differs. Empty entries are skipped, and
// if no piece is left, neither the height nor the count changes.
void MineManager::AddRing() {
  const GameObject* last = nullptr;
  for (const Ref<GameObject>& piece : soilsSurrounding) {
    if (!piece) continue;
    Transform& t = piece->transform();
    GameObject& copy = runtime().Instantiate(*piece, t.parent());
    Vector3 local = t.localPosition();
    copy.transform().SetLocalPosition(Vector3(local.x, lastYOfSurroundingSoils - kWallRingHeight, local.z));
    copy.transform().SetLocalRotation(t.localRotation());
    copy.transform().SetLocalScale(t.localScale());
    last = &copy;
  }
  if (last != nullptr) {
    // Updated after the loop, not inside it: all pieces of a ring must be placed from the same
    // height, or each would hang lower than the one before.
    lastYOfSurroundingSoils = last->transform().localPosition().y;
    ringCount += 1;
  }
}

void MineManager::SetFloorTextureOffset(float textureOffsetY) {
  if (!soilBottom) return;
  if (auto* renderer = soilBottom->GetComponentInChildren<MeshRenderer>(true))
    renderer->GetMaterial().textureOffset = Vector2(0, textureOffsetY);
}

void MineManager::AddAnotherSoilsOutsideMineInStart() {
  int depth = runtime().prefs().GetInt(Key::Depth);
  if (depth >= -19) {
    // A new game at depth 0 gets 2 rings, and each further kSetsPerRing sets in the save add one
    // more.
    for (int i = 0; i < depth / kSetsPerRing + 2; ++i) AddRing();
  }
  if (soilBottom) {
    Vector3 p = soilBottom->transform().localPosition();
    // The floor starts from its place in the level file, so the whole saved depth is applied in
    // one move; a negative depth counts as 0.
    soilBottom->transform().SetLocalPosition(
        Vector3(p.x, p.y - kFloorStep * static_cast<float>(std::max(depth, 0)), p.z));
  }
  SetFloorTextureOffset(depth % 2 == 0 || depth == 1 ? 1.0f : 1.5f);
}

void MineManager::AddAnotherSoilsOutsideMine() {
  int depth = runtime().prefs().GetInt(Key::Depth);
  // Depth has not yet been raised for the new top set here, so the first change of sets, at depth
  // 0, adds a ring.
  if (depth % kSetsPerRing == 0) AddRing();
  if (soilBottom) {
    Vector3 p = soilBottom->transform().localPosition();
    soilBottom->transform().SetLocalPosition(Vector3(p.x, p.y - kFloorStep, p.z));
  }
  // The odd and even cases are the reverse of those at the start because Depth is raised only
  // afterwards. Finishing a set at depth 3 gives 1.0, and loading the save at depth 4 gives 1.0 as
  // well.
  SetFloorTextureOffset(depth % 2 != 0 ? 1.0f : 1.5f);
}

}  // namespace gemshaft
