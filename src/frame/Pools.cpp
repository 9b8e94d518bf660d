#include "frame/Pools.h"

#include <array>

#include "platform/math/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {

namespace {
// An effect is back in its pool a moment after its one-second flight has ended.
constexpr float kEffectLife = 1.01f;
constexpr int kPiecesPerDig = 3;

// The debris and the dust take the dug block's look: a piece its material, a dust burst its colour.
void Wear(GameObject& obj, const Asset<Material>& material) {
  if (auto* renderer = obj.GetComponentInChildren<MeshRenderer>()) renderer->material = material;
  if (auto* burst = obj.GetComponentInChildren<ParticleEffect>(); burst != nullptr && material)
    burst->color = material->color;
}
}  // namespace

Routine SoilPiecesPool::SpawnPieces(Vector3 position, Asset<Material> material) {
  std::array<Ref<GameObject>, kPiecesPerDig> pieces;
  Random& random = runtime().random();
  Tweens& tweens = runtime().tweens();
  for (Ref<GameObject>& piece : pieces) {
    GameObject* spawned = SpawnAndGetObject(position);
    if (spawned == nullptr) co_return;
    GameObject& obj = *spawned;
    Wear(obj, material);
    piece = obj;
    Vector3 end(position.x + random.Range(-1.0f, 1.0f), position.y, position.z + random.Range(-1.0f, 1.0f));
    tweens.Jump(obj.transform(), end, static_cast<float>(random.Range(1, 3)), 1, 1.0f);
    Vector3 turn(random.Range(-180.0f, 180.0f), random.Range(-180.0f, 180.0f), random.Range(-180.0f, 180.0f));
    tweens.Rotate(obj.transform(), turn, 0.75f);
  }
  co_await WaitForSeconds{kEffectLife};
  for (Ref<GameObject>& piece : pieces) {
    if (piece) CloseObjectAndAddList(*piece);
  }
}

Routine SoilVFXPool::SpawnAndClose(Vector3 position, Asset<Material> material) {
  Ref<GameObject> dust = SpawnAndGetObject(position);
  if (!dust) co_return;
  Wear(*dust, material);
  co_await WaitForSeconds{kEffectLife};
  if (dust) CloseObjectAndAddList(*dust);
}

}  // namespace gemshaft
