// The registry's item pools by member, and the item kinds that live in them: used up, an item goes back to the
// pool its kind names once, as the registry member that holds it.
#pragma once

#include "frame/GameComponents.h"
#include "frame/PoolObject.h"

namespace gemshaft {

// One of the registry's pools, or null when the running game has no registry or the level names no such pool.
template <auto PoolMember>
Pool* RegistryPool() {
  GameComponents* registry = GameComponents::Instance();
  return registry != nullptr ? (registry->*PoolMember).get() : nullptr;
}

template <auto PoolMember>
class PooledItem : public Component, public PoolObject {
 public:
  void SendBackToPool() override {
    if (Pool* pool = RegistryPool<PoolMember>()) pool->CloseObjectAndAddList(gameObject());
  }
};

}  // namespace gemshaft
