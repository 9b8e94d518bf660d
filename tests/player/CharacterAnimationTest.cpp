// The animator parameters chosen from the stick and the stair, and the footsteps by floor.
#include <gtest/gtest.h>

#include "feedback/SoundManager.h"
#include "frame/Key.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "player/Floor.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterAnimationEvents.h"

namespace gemshaft {
namespace {

// Builds a player whose model is a child object carrying the Animator, with the named parameters
// registered but nothing driving them. The tests then call the animation component directly and
// read the parameters back, without running a frame.
class CharacterAnimationTest : public ::testing::Test {
 protected:
  CharacterAnimationTest() {
    runtime.MakeCurrent();
    auto& controller = runtime.assets().Add("Character", std::make_shared<AnimatorController>());
    for (const char* name : {"Idle", "Walk", "Run", "Up"}) {
      controller.parameters.push_back({name, AnimatorParameterType::Bool, 0, 0, false});
    }
    for (const char* name : {"Carrying", "NoCarrying", "Stairs", "Dig", "Faint", "ReturnIdle"}) {
      controller.parameters.push_back({name, AnimatorParameterType::Trigger, 0, 0, false});
    }
    controller.states.push_back({"Idle", {}, 1});
    // The batch lasts to the end of this constructor, so the controller and the character assigned
    // further down are in place when the components initialise.
    Runtime::ActivationBatch scene(runtime);  // fields set before the components initialise, as a load does
    GameObject& player = runtime.CreateGameObject("Player");
    GameObject& model = runtime.CreateGameObject("Model", &player.transform());
    animator = &model.AddComponent<Animator>();
    animator->controller = {"Character", &controller};
    animation = &player.AddComponent<IdleCharacterAnimation>();
    // The animator itself is not assigned: the component has to find it on the model, which is a
    // different object from its own.
    animation->character = model;
  }

  // Joins the names of all the flags that are on, so two at once read as "Walk+Run" and none as an
  // empty string. Comparing with a single name therefore also proves that the other two are off.
  std::string Flags() const {
    std::string on;
    for (const char* name : {"Idle", "Walk", "Run"}) {
      if (animator->GetBool(name)) on += on.empty() ? name : std::string("+") + name;
    }
    return on;
  }

  Runtime runtime;
  Animator* animator = nullptr;
  IdleCharacterAnimation* animation = nullptr;
};

TEST_F(CharacterAnimationTest, TakesTheModelsAnimator) {
  EXPECT_EQ(animation->animator.get(), animator);
}

TEST_F(CharacterAnimationTest, WalkBelowTheLimitRunFromItIdleWhenReleasedOrStill) {
  struct Case {
    bool released;
    float speed;
    const char* flags;
  };
  // 0.74 and 0.75 sit on either side of the limit, and 0.75 is exact as a float, so the boundary
  // itself counts as running. Release wins over any speed, and zero speed idles even while held.
  // The cases share one animator, so each call must also clear the flag set by the one before.
  const Case cases[] = {{false, 0.74f, "Walk"}, {false, 0.75f, "Run"}, {false, 1.0f, "Run"}, {false, 0.1f, "Walk"},
                        {true, 0.74f, "Idle"},  {true, 1.0f, "Idle"},  {false, 0.0f, "Idle"}};
  for (const Case& c : cases) {
    animation->SetAnimation(c.released, c.speed, 0.75f);
    EXPECT_EQ(Flags(), c.flags) << "released " << c.released << ", speed " << c.speed;
  }
}

TEST_F(CharacterAnimationTest, StairClimbFollowsTheStick) {
  struct Case {
    float vertical;
    bool up;
    float speed;
  };
  // The sign picks the direction and the size sets the playback speed: -0.5 gives down at 0.5.
  // Zero counts as up, with the speed at 0 so that the climb stands still.
  for (const Case& c :
       {Case{0.0f, true, 0.0f}, Case{-0.5f, false, 0.5f}, Case{0.8f, true, 0.8f}, Case{-1.0f, false, 1.0f}}) {
    animation->SetStairsAnimation(c.vertical);
    EXPECT_EQ(animator->GetBool("Up"), c.up) << c.vertical;
    EXPECT_FLOAT_EQ(animator->speed, c.speed) << c.vertical;
  }
  animation->ResetAnimationSpeed();
  EXPECT_EQ(animator->speed, 1.0f);
}

// Wires up a sound object with its own AudioSource for footsteps, and a model whose child carries
// the floor trigger. A step goes from the events component, by the trigger's floor type, to a clip
// on that source.
class FootstepTest : public ::testing::Test {
 protected:
  FootstepTest() {
    runtime.MakeCurrent();
    runtime.prefs().SetInt(Key::isSoundEffectsOpen, 1);
    GameObject& sound = runtime.CreateGameObject("Sound");
    Sounds& sounds = sound.AddComponent<Sounds>();
    // Each list holds a single clip, so the name heard identifies the list it was taken from.
    sounds.footStepSoundsOnRock = {Clip("Rock")};
    sounds.footStepSoundsOnWater = {Clip("Splash")};
    footsteps = &sound.AddComponent<AudioSource>();
    footsteps->playOnAwake = false;
    sound.AddComponent<SoundManager>().footstepSource = footsteps;

    GameObject& model = runtime.CreateGameObject("Model");
    GameObject& trigger = runtime.CreateGameObject("FloorTrigger", &model.transform());
    BoxCollider& box = trigger.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vector3(0.5f));
    // Kinematic, so gravity does not carry the trigger away from the origin, where the pond is
    // placed later.
    trigger.AddComponent<Rigidbody>().isKinematic = true;
    floorTrigger = &trigger.AddComponent<IdleCharacterFloorTrigger>();
    events = &model.AddComponent<IdleCharacterAnimationEvents>();
    // After this frame the events component must hold the trigger found among the model's
    // children; the fixture never assigns it.
    runtime.Tick(1.0 / 60.0);
  }
  // The returned Sound keeps a pointer to the registered clip, so that clip must stay where it is
  // while further ones are added.
  Sound Clip(const char* name) {
    AudioClip& clip = runtime.audio().AddClip({name, 0.3f, {}, 0, {}});
    return {{name, &clip}, 1.0f};
  }
  // Runs one frame before looking at the source. The name counts only while the source plays, so a
  // clip left over from an earlier step is not taken for a new one.
  std::string Heard() {
    runtime.Tick(1.0 / 60.0);
    return footsteps->isPlaying() ? footsteps->clip.name : "";
  }

