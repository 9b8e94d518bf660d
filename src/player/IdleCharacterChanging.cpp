#include "player/IdleCharacterChanging.h"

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
}

void IdleCharacterChanging::ChangeCharacterToMiner() {
  Change(dealerCharacter, minerCharacter, minerAnimator);
}

void IdleCharacterChanging::ChangeCharacterToDealer() {
  Change(minerCharacter, dealerCharacter, dealerAnimator);
}

void IdleCharacterChanging::Change(const Ref<GameObject>& from, const Ref<GameObject>& to,
                                   const Ref<Animator>& toAnimator) {
  if (!from || !to || !from->activeSelf()) return;
  if (vfx) {
    // Off and on again restarts the effect from its beginning.
    vfx->SetActive(false);
    vfx->SetActive(true);
    Invoke(&IdleCharacterChanging::CloseVfx, kEffectTime);
  }
  from->SetActive(false);
  to->SetActive(true);
  if (animation) animation->animator = toAnimator;
  bool carrying = stack && !stack->handStackingList.empty();
  if (!carrying) {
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
