// The last guard: a character that falls for longer than any drop in the level is put back where it last stood,
// while a short drop, the stair and a frozen character are left alone.
#include "platform/level/ComponentTypes.h"
#include "player/FallGuard.h"
#include "player/PlayerFixture.h"

namespace gemshaft {
namespace {

class FallGuardTest : public PlayerFixture {
 protected:
  FallGuardTest() { guard = &player->AddComponent<FallGuard>(); }
  FallGuard* guard = nullptr;
};

TEST_F(FallGuardTest, AFallOffTheEdgeEndsWhereTheCharacterLastStood) {
  Floor(2, 0, 0, Vector3(6, 1, 6));  // a floor 6 wide under the start
  Teleport(Vector3(0, 2, 0));
  Seconds(0.2);
  Stick(1, 0);
  Seconds(1.2);  // off the edge and falling
  Release();
  ASSERT_LT(player->transform().position().y, 0) << "the character should have left the floor";
  Seconds(2.2);
  EXPECT_EQ(guard->returns, 1);
  Vector3 back = player->transform().position();
  EXPECT_NEAR(back.y, 2, 0.05);
  EXPECT_LT(std::abs(back.x), 2.5f) << "back inside the floor it walked off, not on its rim";
  Seconds(1);
  EXPECT_TRUE(guard->standing);
  EXPECT_EQ(guard->returns, 1);
}

TEST_F(FallGuardTest, OnlyALongFallUnderThePlayersControlCounts) {
  // No floor at all: the character falls from the first frame.
  control->StopMovement();  // frozen, as in a faint's throw home
  Seconds(3);
  EXPECT_EQ(guard->returns, 0);
  control->StartMovement();
  Seconds(guard->fallLimit - 0.2);
  EXPECT_EQ(guard->returns, 0) << "a drop shorter than the limit is a drop, not a fall out of the world";
  Seconds(0.4);
  EXPECT_EQ(guard->returns, 1);
}

}  // namespace
}  // namespace gemshaft