  Runtime runtime;
  AudioSource* footsteps = nullptr;
  IdleCharacterFloorTrigger* floorTrigger = nullptr;
  IdleCharacterAnimationEvents* events = nullptr;
};

TEST_F(FootstepTest, EachFloorTypeHasItsFootstepAndAnUntypedFloorIsSilent) {
  ASSERT_EQ(events->floorTrigger.get(), floorTrigger);
  struct Case {
    FloorType::Types type;
    const char* heard;
  };
  for (const Case& c : {Case{FloorType::Types::Cocrete, "Rock"}, Case{FloorType::Types::Water, "Splash"},
                        Case{FloorType::Types::None, ""}}) {
    // Without the stop, the splash of the case before could still be playing and make the silent
    // floor seem to sound.
    footsteps->Stop();
    floorTrigger->type = c.type;
    events->FootStep();
    EXPECT_EQ(Heard(), c.heard) << static_cast<int>(c.type);
  }
}

TEST_F(FootstepTest, FootstepsFollowTheSoundEffectsSettingAndAnswerTheClipsEvent) {
  floorTrigger->type = FloorType::Types::Cocrete;
  runtime.prefs().SetInt(Key::isSoundEffectsOpen, 0);
  // The event is reported as handled even when the setting mutes it: the return value tells
  // whether the name is known, not whether anything was heard.
  EXPECT_TRUE(events->OnAnimationEvent("FootStep", {}));
  EXPECT_EQ(Heard(), "");
  runtime.prefs().SetInt(Key::isSoundEffectsOpen, 1);
  EXPECT_TRUE(events->OnAnimationEvent("FootStep", {}));
  EXPECT_EQ(Heard(), "Rock");
  // The name is matched with its case, so a lower-case s makes it an unknown event.
  EXPECT_FALSE(events->OnAnimationEvent("Footstep", {}));
}

TEST_F(FootstepTest, TheTriggerTakesTheTypeOfTheFloorItTouches) {
  GameObject& ground = runtime.CreateGameObject("Pond");
  // The pond is 1 high and centred at -0.5, so its top lies at y 0. The trigger's box of 0.5
  // around the origin reaches down to -0.25, and the two overlap from the start.
  ground.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
  ground.AddComponent<BoxCollider>().SetSize(Vector3(4.0f, 1.0f, 4.0f));
  ground.AddComponent<Floor>().type = FloorType::Types::Water;
  // Trigger contacts come from the physics, so time has to pass: three frames are 0.05 s, longer
  // than two fixed steps of 1/50 s.
  for (int i = 0; i < 3; ++i) runtime.Tick(1.0 / 60.0);
  EXPECT_EQ(floorTrigger->type, FloorType::Types::Water);
}

}  // namespace
}  // namespace gemshaft
