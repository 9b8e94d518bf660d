// The character animation the player's other components look up by type.
#pragma once

#include "player/CharacterAnimation.h"

namespace gemshaft {

class IdleCharacterAnimation : public CharacterAnimation {};

}  // namespace gemshaft
