// A game canvas manager that only does the base steps: buttons and panels work, but no game-state event is
// raised, for a canvas that must not start or end the round.
#pragma once

#include "frame/UIBaseManager.h"

namespace gemshaft {

class UIManagerIdle : public UIBaseManager {};

}  // namespace gemshaft
