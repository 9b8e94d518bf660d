// Digs the shipped level's shaft down set by set, as a player who walks into each block in turn: the player is put
// in the block, standing on the set below, and the frames of a step across one block run, so the dig comes from
// the player's volume entering the block's. Shared by the mine's depth test and its benchmark.
#pragma once

#include <string>
#include <vector>

#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "game/Boot.h"
#include "mine/CharacterOxygen.h"
#include "mine/MineManager.h"
#include "mine/MineObject.h"
#include "mine/SetOfSoil.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PrefStore.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Image.h"
#include "player/IdleCharacterStack.h"

namespace gemshaft::testing {

class ShaftDigger {
 public:
  static constexpr int kFramesPerDig = 12;  // a fifth of a second: a walk of one block at the base speed

  // Boots the level from `data` and starts a game whose shovel digs every set; empty when it is ready, else what
  // went wrong.
  std::string Start(Runtime& runtime, const std::string& data) {
    runtime_ = &runtime;
    std::vector<std::string> problems = game::Boot(runtime, data);
    if (!problems.empty()) return problems.front();
    script::ScriptRunner runner(runtime,
                                script::Parse("set-save ShovelLevel int 3\nwait 6.5\ntap DailyReward/Canvas/Card/"
                                              "Claim\nwait 1\ntap GameCanvas/TapToStart\n",
                                              "start", problems),
                                "start", [&runtime] { return game::Player(runtime); });
    if (!problems.empty()) return problems.front();
    while (!runner.finished()) {
      if (!runner.BeforeFrame()) return runner.error();
      runtime.Tick(1.0 / 60.0);
    }
    registry_ = GameComponents::Instance();
    player_ = game::Player(runtime);
    if (registry_ == nullptr || !registry_->mineManager || !registry_->oxygen || player_ == nullptr)
      return "the level has no mine, oxygen gauge or player";
    return {};
  }

  int Depth() const { return runtime_->prefs().GetInt(Key::Depth); }
  SetOfSoil& CurrentSet() const { return *registry_->mineManager->CurrentSetOfSoilScript(); }
  MineManager& Mine() const { return *registry_->mineManager; }

  // The first block of the current set not dug yet; null when none is left.
  GameObject* NextBlock() const {
    for (const Ref<GameObject>& block : CurrentSet().piecesOfSoil) {
      if (block->activeSelf()) return block.get();
    }
    return nullptr;
  }

  // Puts the player in `block`, standing on the set below, with a full gauge: a diver who never runs short of air
  // (a faint would throw the player home mid-dig).
  void StepInto(const GameObject& block) {
    Vector3 at = block.transform().position();
    auto* controller = player_->GetComponent<CharacterController>();
    controller->SetEnabled(false);
    player_->transform().SetPosition(Vector3(at.x, CurrentSet().transform().position().y + 0.05f, at.z));
    controller->SetEnabled(true);
    registry_->oxygen->fillingImage->fillAmount = 1;
  }

  // Walks into `block` and runs the frames of the step.
  void Dig(const GameObject& block) {
    StepInto(block);
    for (int i = 0; i < kFramesPerDig; ++i) runtime_->Tick(1.0 / 60.0);
  }

  // What a trip to the truck does with a set's finds: the back and anything lying free go back to the pool.
  void HandOverTheFinds() {
    auto* stack = player_->GetComponent<IdleCharacterStack>();
    while (GameObject* carried = stack->GetLastObjectFromBackAndRemove())
      carried->GetComponent<MineObject>()->SendBackToPool();
    const Transform& pool = registry_->mineObjectPool->parent->transform();
    for (int i = 0; i < pool.childCount(); ++i) {
      GameObject& o = pool.GetChild(i)->gameObject();
      if (o.activeSelf()) o.GetComponent<MineObject>()->SendBackToPool();
    }
  }

  // Digs on until the set of this depth is done and its finds are handed over; false when a walk into a block
  // dug nothing.
  bool DigSet() {
    const int depth = Depth();
    while (Depth() == depth) {
      GameObject* block = NextBlock();
      if (block == nullptr) return false;
      Dig(*block);
      if (block->activeSelf() && Depth() == depth) return false;
    }
    HandOverTheFinds();
    return true;
  }

 private:
  Runtime* runtime_ = nullptr;
  GameComponents* registry_ = nullptr;
  GameObject* player_ = nullptr;
};

}  // namespace gemshaft::testing
