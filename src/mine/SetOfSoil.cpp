/*
 * Runs one layer of blocks from fill to fill: it checks the block list on waking, counts the
 * standing blocks at the start and counts down as they are dug. When none is left the set drops,
 * stands its blocks up again as solid volumes and hands over to the mine manager. A block that is
 * switched on rolls for mine parts and then calls back here, where the first such call makes sure
 * the fill has some. Height and look are kept in the preferences under keys made from the set's
 * object name.
 */
#include "mine/SetOfSoil.h"

#include <map>
#include <string>

#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "frame/Pools.h"
#include "frame/Vibrations.h"
#include "mine/MineManager.h"
#include "mine/Soil.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/Format.h"

namespace gemshaft {

namespace {
// The guarantee waits this long after a fill, so every block has rolled first.
constexpr float kGuaranteeDelay = 0.3f;

// A trigger volume can be dug and a solid one cannot, because the soil zone ignores volumes that
// are not triggers. Colliders on the object itself are switched, not those on its children.
void SetVolume(GameObject& obj, bool trigger) {
  for (const auto& c : obj.components()) {
    if (auto* volume = dynamic_cast<Collider*>(c.get())) volume->SetTrigger(trigger);
  }
}
}  // namespace

std::vector<std::string> SetOfSoil::CollidingSoilNames(const std::vector<Ref<GameObject>>& blocks) {
  std::vector<std::string> collisions;
  std::map<std::string, const GameObject*> seen;
  for (const Ref<GameObject>& block : blocks) {
    if (!block) continue;
    // The map keeps the first block of a name, and later ones are each paired with it: A, B and C
    // under one name give "A and B" and "A and C".
    auto [it, fresh] = seen.emplace(Key::SoilName(block->transform()), block.get());
    if (fresh) continue;
    auto describe = [](const GameObject& o) {
      Vector3 p = o.transform().localPosition();
      return o.name() + " (" + text::General(p.x) + ", " + text::General(p.z) + ")";
    };
    collisions.push_back(describe(*it->second) + " and " + describe(*block) + " share the soil name \"" + it->first +
                         "\"");
  }
  return collisions;
}

std::vector<std::string> SetOfSoil::UndiggableBlocks(const GameObject& set,
                                                     const std::vector<Ref<GameObject>>& blocks) {
  std::vector<std::string> problems;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const GameObject* block = blocks[i].get();
    if (block == nullptr) {
      problems.push_back("piecesOfSoil[" + std::to_string(i) + "] names no block");
      continue;
    }
    const Transform* parent = block->transform().parent();
    if (parent == nullptr || &parent->gameObject() != &set) {
      problems.push_back(block->name() + " is not a child of the set");
    } else if (block->GetComponent<Soil>() == nullptr) {
      problems.push_back(block->name() + " has no Soil");
    } else if (block->GetComponent<Collider>() == nullptr) {
      problems.push_back(block->name() + " has no volume to walk into");
    }
  }
  return problems;
}

void SetOfSoil::Awake() {
  // Two blocks under one soil name would share one saved state: digging one would leave the other dug after a
  // restart. A block that can never be dug would leave the set, and the player, stuck for good. Such a level is
  // refused, like a pool with nothing to hand out.
  std::vector<std::string> problems = UndiggableBlocks(gameObject(), piecesOfSoil);
  if (problems.empty()) problems = CollidingSoilNames(piecesOfSoil);
  if (!problems.empty()) {
    RefuseLevel(problems.front());
    return;
  }
  // Written only when no height is stored yet, so the level's starting height does not replace an
  // earlier one before InitializeIfSavedBefore can read it.
  if (!runtime().prefs().HasKey(gameObject().name())) SavePosition();
}

void SetOfSoil::Start() {
  if (GameComponents* registry = GameComponents::Instance()) {
    mine = registry->mineManager;
    soilPiecesPool = registry->soilPiecesPool;
    soilVFXPool = registry->soilVFXPool;
  }
  // The manager has to be fetched before this, since LoadMaterial leaves the blocks' look alone
  // without it.
  LoadMaterial();
  piecesOfSoilCount = 0;
  for (const Ref<GameObject>& block : piecesOfSoil) {
    if (block && block->activeSelf()) piecesOfSoilCount += 1;
  }
}

void SetOfSoil::SetLevel(int value) {
  level = value;
  runtime().prefs().SetInt(Key::SetOfSoilLevel, value);
}

void SetOfSoil::InitializeIfSavedBefore() {
  Vector3 p = transform().position();
  transform().SetPosition(Vector3(p.x, runtime().prefs().GetFloat(gameObject().name()), p.z));
}

void SetOfSoil::SavePosition() {
  runtime().prefs().SetFloat(gameObject().name(), transform().position().y);
}

void SetOfSoil::DestroySoilPart(GameObject& block) {
  if (mine) mine->PlayerJumpedOutTheMineOnce(runtime().prefs().GetInt(Key::JumpedMineOnce) == 0);
  // Must come before AllSoilsDestroyed, which switches the blocks on again; done afterwards, it
  // would leave a hole in the new fill. The look can still be read below, as Surface() also finds
  // renderers on inactive objects.
  block.SetActive(false);
  piecesOfSoilCount -= 1;
  Asset<Material> material;
  if (auto* soil = block.GetComponent<Soil>()) {
    if (MeshRenderer* surface = soil->Surface()) material = surface->material;
  }
  // Taken, and the effects spawned, before AllSoilsDestroyed can move the set and this block with
  // it.
  Vector3 at = block.transform().position();
  if (soilPiecesPool) soilPiecesPool->Spawn(at, material);
  if (soilVFXPool) soilVFXPool->Spawn(at, material);
  if (piecesOfSoilCount <= 0) AllSoilsDestroyed();
  Vibrations::Medium();
}

