/*
 * Switches between walking and standing by writing both parameters, so after either call one is
 * true and the other false; without an animator nothing happens.
 */
#include "customers/CustomerAnimation.h"

namespace gemshaft {

void CustomerAnimation::Awake() {
  animator = GetComponent<Animator>();
  if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void CustomerAnimation::Walk() {
  if (!animator) return;
  animator->SetBool(walkId, true);
  animator->SetBool(idleId, false);
}

void CustomerAnimation::Idle() {
  if (!animator) return;
  animator->SetBool(idleId, true);
  animator->SetBool(walkId, false);
}

}  // namespace gemshaft
