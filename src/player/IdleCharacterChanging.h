// The player's two looks, the miner and the dealer: walking through a look gate swaps the model and its animator,
// with a short effect and a full turn of the new model. Nothing else in the game depends on the look.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class IdleCharacterAnimation;
class IdleCharacterStack;

class IdleCharacterChanging final : public Component {
 public:
  // Level data.
  Ref<GameObject> dealerCharacter;
  Ref<GameObject> minerCharacter;
  Ref<Animator> dealerAnimator;
  Ref<Animator> minerAnimator;
  Ref<GameObject> vfx;  // the change effect
  static void Fields(auto& f) {
    FIELD(dealerCharacter);
    FIELD(minerCharacter);
    FIELD(dealerAnimator);
    FIELD(minerAnimator);
    FIELD(vfx);
  }

  // Found at initialisation.
  Ref<IdleCharacterAnimation> animation;
  Ref<IdleCharacterStack> stack;

  enum class Look : int32_t { Dealer = 0, Miner = 1 };
  // The look on now: the miner when the level starts with the miner model shown, else the dealer.
  Look look = Look::Dealer;
  static void StateFields(auto& f) { FIELD(look); }

  // Each does nothing when that look is already on.
  void ChangeCharacterToMiner();
  void ChangeCharacterToDealer();

 protected:
  void Awake() override;

 private:
  void Change(Look to);
  void CloseVfx();
};

ENUM_NAMES(IdleCharacterChanging::Look, Dealer, Miner);

}  // namespace gemshaft
