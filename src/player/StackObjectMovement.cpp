/*
 * Makes a stacked item trail its stack point. Attach sets the index and target and switches the
 * component on, Update then eases the item towards its Seat every frame, and Detach switches it
 * off but leaves it on the item for the next Attach.
 */
#include "player/StackObjectMovement.h"

#include "frame/GameComponents.h"
#include "platform/level/ComponentTypes.h"

namespace gemshaft {

namespace {
float StackHeight() {
  GameComponents* registry = GameComponents::Instance();
  return registry != nullptr ? registry->stackHeight : 0.3f;
}
}  // namespace

StackObjectMovement& StackObjectMovement::Attach(GameObject& item, int index, GameObject& point) {
  auto* follower = item.GetComponent<StackObjectMovement>();
  if (follower == nullptr) follower = &item.AddComponent<StackObjectMovement>();
  follower->index = index;
  follower->followedCube = point;
  // A reused component still holds the speed of its last ride, which would fling the item as it
  // joins the new stack.
  follower->velocity = Vector3(0.0f);
  follower->SetEnabled(true);
  return *follower;
}

void StackObjectMovement::Detach(GameObject& item) {
  if (auto* follower = item.GetComponent<StackObjectMovement>()) {
    follower->SetEnabled(false);
    follower->followedCube.reset();
  }
}

Vector3 StackObjectMovement::Seat(const GameObject& point, int index) {
  Vector3 p = point.transform().position();
  // With a stack height of 0.3, index 3 sits 0.9 above the point.
  return Vector3(p.x, p.y + StackHeight() * static_cast<float>(index), p.z);
}

void StackObjectMovement::Update() {
  if (!followedCube) return;
  Transform& me = transform();
  // The bottom item sticks to the point; every item above lags one more physics step behind.
  float smoothTime = speed * static_cast<float>(index) * Time::kFixedDeltaTime;
  // The smoothing time grows with the index: at speed 0.5, index 4 gets two physics steps.
  // SmoothDamp keeps its running speed in velocity between frames.
  me.SetPosition(
      math::SmoothDamp(me.position(), Seat(*followedCube, index), velocity, smoothTime, runtime().time().deltaTime));
  // Items face away from the carrier.
  Transform* carrier = followedCube->transform().parent();
  float carrierY = carrier != nullptr ? carrier->eulerAngles().y : 0.0f;
  Vector3 own = me.eulerAngles();
  me.SetEulerAngles(Vector3(own.x, carrierY + 180.0f, own.z));
}

}  // namespace gemshaft
