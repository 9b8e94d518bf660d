/*
 * Keeps one block's standing or dug state in the preferences and decides whether it holds mine
 * parts. Switching the block on starts a roll a frame later, unless it was dug before this start;
 * the block then asks its set to run the fill's guarantee. Digging sends the parts back to their
 * pool.
 */
#include "mine/Soil.h"

#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "frame/Pools.h"
#include "mine/MineObject.h"
#include "mine/SetOfSoil.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

std::string Soil::SaveName() const {
  return Key::SoilName(transform());
}

void Soil::Awake() {
  if (Transform* parent = transform().parent()) setOfSoil = parent->gameObject().GetComponent<SetOfSoil>();
  // Blocks keep their local place and their set its name, so the key is made once rather than at every dig.
  saveName_ = SaveName();
  parts.reserve(kMostParts);
  PrefStore& prefs = runtime().prefs();
  if (!prefs.HasKey(saveName_)) prefs.SetInt(saveName_, 1);
}

void Soil::OnEnable() {
  hasMineParts = false;
  // The stored state decides only the first time the block is enabled; after that, being switched
  // on starts a new roll whatever is stored.
  if (runtime().prefs().GetInt(saveName_) != 0 || saveChecked) {
    saveChecked = true;
    StartCoroutine(Initialize());
  } else {
    // Dug before this start: off before the set counts its standing blocks.
    saveChecked = true;
    gameObject().SetActive(false);
  }
}

Routine Soil::Initialize() {
  co_await NextFrame{};
  while (GameComponents::Instance() == nullptr) co_await WaitForSeconds{0.1f};
  int chance = GameComponents::Instance()->minePossibilityInOneSoil;
  // With a chance of 30, rolls of 0 to 29 succeed and 30 to 99 fail.
  if (runtime().random().Range(0, 100) < chance) AddMineParts();
  if (!setOfSoil) co_return;
  co_await setOfSoil->CheckAllSoilsForMineParts();
}

void Soil::AddMineParts() {
  GameComponents* registry = GameComponents::Instance();
  if (registry == nullptr || !registry->mineObjectPartsInSoilPool) return;
  int n = runtime().random().Range(3, kMostParts + 1);
  for (int i = 0; i < n; ++i) {
    GameObject* part = registry->mineObjectPartsInSoilPool->SpawnAndGetObject(MinePartPosition());
    if (part == nullptr) return;
    parts.emplace_back(*part);
  }
  hasMineParts = true;
  if (gameObject().activeInHierarchy() && setOfSoil) setOfSoil->AddedMinePart();
}

Vector3 Soil::MinePartPosition() {
  Random& random = runtime().random();
  Vector3 p = transform().position();
  Vector2 uv = random.InsideUnitCircle();
  return Vector3(p.x + uv.x, p.y + random.Range(0.4f, 0.5f), p.z + uv.y);
}

bool Soil::SoilHasMineParts() {
  if (!hasMineParts) return false;
  hasMineParts = false;
  RemoveMineParts();
  return true;
}

void Soil::RemoveMineParts() {
  for (Ref<GameObject>& part : parts) {
    if (!part) continue;
    if (auto* pooled = part->GetComponent<MineObjectPartInSoil>()) pooled->SendBackToPool();
  }
  parts.clear();
}

void Soil::SoilClosed() {
  // Dig calls this before DestroySoilPart. For the last block that call refills the set and stores
  // 1 again, and a 0 written afterwards would mark a standing block as dug.
  runtime().prefs().SetInt(saveName_, 0);
}

void Soil::ResetSave() {
  runtime().prefs().SetInt(saveName_, 1);
}

MeshRenderer* Soil::Surface() const {
  return gameObject().GetComponentInChildren<MeshRenderer>(true);
}

}  // namespace gemshaft
