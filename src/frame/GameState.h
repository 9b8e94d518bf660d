// Where the current round stands. The game is one endless level, so only Stop and Play are reached in practice;
// the others stay for the success and fail paths that are wired but never raised.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/Declare.h"
#include "platform/level/Fields.h"

namespace gemshaft {

enum class GameState : int32_t { Stop = 0, Play = 1, Fail = 2, Succes = 3, Wait = 4, Final = 5 };

ENUM_NAMES(GameState, Stop, Play, Fail, Succes, Wait, Final);

}  // namespace gemshaft
