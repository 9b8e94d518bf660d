#include "game/Registry.h"

#include "feedback/SoundManager.h"
#include "feedback/Sounds.h"
#include "feedback/SpriteFromAtlas.h"
#include "frame/BootGame.h"
#include "frame/CanvasManager.h"
#include "frame/CurrentGameState.h"
#include "frame/GameComponents.h"
#include "frame/HapticManager.h"
#include "frame/LevelManager.h"
#include "frame/LogManager.h"
#include "frame/Pools.h"
#include "frame/UIManager.h"
#include "frame/UIManagerIdle.h"
#include "platform/level/ComponentRegistry.h"
#include "player/Floor.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterAnimationEvents.h"
#include "player/IdleCharacterFloorTrigger.h"

namespace gemshaft {

void RegisterGameComponents(ComponentRegistry& registry) {
  // Game frame.
  registry.Register<BootGame>("BootGame");
  registry.Register<CanvasManager>("CanvasManager");
  registry.Register<CurrentGameState>("CurrentGameState");
  registry.Register<GameComponents>("GameComponents");
  registry.Register<HapticManager>("HapticManager");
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
  registry.Register<SoundManager>("SoundManager");
  registry.Register<Sounds>("Sounds");
  registry.Register<SpriteFromAtlas>("SpriteFromAtlas");

  // Player character.
  registry.Register<Floor>("Floor");
  registry.Register<IdleCharacterFloorTrigger>("IdleCharacterFloorTrigger");
  registry.Register<CharacterAnimation>("CharacterAnimation");
  registry.Register<IdleCharacterAnimation>("IdleCharacterAnimation");
  registry.Register<IdleCharacterAnimationEvents>("IdleCharacterAnimationEvents");
}

}  // namespace gemshaft
