#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

struct Choice {
  Camera* camera = nullptr;
  bool tagged = false;
};

void Consider(Transform& t, Choice& best) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy() || o.destroyed()) return;
  for (const auto& c : o.components()) {
    auto* cam = dynamic_cast<Camera*>(c.get());
    if (cam == nullptr || !cam->enabled() || cam->destroyed()) continue;
    bool tagged = o.CompareTag("MainCamera");
    bool better = best.camera == nullptr || (tagged && !best.tagged) ||
                  (tagged == best.tagged && cam->depth > best.camera->depth);
    if (better) best = Choice{cam, tagged};
  }
  for (Transform* child : t.children()) Consider(*child, best);
}

}  // namespace

Camera* Camera::main(Runtime& runtime) {
  Choice best;
  runtime.ForEachScene([&](const Scene& scene) {
    for (Transform* root : scene.roots) Consider(*root, best);
    return false;
  });
  return best.camera;
}

float Camera::aspect() const {
  const Screen& s = runtime().screen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Screen& s = runtime().screen();
  Vector3 local = transform().InverseTransformDirection(world - transform().position());
  float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * local.z;  // of the view at that distance
  float ndcX = local.x / (halfHeight * aspect());
  float ndcY = local.y / halfHeight;
  return Vector3((ndcX + 1.0f) * 0.5f * static_cast<float>(s.width),
                 (ndcY + 1.0f) * 0.5f * static_cast<float>(s.height), local.z);
}

Ray Camera::ScreenPointToRay(Vector3 pixel) const {
  const Screen& s = runtime().screen();
  float ndcX = pixel.x / static_cast<float>(s.width) * 2.0f - 1.0f;
  float ndcY = pixel.y / static_cast<float>(s.height) * 2.0f - 1.0f;
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  Vector3 local(ndcX * t * aspect(), ndcY * t, 1.0f);  // the point at distance 1 under the pixel
  Vector3 direction = glm::normalize(transform().TransformDirection(local));
  return Ray{transform().position() + transform().TransformDirection(local * nearClipPlane), direction};
}

}  // namespace gemshaft
