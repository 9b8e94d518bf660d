// Money for the time away: at a level start, a fixed amount per full five minutes since the game was last seen
// running (a claim, a quit, going to the background, or the moment it stores every kStoreSeconds of play), shown in
// a panel whose claim button pays it with the fly-to-counter effect. While an unclaimed reward is on offer the
// stored moment stays, so a kill does not forfeit it. A clock set behind the stored moment pays nothing and never
// moves the stored moment back.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class OfflineRewardManager final : public Component {
 public:
  // Level data.
  int rewardAmountPer5Minutes = 10;
  static void Fields(auto& f) { FIELD(rewardAmountPer5Minutes, kNonNegative); }
  // Found at creation under the panel, the child "Canvas".
  Ref<GameObject> openableCanvas;
  Ref<Button> claimBtn;
  Ref<Text> rewardAmountText;

  // Run-time state.
  int rewardAmount = 0;
  bool onOffer = false;  // the panel offers an amount not yet claimed
  static void StateFields(auto& f) {
    FIELD(rewardAmount);
    FIELD(onOffer);
  }

  // The amount for `minutesAway` (none when negative): the rate per full five minutes, held at the largest whole
  // number rather than wrapping for a moment absurdly long ago.
  static int AmountFor(int64_t minutesAway, int perFiveMinutes);

  void OnClickClaimBtn();

  // A kill (which a phone does to a game in the background all the time) gives no notice, so the moment is also
  // stored this often while the game runs: at most this much play is ever counted as time away.
  static constexpr double kStoreSeconds = 30.0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void StoreNow();
  // Says once per run, on the terminal, that the clock is `behind` ticks behind the stored moment.
  void TellClockBehind(int64_t behind);
  Routine CloseAfterAWhile();

  double lastStored_ = 0;    // unscaled time of the last moment stored
  int64_t lastMoment_ = 0;   // the latest moment the game is known to have been running, in ticks
  double lastMomentAt_ = 0;  // unscaled time at which it was
  bool toldClockBehind_ = false;
};

}  // namespace gemshaft
