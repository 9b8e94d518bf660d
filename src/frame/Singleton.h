// Base of components the game keeps one of per running game (managers, the registry). The first instance to
// initialise registers; any later one removes its whole object, so a duplicate placed in a level cleans itself up.
#pragma once

#include <mutex>

#include "platform/core/Runtime.h"

namespace gemshaft {

template <class T>
class Singleton : public Component {
 public:
  // The registered instance of the running game, or null (none yet, or it has been destroyed).
  static T* Instance() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->Single<T>() : nullptr;
  }

 protected:
  // Subclasses that initialise more call this first.
  void Awake() override {
    std::lock_guard<std::mutex> hold(registration_);
    Runtime& game = runtime();
    T* registered = game.Single<T>();
    if (registered != nullptr && registered != this) {
      game.Destroy(gameObject());
      return;
    }
    game.SetSingle<T>(static_cast<T*>(this));
  }

 private:
  static inline std::mutex registration_;
};

}  // namespace gemshaft