void SetOfSoil::CheckAllSoilsDestroyed() {
  for (const Ref<GameObject>& block : piecesOfSoil) {
    if (block && block->activeSelf()) return;
  }
  AllSoilsDestroyed();
}

void SetOfSoil::AllSoilsDestroyed() {
  // Twice the height carries the set past the other one: with a height of 2 and the sets at 0 and
  // -2, the upper one goes to -4, directly under the other.
  float drop = mine ? 2 * mine->setOfSoilHeight : 0.0f;
  Vector3 p = transform().position();
  transform().SetPosition(Vector3(p.x, p.y - drop, p.z));
  piecesOfSoilCount = static_cast<int>(piecesOfSoil.size());
  for (const Ref<GameObject>& block : piecesOfSoil) {
    if (!block) continue;
    if (auto* soil = block->GetComponent<Soil>()) soil->ResetSave();
    SetVolume(*block, false);
    block->SetActive(true);
  }
  if (mine) mine->CheckSoilsPositions();
  // The blocks switched on above wait a frame before they roll, so these resets clear the old
  // fill's values without wiping out the new fill's.
  minepartCount = 0;
  checkedForMineParts = false;
  if (mine) mine->ChangeSoilsWhenOneFinished();
}

void SetOfSoil::ChangeMaterials(const Asset<Material>& material) {
  for (const Ref<GameObject>& block : piecesOfSoil) {
    if (!block) continue;
    if (auto* soil = block->GetComponent<Soil>()) {
      if (MeshRenderer* surface = soil->Surface()) surface->material = material;
    }
  }
}

void SetOfSoil::CloseSoilForMining() {
  for (const Ref<GameObject>& block : piecesOfSoil) {
    if (block) SetVolume(*block, false);
  }
}

void SetOfSoil::ResetSoil() {
  for (const Ref<GameObject>& block : piecesOfSoil) {
    if (block) SetVolume(*block, true);
  }
}

namespace {
const Asset<Material>* FirstBlockLook(const std::vector<Ref<GameObject>>& blocks) {
  if (blocks.empty() || !blocks.front()) return nullptr;
  auto* soil = blocks.front()->GetComponent<Soil>();
  MeshRenderer* surface = soil != nullptr ? soil->Surface() : nullptr;
  return surface != nullptr ? &surface->material : nullptr;
}
}  // namespace

void SetOfSoil::SaveMaterial() {
  const std::vector<SoilMaterials>* bands = mine ? &mine->soilMaterials : nullptr;
  // The band is found by comparing asset names. The first match wins, and without a match the
  // number held so far is stored again.
  if (const Asset<Material>* worn = FirstBlockLook(piecesOfSoil); worn != nullptr && bands != nullptr) {
    for (size_t i = 0; i < bands->size(); ++i) {
      const SoilMaterials& band = (*bands)[i];
      const Asset<Material>& look = type == Type::Dark ? band.darkMaterial : band.lightMaterial;
      if (look.name == worn->name) {
        materialNumber = static_cast<int>(i);
        break;
      }
    }
  }
  runtime().prefs().SetInt(Key::MaterialNumber(gameObject().name()), materialNumber);
}

void SetOfSoil::LoadMaterial() {
  materialNumber = runtime().prefs().GetInt(Key::MaterialNumber(gameObject().name()));
  // A saved band beyond this level's list (a shorter list than the one it was saved with) wears the last one.
  if (!mine) return;
  if (const SoilMaterials* band = mine->Band(materialNumber))
    ChangeMaterials(type == Type::Dark ? band->darkMaterial : band->lightMaterial);
}

bool SetOfSoil::AllSoilPartsStands() const {
  for (const Ref<GameObject>& block : piecesOfSoil) {
    if (block && !block->activeSelf()) return false;
  }
  return true;
}

Routine SetOfSoil::CheckAllSoilsForMineParts() {
  if (checkedForMineParts) co_return;
  // Set before the wait, so that other blocks calling in the meantime return at once.
  checkedForMineParts = true;
  co_await WaitForSeconds{kGuaranteeDelay};
  if (minepartCount > 0) co_return;
  // Gives the standing block at position `pick`, counting from 0, or null past the last. With four
  // blocks of which the first and third are dug, 0 gives the second, 1 the fourth and 2 null, so
  // the count below is 2 and the random pick is 0 or 1.
  auto standing = [this](int pick) -> Soil* {
    int n = 0;
    for (const Ref<GameObject>& block : piecesOfSoil) {
      Soil* soil = block && block->activeInHierarchy() ? block->GetComponent<Soil>() : nullptr;
      if (soil != nullptr && n++ == pick) return soil;
    }
    return nullptr;
  };
  int count = 0;
  while (standing(count) != nullptr) ++count;
  if (count == 0) co_return;
  standing(runtime().random().Range(0, count))->AddMineParts();
}

}  // namespace gemshaft
