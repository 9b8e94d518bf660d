/*
 * Finds the stack on the carrier's own object when it starts.
 */
#include "player/CharacterCollision.h"

#include "player/CharacterStack.h"

namespace gemshaft {

void CharacterCollision::Start() {
  stack = GetComponent<CharacterStack>();
}

}  // namespace gemshaft
