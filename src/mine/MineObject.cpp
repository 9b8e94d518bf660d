/*
 * Moves a mine object between lying on the ground and being carried or pooled, by switching its
 * body and box and retagging its first child. Going back to the pool passes through the carried
 * state, so a pooled object does not keep the pick-up tag.
 */
#include "mine/MineObject.h"

#include "frame/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace gemshaft {

namespace {
GameObject* PickUpVolume(const Transform& root) {
  return root.childCount() > 0 ? &root.GetChild(0)->gameObject() : nullptr;
}
void SetBody(GameObject& obj, bool on) {
  if (auto* body = obj.GetComponent<Rigidbody>()) {
    // Speed left over from an earlier fall is dropped, so the next one starts from rest.
    body->velocity = Vector3(0.0f);
    body->SetEnabled(on);
  }
  if (auto* box = obj.GetComponent<BoxCollider>()) box->SetEnabled(on);
}
}  // namespace

void MineObject::FallToTheGround() {
  SetBody(gameObject(), true);
  if (GameObject* volume = PickUpVolume(transform())) volume->SetTag(std::string(Tags::MineObject));
}

void MineObject::TookByPlayer() {
  if (GameObject* volume = PickUpVolume(transform())) volume->SetTag(std::string(Tags::Untagged));
  SetBody(gameObject(), false);
}

bool MineObject::lyingFree() const {
  GameObject* volume = PickUpVolume(transform());
  return volume != nullptr && volume->tag() == Tags::MineObject;
}

void MineObject::SendBackToPool() {
  TookByPlayer();
  PooledItem::SendBackToPool();
  transform().SetLocalScale(Vector3(1.0f));
}

}  // namespace gemshaft
