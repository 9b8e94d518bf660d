// Movement: walking turned by the camera's heading, the start tap, the stair ends by height and stick, the snap
// onto the stair, what the stair does to the hand stack, freezing, and the depth the mine adds.
#include <cmath>
#include <string>
#include <vector>

#include "frame/Key.h"
#include "frame/UIManager.h"
#include "platform/input/Input.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerFixture.h"
#include "player/PlayerHooks.h"

namespace gemshaft {

// Stand-ins for the mine's classes, which the player only declares; the tests fill the hooks the mine fills.
class CharacterShovel final : public Component {
 public:
  bool shown = false;
};
class MineManager final : public Component {};

namespace {

using JoystickControlTest = PlayerFixture;
using State = JoystickControl::State;
using Ground = JoystickControl::GroundStates;

TEST_F(JoystickControlTest, WalksWhereTheStickPointsTurnedByTheCameraHeading) {
  struct Case {
    float cameraYaw;
    Vector2 stick;
    Vector3 direction;
  };
  const Case cases[] = {
      {0, {0, 1}, {0, 0, 1}},    {0, {1, 0}, {1, 0, 0}},
      {90, {0, 1}, {1, 0, 0}},  // camera looking along +x: "up" walks along +x
      {180, {0, 1}, {0, 0, -1}}, {-90, {1, 0}, {0, 0, 1}},
  };
  Floor(2);
  GameObject& view = runtime.CreateGameObject("Camera");
  view.AddComponent<Camera>();
  for (const Case& c : cases) {
    view.transform().SetEulerAngles(Vector3(30, c.cameraYaw, 0));  // pitched down: only the heading counts
    Teleport(Vector3(0, 2, 0));
    Stick(c.stick.x, c.stick.y);
    Seconds(0.5);
    Vector3 moved = player->transform().position() - Vector3(0, 2, 0);
    float length = glm::length(Vector3(moved.x, 0, moved.z));
    EXPECT_NEAR(length, control->movSpeed * 0.5f, 0.15f) << c.cameraYaw;
    EXPECT_NEAR(moved.x / length, c.direction.x, 1e-3) << c.cameraYaw;
    EXPECT_NEAR(moved.z / length, c.direction.z, 1e-3) << c.cameraYaw;
    EXPECT_NEAR(moved.y, 0, 0.01);  // gravity holds it on the floor
    // It turns to face where it walks.
    Vector3 facing = player->transform().forward();
    EXPECT_NEAR(glm::dot(facing, c.direction), 1, 1e-3) << c.cameraYaw;
    Release();
    Frames(1);
    EXPECT_TRUE(control->isRelase);
  }
}

TEST_F(JoystickControlTest, NothingMovesUntilTheStartTap) {
  Floor(2);
  control->SetEnabled(false);  // as the level has it
  Stick(0, 1);
  Seconds(0.5);
  EXPECT_NEAR(player->transform().position().z, 0, 1e-4);
  UIManager::OnStart().Invoke();
  Seconds(0.5);
  EXPECT_GT(player->transform().position().z, 2);
}

struct StairCase {
  State state;
  float v;
  float y;
  State stateAfter;
  Ground groundAfter;
  bool mineCamera;
  bool shovel;
};

TEST_F(JoystickControlTest, StairEndsActByHeightAndStick) {
  const StairCase cases[] = {
      // On the top floor pushing down: exactly 1.5 is still the top floor.
      {State::inGround, -1, 1.5f, State::inBetweenGroundAndStair, Ground::Stair, true, false},
      {State::inGround, -1, 1.49f, State::inGround, Ground::Top, false, false},
      // On the mine floor pushing up.
      {State::inGround, 1, 0.5f, State::inBetweenGroundAndStair, Ground::Stair, false, false},
      {State::inGround, 1, 0.51f, State::inGround, Ground::Top, false, false},
      {State::inGround, 0.005f, 0, State::inGround, Ground::Top, false, false},  // inside the dead zone
      // On the stair: past the bottom into the mine, past the top onto the floor.
      {State::inStairs, -1, 0.5f, State::inGround, Ground::Mine, false, true},
      {State::inStairs, -0.5f, 0.51f, State::inStairs, Ground::Top, false, false},
      {State::inStairs, 1, 1.5f, State::inGround, Ground::Top, false, false},
      {State::inStairs, 1, 1.0f, State::inStairs, Ground::Top, false, false},
      {State::inBetweenGroundAndStair, -1, 2, State::inBetweenGroundAndStair, Ground::Top, false, false},
      {State::inBetweenGroundAndStair, 1, 0, State::inBetweenGroundAndStair, Ground::Top, false, false},
  };
  auto& shovel = player->AddComponent<CharacterShovel>();
  runtime.Extension<PlayerHooks>().showShovel = [](const Ref<CharacterShovel>& s, bool shown) { s->shown = shown; };
  control->shovel = shovel;
  for (const StairCase& c : cases) {
    control->state = c.state;
    control->groundStates = Ground::Top;
    shovel.shown = false;
    cameras->OpenTopCamera();
    Teleport(Vector3(1, c.y, 1));
    Stick(0, c.v);
    control->PlayerOnStairTrigger(Vector3(-8, 1, 8));
    EXPECT_EQ(control->state, c.stateAfter) << static_cast<int>(c.state) << " " << c.v << " " << c.y;
    EXPECT_EQ(control->groundStates, c.groundAfter) << static_cast<int>(c.state) << " " << c.v << " " << c.y;
    EXPECT_EQ(mineCamera->activeSelf(), c.mineCamera) << c.v << " " << c.y;
    EXPECT_EQ(topCamera->activeSelf(), !c.mineCamera);
    EXPECT_EQ(shovel.shown, c.shovel);
    runtime.tweens().KillAll(player->transform());
  }
}

TEST_F(JoystickControlTest, NothingRunsWhileSnappingOntoTheStair) {
  Teleport(Vector3(-7, 2, 5));
  player->transform().SetEulerAngles(Vector3(0, 120, 0));
  GameObject& item = Item("Diamond");
  stack->TakeObjectToHand(&item);
  Stick(0, -1);
  control->PlayerOnStairTrigger(Vector3(-8, 1, 8));
  ASSERT_EQ(control->state, State::inBetweenGroundAndStair);
  Frames(2);  // the snap takes 0.05 s: neither the stair nor the floor step moves it down meanwhile
  EXPECT_EQ(control->state, State::inBetweenGroundAndStair);
  EXPECT_NEAR(player->transform().position().y, 2, 1e-4);
  control->PlayerOnStairTrigger(Vector3(-8, 1, 8));  // the stair ends are quiet too
  EXPECT_EQ(control->state, State::inBetweenGroundAndStair);
  Frames(2);
  EXPECT_EQ(control->state, State::inStairs);
  Vector3 p = player->transform().position();
  EXPECT_NEAR(p.x, -8, 1e-4);
  EXPECT_NEAR(p.z, 6.5, 1e-4);
  EXPECT_NEAR(math::Angle(player->transform().rotation(), math::Identity()), 0, 0.01);
  EXPECT_FALSE(item.activeSelf());  // the hand stack hides on the stair
  Frames(6);
  EXPECT_LT(player->transform().position().y, 1.6f);  // now the stick climbs down
}

TEST_F(JoystickControlTest, TheStairNeverCarriesThePlayerAboveTheTopFloor) {
  // Pushed up on the stair with no end letting it off: from the mine it climbs to the top floor and stops there.
  Teleport(Vector3(-8, -6, 6.5));
  control->state = State::inStairs;
  control->groundStates = Ground::Stair;
  Stick(0, 1);
  Frames(600);
  EXPECT_NEAR(player->transform().position().y, 2, 1e-3);
  Stick(0, -1);  // and down again at once
  Frames(10);
  EXPECT_LT(player->transform().position().y, 1.5f);
  // Back on the stair in mid-air above the top floor (just let off it, still rising): up leads down to the floor.
  Teleport(Vector3(-8, 3.5f, 6.5));
  Stick(0, 1);
  Frames(60);
  EXPECT_NEAR(player->transform().position().y, 2, 1e-3);
}

TEST_F(JoystickControlTest, HandItemsStayHiddenInTheMineAndShowOnTheTopFloor) {
  GameObject& item = Item("Ring");
  stack->TakeObjectToHand(&item);
  Seconds(0.5);
  auto& door = *stack->doorPhysicCollider;
  control->state = State::inStairs;
  stack->CloseAllHandStacks();
  stack->SmallerCharacterControllerAndDoorPhysicCollider();

  Teleport(Vector3(-8, 0.2f, 6.5f));
  Stick(0, -1);
  control->PlayerOnStairTrigger(Vector3(-8, 1, 8));
  EXPECT_EQ(control->groundStates, Ground::Mine);
  EXPECT_FALSE(item.activeSelf());
  EXPECT_FALSE(stack->handStacksOpen);
  EXPECT_NEAR(door.radius(), 3.7f, 1e-6);
  EXPECT_NEAR(player->transform().position().z, 4.5f, 1e-3);  // stepped off the stair into the mine

  control->state = State::inStairs;
  Teleport(Vector3(-8, 1.6f, 6.5f));
  Stick(0, 1);
  control->PlayerOnStairTrigger(Vector3(-8, 1, 8));
  EXPECT_EQ(control->groundStates, Ground::Top);
  EXPECT_TRUE(item.activeSelf());
  EXPECT_TRUE(stack->handStacksOpen);
  EXPECT_NEAR(door.radius(), 15.0f, 1e-6);
}

TEST_F(JoystickControlTest, AnEmptyHandIsOpenAgainOnTheTopFloor) {
  // An item taken on the top floor after a trip down with empty hands must not count as hidden.
  stack->CloseAllHandStacks();
  control->state = State::inStairs;
  Teleport(Vector3(-8, 1.6f, 6.5f));
  Stick(0, 1);
  control->PlayerOnStairTrigger(Vector3(-8, 1, 8));
  EXPECT_EQ(control->groundStates, Ground::Top);
  EXPECT_TRUE(stack->handStacksOpen);
}

TEST_F(JoystickControlTest, StopMovementFreezesUntilStartMovement) {
  Floor(2);
  Stick(0, 1);
  Frames(2);
  control->StopMovement();
  EXPECT_FALSE(stick->shown());
  EXPECT_TRUE(control->isRelase);
  EXPECT_EQ(stick->Direction(), Vector2(0.0f));
  Vector3 before = player->transform().position();
  Stick(0, 1);  // a hidden stick ignores the finger
  runtime.input().KeyDown(KeyCode::W);
  Seconds(0.5);
  EXPECT_EQ(player->transform().position(), before);
  runtime.input().KeyUp(KeyCode::W);
  control->StartMovement();
  EXPECT_TRUE(stick->shown());
  Stick(0, 1);
  Seconds(0.5);
  EXPECT_GT(player->transform().position().z, before.z + 2);
}

TEST_F(JoystickControlTest, DepthDifferenceIsTheSoilSetHeightTimesTheDepth) {
  runtime.prefs().SetInt(Key::Depth, 3);
  control->FindCurrentDeptDifference();
  EXPECT_EQ(control->currentDepthYDifference, 0.0f);  // no mine in this level
  control->mineManager = runtime.CreateGameObject("Mine").AddComponent<MineManager>();
  control->FindCurrentDeptDifference();
  EXPECT_EQ(control->currentDepthYDifference, 0.0f);  // a mine that gives no height
  runtime.Extension<PlayerHooks>().setOfSoilHeight = [](const Ref<MineManager>&) { return 2.5f; };
  control->FindCurrentDeptDifference();
  EXPECT_FLOAT_EQ(control->currentDepthYDifference, 7.5f);
}

TEST_F(JoystickControlTest, FirstJumpIntoTheMineSwitchesOnlyWhenAsked) {
  GameObject& item = Item("Ring");
  stack->TakeObjectToHand(&item);
  control->PlayerJumpedTheMineFirstTime(false);
  EXPECT_EQ(control->groundStates, Ground::Top);
  EXPECT_FALSE(mineCamera->activeSelf());
  EXPECT_FALSE(item.activeSelf());
  control->PlayerJumpedTheMineFirstTime(true);
  EXPECT_EQ(control->groundStates, Ground::Mine);
  EXPECT_TRUE(mineCamera->activeSelf());
  EXPECT_FALSE(topCamera->activeSelf());
}

// Without the stick nothing the player touches would move the character.
TEST(JoystickLevelDataTest, APlayerWithoutTheTaggedStickRefusesTheLevel) {
  for (bool taggedWithoutStick : {false, true}) {
    SCOPED_TRACE(taggedWithoutStick);
    Runtime runtime;
    runtime.MakeCurrent();
    if (taggedWithoutStick) runtime.CreateGameObject("Joystick").SetTag("FloatingJoystick");
    GameObject& player = runtime.CreateGameObject("Player");
    player.AddComponent<CharacterController>();
    JoystickControl& control = player.AddComponent<JoystickControl>();
    runtime.Tick(1.0 / 60.0);
    EXPECT_EQ(runtime.scenes().loadErrors(),
              std::vector<std::string>{
                  "JoystickControl 'Player': needs an object tagged \"FloatingJoystick\" holding a FloatingJoystick"});
    EXPECT_FALSE(control.floatingJoystick);
  }
}

}  // namespace
}  // namespace gemshaft
