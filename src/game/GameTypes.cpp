// The types of the components whose level-data fields name classes of higher folders than their own: made here,
// where every class is known (see MakeComponentType).
#include "customers/CustomerSpawner.h"
#include "customers/Line.h"
#include "customers/SellingTruck.h"
#include "expansion/UpgradeSystemManager.h"
#include "frame/GameComponents.h"
#include "mine/CharacterOxygen.h"
#include "mine/MineManager.h"
#include "player/IdleCharacterCollision.h"
#include "player/JoystickControl.h"

namespace gemshaft {

template <>
const ComponentType& TypeOf<GameComponents>() {
  return MakeComponentType<GameComponents>();
}

}  // namespace gemshaft
