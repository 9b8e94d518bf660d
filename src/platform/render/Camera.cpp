/*
 * Keeps the enabled cameras in a list per runtime, picks the main one from it, and converts
 * between world points and screen pixels. Both conversions use the vertical field of view and take
 * the width from aspect(), so for a point in front of the camera the ray through its pixel passes
 * through that point again.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
void Camera::OnEnable() {
  EnabledList<Camera>::Of(runtime()).Add(*this);
}

void Camera::OnDisable() {
  EnabledList<Camera>::Of(runtime()).Remove(*this);
}

Camera* Camera::main(Runtime& runtime) {
  Camera* best = nullptr;
  bool bestTagged = false;
  // In scene order, so of equal cameras the first stays.
  for (Camera* camera : EnabledList<Camera>::EnabledIn(runtime)) {
    if (camera->gameObject().destroyedInHierarchy()) continue;
    bool tagged = camera->gameObject().CompareTag("MainCamera");
    // Tag outranks depth: a tagged camera at depth 0 beats an untagged one at depth 5.
    if (best == nullptr || (tagged && !bestTagged) || (tagged == bestTagged && camera->depth > best->depth)) {
      best = camera;
      bestTagged = tagged;
    }
  }
  return best;
}

float Camera::aspect() const {
  const Screen& s = runtime().screen();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Screen& s = runtime().screen();
  Vector3 local = transform().InverseTransformDirection(world - transform().position());
  // With a 90 degree field and z = 10 this is tan(45°) * 10 = 10, so local.y = 5 gives ndcY 0.5,
  // three quarters up the screen.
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
  // local has z = 1, so scaling it by nearClipPlane lands exactly on the near plane; the
  // normalized direction would fall short off centre.
  return Ray{transform().position() + transform().TransformDirection(local * nearClipPlane), direction};
}

}  // namespace gemshaft
