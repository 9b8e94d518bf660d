/*
 * Swaps which of two models is active and points the shared animation component at the matching
 * animator. Both public calls go through Change(), which decides by the models' active flags,
 * restarts the effect and then either spins the new model or puts it in the carrying pose.
 */
#include "player/IdleCharacterChanging.h"

#include "platform/tween/Tweens.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterStack.h"

namespace gemshaft {

namespace {
constexpr float kTurnTime = 0.5f;
constexpr float kEffectTime = 1.0f;
}  // namespace

void IdleCharacterChanging::Awake() {
  animation = GetComponent<IdleCharacterAnimation>();
  stack = GetComponent<IdleCharacterStack>();
  look = minerCharacter && minerCharacter->activeSelf() ? Look::Miner : Look::Dealer;
}

void IdleCharacterChanging::ChangeCharacterToMiner() {
  Change(Look::Miner);
}

void IdleCharacterChanging::ChangeCharacterToDealer() {
  Change(Look::Dealer);
}

void IdleCharacterChanging::Change(Look next) {
  bool toMiner = next == Look::Miner;
  const Ref<GameObject>& from = toMiner ? dealerCharacter : minerCharacter;
  const Ref<GameObject>& to = toMiner ? minerCharacter : dealerCharacter;
  // An inactive outgoing model means the wanted look is already on, so walking through the same
  // gate twice restarts nothing.
  if (!from || !to || !from->activeSelf()) return;
  if (vfx) {
    // Off and on again restarts the effect from its beginning.
    vfx->SetActive(false);
    vfx->SetActive(true);
    CancelInvoke();  // an earlier change's shut-off must not cut this effect short
    Invoke(&IdleCharacterChanging::CloseVfx, kEffectTime);
  }
  from->SetActive(false);
  to->SetActive(true);
  look = next;
  // Set before CarryingInHand() below, so that call finds the new model's animator in place.
  if (animation) animation->animator = toMiner ? minerAnimator : dealerAnimator;
  bool carrying = stack && !stack->handStackingList.empty();
  if (!carrying) {
    // A full 360 degrees in 0.5 s, 720 degrees a second, ends at the heading it began with.
    runtime()
        .tweens()
        .LocalRotate(to->transform(), Vector3(0, 360, 0), kTurnTime, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear);
  } else if (animation) {
    animation->CarryingInHand();
  }
}

void IdleCharacterChanging::CloseVfx() {
  if (vfx) vfx->SetActive(false);
}

}  // namespace gemshaft
