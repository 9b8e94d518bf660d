// Base of components the game keeps one of per running game (managers, the registry). The first instance to
// initialise registers; any later one removes its whole object, so a duplicate placed in a level cleans itself up.
// `Base` is the component class the manager builds on (the gem manager builds on the currency base).
#pragma once

#include <mutex>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

template <class T, class Base = Component>
class Singleton : public Base {
 public:
  // The registered instance of the running game, or null (none yet, or it has been destroyed).
  static T* Instance() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->Single<T>() : nullptr;
  }

 protected:
  // Subclasses that initialise more call this first and stop when it returns false (a duplicate on its way out).
  bool RegisterInstance() {
    std::lock_guard<std::mutex> hold(registration_);
    Runtime& game = this->runtime();
    T* registered = game.Single<T>();
    if (registered != nullptr && registered != this) {
      game.Destroy(this->gameObject());
      return false;
    }
    game.SetSingle<T>(static_cast<T*>(this));
    return true;
  }
  void Awake() override { RegisterInstance(); }

 private:
  // Guards the check and the registration together, as instances of T may initialise on any thread.
  static inline std::mutex registration_;
};

}  // namespace gemshaft
