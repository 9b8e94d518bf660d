#include "player/OneTimePickUp.h"

#include "frame/Key.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

void OneTimePickUp::Awake() {
  if (runtime().prefs().GetInt(Key::PickedUp(gameObject().name())) != 1) return;
  // Switched off at once, so that not even the first physics step finds it; gone at the end of the frame.
  gameObject().SetActive(false);
  runtime().Destroy(gameObject());
}

void OneTimePickUp::Collected() {
  runtime().prefs().SetInt(Key::PickedUp(gameObject().name()), 1);
}

}  // namespace gemshaft
