/*
 * Copies the player's x and z once, at start, and doesn't follow afterwards; without a registry or
 * player the object stays put.
 */
#include "player/SetPlayerPosition.h"

#include "frame/GameComponents.h"

namespace gemshaft {

void SetPlayerPosition::Start() {
  GameComponents* registry = GameComponents::Instance();
  if (registry == nullptr || !registry->player) return;
  Vector3 player = registry->player->transform().position();
  Vector3 here = transform().position();
  transform().SetPosition(Vector3(player.x, here.y, player.z));
}

}  // namespace gemshaft
