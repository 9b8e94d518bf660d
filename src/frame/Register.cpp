/*
 * Enters the frame's component types in the component registry that belongs to the runtime's scene
 * loader. It handles types only: the single instance of a manager is recorded later, when that
 * component wakes and calls RegisterInstance.
 */
#include "frame/Register.h"

#include "frame/BootGame.h"
#include "frame/CanvasManager.h"
#include "frame/CurrentGameState.h"
#include "frame/GameComponents.h"
#include "frame/HapticManager.h"
#include "frame/LevelEditor.h"
#include "frame/LevelManager.h"
#include "frame/LogManager.h"
#include "frame/OnboardingPoint.h"
#include "frame/Pools.h"
#include "frame/UIManager.h"
#include "frame/UIManagerIdle.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

void RegisterFrame(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<BootGame>();
  components.Register<CanvasManager>();
  components.Register<CurrentGameState>();
  components.Register<GameComponents>();
  components.Register<HapticManager>();
  components.Register<LevelEditor>();
  components.Register<LevelManager>();
  components.Register<LogManager>();
  components.Register<UIManager>();
  components.Register<UIManagerIdle>();
  // Each pool kind is entered as its own class, and the shared Pool base is not entered here. A
  // new kind therefore needs its own line as well as its class in Pools.h.
  components.Register<DiamondPool>();
  components.Register<MeltedDiamondPool>();
  components.Register<RingPool>();
  components.Register<NecklacePool>();
  components.Register<EarringPool>();
  components.Register<MineObjectPool>();
  components.Register<MineObjectPartsInSoilPool>();
  components.Register<SoilPiecesPool>();
  components.Register<SoilVFXPool>();
  components.Register<OnboardingPoint>();
}

}  // namespace gemshaft
