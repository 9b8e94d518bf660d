// Holds where the round stands: stopped until the first release of the pointer (or the start event), then in
// play; success and fail follow the game-state events.
#pragma once

#include "frame/GameState.h"
#include "platform/core/Component.h"

namespace gemshaft {

class CurrentGameState : public Component {
 public:
  GameState state = GameState::Stop;

  void StartGame() { state = GameState::Play; }
  void Succes() { state = GameState::Succes; }
  void Fail() { state = GameState::Fail; }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace gemshaft
