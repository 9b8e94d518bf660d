// One listener of a game-state event: an operation of a component, bound by its object's handle. A listener
// whose component has gone reads as absent and is skipped, so a scene change never leaves a dangling call.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gemshaft {

class GameStatus {
 public:
  // GameStatus::Of<&LogManager::LevelStarted>(logManager)
  template <auto Method, class T>
  static GameStatus Of(T& target) {
    return GameStatus(static_cast<Component&>(target), [](Component& c) { (static_cast<T&>(c).*Method)(); });
  }

  // Calls the operation; false when its component is gone.
  bool operator()() const {
    Component* c = target_.get();
    if (c == nullptr) return false;
    call_(*c);
    return true;
  }
  bool alive() const { return static_cast<bool>(target_); }
  // The same operation on the same component.
  bool operator==(const GameStatus& other) const {
    return call_ == other.call_ && target_.handle().Key() == other.target_.handle().Key();
  }

 private:
  using Call = void (*)(Component&);
  GameStatus(Component& target, Call call) : target_(&target), call_(call) {}

  Ref<Component> target_;
  Call call_;
};

}  // namespace gemshaft
