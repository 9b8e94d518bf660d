// The shipped player controller with items in the hand: carrying has its own idle, walk and run, footsteps only
// while moving, and a "Carrying" the game repeats while already carrying never drags a free player back into it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "feedback/SoundManager.h"
#include "frame/Key.h"
#include "game/Boot.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "player/IdleCharacterAnimation.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

enum class Gait { Idle, Walk, Run };

struct GaitCase {
  Gait gait;
  const char* free;
  const char* carrying;
  bool steps;
};

const GaitCase kGaits[] = {
    {Gait::Idle, "Idle", "CarryIdle", false},
    {Gait::Walk, "Walk", "CarryWalk", true},
    {Gait::Run, "Run", "CarryRun", true},
};

// The workshop before the start tap: the movement controller is still off, so the test alone drives the animation.
class CarryAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.MakeCurrent();
    auto recording = std::make_unique<RecordingAudio>();
    audio = recording.get();
    runtime.audio().SetBackend(std::move(recording));
    runtime.prefs().SetInt(Key::isSoundEffectsOpen, 1);  // nothing in the shipped level creates the setting yet
    std::vector<std::string> errors = game::Boot(runtime, testing::SourcePath("data"));
    ASSERT_TRUE(errors.empty()) << errors.front();
    Play(7);
    GameObject* player = runtime.FindByName("Player");
    ASSERT_NE(player, nullptr);
    animation = player->GetComponent<IdleCharacterAnimation>();
    ASSERT_TRUE(animation && animation->animator);
    ASSERT_EQ(State(), "Idle");
  }

  void Play(double seconds) { testing::Seconds(runtime, seconds); }
  // As the movement controller puts it every frame, with its walking limit.
  void Move(Gait gait) {
    const float speed = gait == Gait::Idle ? 0.0f : gait == Gait::Walk ? 0.5f : 1.0f;
    animation->SetAnimation(false, speed, 0.75f);
  }
  const std::string& State() const { return animation->animator->currentStateName(); }
  size_t Footsteps() const {
    const SoundManager* sounds = SoundManager::Instance();
    if (sounds == nullptr) return 0;
    size_t n = 0;
    for (const AudioRequest& r : audio->requests) n += r.source == sounds->footstepSource ? 1 : 0;
    return n;
  }

  Runtime runtime;
  RecordingAudio* audio = nullptr;
  Ref<IdleCharacterAnimation> animation;
};

TEST_F(CarryAnimationTest, EachGaitHasItsCarryingFormAndStepsOnlyWhenMoving) {
  for (const GaitCase& c : kGaits) {
    SCOPED_TRACE(c.free);
    Move(c.gait);
    Play(0.1);
    ASSERT_EQ(State(), c.free);
    animation->CarryingInHand();
    Play(0.1);
    EXPECT_EQ(State(), c.carrying);
    const size_t before = Footsteps();
    Play(1);
    EXPECT_EQ(State(), c.carrying);
    if (c.steps) {
      EXPECT_GE(Footsteps() - before, 2u);
    } else {
      EXPECT_EQ(Footsteps(), before);
    }
    animation->NotCarryingInHand();
    Play(0.1);
    EXPECT_EQ(State(), c.free);
  }
}

TEST_F(CarryAnimationTest, ChangingGaitWhileCarryingKeepsCarrying) {
  animation->CarryingInHand();
  for (const GaitCase& c : {kGaits[1], kGaits[2], kGaits[0], kGaits[2], kGaits[1], kGaits[0]}) {
    Move(c.gait);
    Play(0.1);
    EXPECT_EQ(State(), c.carrying) << "asked for " << c.free;
  }
}

// The game fires "Carrying" each time the hand gets down to one item, also while carrying already.
TEST_F(CarryAnimationTest, ARepeatedCarryingIsSpentWhileCarrying) {
  animation->CarryingInHand();
  Play(0.1);
  for (const GaitCase& c : kGaits) {
    SCOPED_TRACE(c.carrying);
    Move(c.gait);
    animation->CarryingInHand();
    Play(0.1);
    ASSERT_EQ(State(), c.carrying);
  }
  animation->NotCarryingInHand();
  Play(1);
  EXPECT_EQ(State(), "Run");
}

// A hand emptied item by item within one frame: 2 -> 1 fires "Carrying", 1 -> 0 "NoCarrying".
TEST_F(CarryAnimationTest, AHandEmptiedWithinOneFrameEndsFree) {
  Move(Gait::Walk);
  animation->CarryingInHand();
  Play(0.1);
  ASSERT_EQ(State(), "CarryWalk");
  animation->CarryingInHand();
  animation->NotCarryingInHand();
  Play(1);
  EXPECT_EQ(State(), "Walk");
}

TEST_F(CarryAnimationTest, ARepeatedNoCarryingDoesNotUndoTheNextCarrying) {
  animation->NotCarryingInHand();
  Play(0.1);
  animation->CarryingInHand();
  Play(1);
  EXPECT_EQ(State(), "CarryIdle");
}

TEST_F(CarryAnimationTest, DiggingAndTheStairKeepTheLoad) {
  Move(Gait::Walk);
  animation->CarryingInHand();
  Play(0.1);
  animation->Dig();
  Play(0.1);
  EXPECT_EQ(State(), "CarryDig");
  Move(Gait::Idle);
  Play(1);
  EXPECT_EQ(State(), "CarryIdle");

  animation->PlayerOnStairs();
  Play(0.1);
  ASSERT_EQ(State(), "Stair");
  animation->CarryingInHand();  // stepping off on the top floor with items in the hand
  Play(0.1);
  EXPECT_EQ(State(), "CarryIdle");
  animation->PlayerOnStairs();
  Play(0.1);
  animation->NotCarryingInHand();  // stepping off in the mine
  Play(0.1);
  EXPECT_EQ(State(), "Idle");
}

}  // namespace
}  // namespace gemshaft
