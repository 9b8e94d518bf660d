#include "frame/Pool.h"
#include "platform/math/Random.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/tween/Tweens.h"

namespace gemshaft {

void Pool::Initialize(int count) {
  filled_ = true;
  Transform* holder = parent ? &parent->transform() : nullptr;
  for (int round = 0; round < count; ++round) {
    for (size_t i = 0; i < poolObjects.size(); ++i) {
      GameObject* original = poolObjects[i].get();
      if (original == nullptr) {
        if (round == 0)
          std::fprintf(stderr, "Pool '%s': template %zu is missing, skipped\n", gameObject().name().c_str(), i);
        continue;
      }
      GameObject& copy = runtime().Instantiate(*original);
      copy.SetActive(false);
      copy.transform().SetParent(holder);
      pool.emplace_back(copy);
    }
  }
  if (poolObjects.size() > 1) Shuffle();
}

void Pool::MakeRoomFor(int handOuts) {
  Fill();
  const int perRound = static_cast<int>(poolObjects.size());
  if (Count() > handOuts || perRound == 0) return;
  Initialize((handOuts - Count()) / perRound + 1);
}

void Pool::Shuffle() {
  Random& random = runtime().random();
  int n = Count();
  for (int i = 0; i < n; ++i) std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(random.Range(i, n))]);
}

GameObject* Pool::SpawnAndGetObject(Vector3 position) {
  // Asked before its own start (by a component starting earlier), the pool fills itself first.
  Fill();
  // Something else may have destroyed a waiting object; it is simply gone from the pool.
  GameObject* obj = nullptr;
  while (obj == nullptr && !pool.empty()) {
    obj = pool.front().get();
    pool.erase(pool.begin());
  }
  if (obj == nullptr) {
    RefuseLevel("poolObjects has no template left to copy");
    return nullptr;
  }
  obj->transform().SetPosition(position);
  obj->transform().SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
  obj->SetActive(true);
  if (pool.empty()) Initialize(kRefillRounds);
  return obj;
}

void Pool::CloseObjectAndAddList(GameObject& obj) {
  // Whatever still moved the item (a flight cut short by its use) would drag it along once it is handed out again.
  runtime().tweens().KillAll(obj.transform());
  obj.transform().SetParent(parent ? &parent->transform() : nullptr);
  obj.SetActive(false);
  obj.transform().SetEulerAngles(Vector3(0.0f));
  pool.emplace_back(obj);
}

bool Pool::HasTemplates() const {
  return !poolObjects.empty() &&
         std::all_of(poolObjects.begin(), poolObjects.end(), [](const Ref<GameObject>& t) { return bool(t); });
}

}  // namespace gemshaft
