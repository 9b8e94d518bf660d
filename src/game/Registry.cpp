#include "game/Registry.h"

#include "customers/AIMovement.h"
#include "customers/CustomerAnimation.h"
#include "customers/CustomerManagerForLine.h"
#include "customers/CustomerSpawner.h"
#include "customers/CustomerUI.h"
#include "customers/Line.h"
#include "customers/Reception.h"
#include "customers/SalesZones.h"
#include "customers/SellingTruck.h"
#include "customers/SellingTruckPositionCheck.h"
#include "customers/SellingTruckUI.h"
#include "economy/GemManager.h"
#include "economy/MoneyInstantiateSystem.h"
#include "economy/MoneyManager.h"
#include "economy/Moneys.h"
#include "expansion/Register.h"
#include "feedback/Settings.h"
#include "feedback/SoundManager.h"
#include "feedback/Sounds.h"
#include "feedback/SpriteFromAtlas.h"
#include "frame/BootGame.h"
#include "frame/CanvasManager.h"
#include "frame/CurrentGameState.h"
#include "frame/GameComponents.h"
#include "frame/HapticManager.h"
#include "frame/LevelEditor.h"
#include "frame/LevelManager.h"
#include "frame/LogManager.h"
#include "frame/Pools.h"
#include "frame/UIManager.h"
#include "frame/UIManagerIdle.h"
#include "mine/MineZones.h"
#include "platform/level/ComponentRegistry.h"
#include "player/BallDistributorManager.h"
#include "player/CameraRig.h"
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
#include "player/PlusStack.h"
#include "player/Rotate.h"
#include "player/SetPlayerPosition.h"
#include "player/StackObjectMovement.h"
#include "player/StairsManager.h"
#include "player/TransformDoorManager.h"
#include "player/UILookCamera.h"
#include "production/Items.h"
#include "production/JewelleryMachine.h"
#include "production/JewelleryMakers.h"
#include "production/MachineZones.h"
#include "production/MeltedJewelleryMachine.h"

namespace gemshaft {

void RegisterGameComponents(ComponentRegistry& registry) {
  // Game frame.
  registry.Register<BootGame>("BootGame");
  registry.Register<CanvasManager>("CanvasManager");
  registry.Register<CurrentGameState>("CurrentGameState");
  registry.Register<GameComponents>("GameComponents");
  registry.Register<HapticManager>("HapticManager");
  registry.Register<LevelEditor>("LevelEditor");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<LogManager>("LogManager");
  registry.Register<UIManager>("UIManager");
  registry.Register<UIManagerIdle>("UIManagerIdle");
  registry.Register<DiamondPool>("DiamondPool");
  registry.Register<MeltedDiamondPool>("MeltedDiamondPool");
  registry.Register<RingPool>("RingPool");
  registry.Register<NecklacePool>("NecklacePool");
  registry.Register<EarringPool>("EarringPool");
  registry.Register<MineObjectPool>("MineObjectPool");
  registry.Register<MineObjectPartsInSoilPool>("MineObjectPartsInSoilPool");
  registry.Register<SoilPiecesPool>("SoilPiecesPool");
  registry.Register<SoilVFXPool>("SoilVFXPool");

  // Feedback.
  registry.Register<Settings>("Settings");
  registry.Register<SoundManager>("SoundManager");
  registry.Register<Sounds>("Sounds");
  registry.Register<SpriteFromAtlas>("SpriteFromAtlas");

  // Economy.
  registry.Register<GemManager>("GemManager");
  registry.Register<MoneyManager>("MoneyManager");
  registry.Register<MoneyInstantiateSystem>("MoneyInstantiateSystem");
  registry.Register<Moneys>("Moneys");

  // Player character.
  registry.Register<Floor>("Floor");
  registry.Register<IdleCharacterFloorTrigger>("IdleCharacterFloorTrigger");
  registry.Register<CharacterAnimation>("CharacterAnimation");
  registry.Register<IdleCharacterAnimation>("IdleCharacterAnimation");
  registry.Register<IdleCharacterAnimationEvents>("IdleCharacterAnimationEvents");
  registry.Register<JoystickControl>("JoystickControl");
  registry.Register<CameraRig>("CameraRig");
  registry.Register<IdleCharacterCameraChanging>("IdleCharacterCameraChanging");
  registry.Register<StairsManager>("StairsManager");
  registry.Register<TransformDoorManager>("TransformDoorManager");
  registry.Register<UILookCamera>("UILookCamera");
  registry.Register<Rotate>("Rotate");
  registry.Register<SetPlayerPosition>("SetPlayerPosition");
  registry.Register<FallGuard>("FallGuard");
  registry.Register<IdleCharacterStack>("IdleCharacterStack");
  registry.Register<StackObjectMovement>("StackObjectMovement");
  registry.Register<PlusStack>("PlusStack");
  registry.Register<IdleCharacterCollision>("IdleCharacterCollision");
  registry.Register<IdleCharacterChanging>("IdleCharacterChanging");
  registry.Register<BallDistributorManager>("BallDistributorManager");

  RegisterMine(registry);

  // Jewellery production.
  registry.Register<JewelleryMachine>("JewelleryMachine");
  registry.Register<MeltedJewelleryMachine>("MeltedJewelleryMachine");
  registry.Register<RingMaker>("RingMaker");
  registry.Register<NecklaceMaker>("NecklaceMaker");
  registry.Register<EarringMaker>("EarringMaker");
  registry.Register<Diamond>("Diamond");
  registry.Register<MeltedDiamond>("MeltedDiamond");
  registry.Register<Ring>("Ring");
  registry.Register<Necklace>("Necklace");
  registry.Register<Earring>("Earring");
  RegisterMachineZones();

  // Expansion and upgrades.
  RegisterExpansion(registry);

  // Customers and sales.
  registry.Register<ReceptionLine>("ReceptionLine");
  registry.Register<CustomerSpawnerForNecklaceLine>("CustomerSpawnerForNecklaceLine");
  registry.Register<CustomerSpawnerForRingLine>("CustomerSpawnerForRingLine");
  registry.Register<CustomerSpawnerForEarringLine>("CustomerSpawnerForEarringLine");
  registry.Register<CustomerSpawnerForLine>("CustomerSpawnerForLine");
  registry.Register<CustomerManagerForLine>("CustomerManagerForLine");
  registry.Register<CustomerMovement>("CustomerMovement");
  registry.Register<CustomerAnimation>("CustomerAnimation");
  registry.Register<CustomerUI>("CustomerUI");
  registry.Register<Reception>("Reception");
  registry.Register<SellingTruck>("SellingTruck");
  registry.Register<SellingTruckUI>("SellingTruckUI");
  registry.Register<SellingTruckPositionCheck>("SellingTruckPositionCheck");
  RegisterSalesZones();
}

}  // namespace gemshaft
