/*
 * Enters the component types of this folder in the registry of the scene loader that belongs to
 * the given runtime, then hands the same runtime to the collision hub for its zones. It creates no
 * component itself. Each runtime has to be passed through here, because the registry is reached
 * through it. A new component needs both its header above and a line in the list below, since
 * Register is instantiated on the class itself.
 */
#include "player/Register.h"

#include "platform/core/Runtime.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "player/BallDistributorManager.h"
#include "player/CameraRig.h"
#include "player/CharacterAnimation.h"
#include "player/FallGuard.h"
#include "player/Floor.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterAnimationEvents.h"
#include "player/IdleCharacterCameraChanging.h"
#include "player/IdleCharacterChanging.h"
#include "player/IdleCharacterCollision.h"
#include "player/IdleCharacterFloorTrigger.h"
#include "player/IdleCharacterStack.h"
#include "player/JoystickControl.h"
#include "player/OneTimePickUp.h"
#include "player/PlusStack.h"
#include "player/Rotate.h"
#include "player/SetPlayerPosition.h"
#include "player/StackObjectMovement.h"
#include "player/StairsManager.h"
#include "player/TransformDoorManager.h"
#include "player/UILookCamera.h"

namespace gemshaft {

void RegisterPlayer(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<Floor>();
  components.Register<IdleCharacterFloorTrigger>();
  components.Register<CharacterAnimation>();
  components.Register<IdleCharacterAnimation>();
  components.Register<IdleCharacterAnimationEvents>();
  components.Register<JoystickControl>();
  components.Register<CameraRig>();
  components.Register<IdleCharacterCameraChanging>();
  components.Register<StairsManager>();
  components.Register<UILookCamera>();
  components.Register<Rotate>();
  components.Register<SetPlayerPosition>();
  components.Register<IdleCharacterStack>();
  // Attach can add this one during play, but levels also place it, switched off, on the carried
  // kinds, so the loader must know it too.
  components.Register<StackObjectMovement>();
  components.Register<PlusStack>();
  components.Register<IdleCharacterCollision>();
  components.Register<IdleCharacterChanging>();
  components.Register<BallDistributorManager>();
  components.Register<TransformDoorManager>();
  components.Register<FallGuard>();
  components.Register<OneTimePickUp>();
  // Static, and given the runtime instead of the registry, so it needs no character to exist yet.
  IdleCharacterCollision::RegisterPlayerZones(runtime);
}

}  // namespace gemshaft
