/*
 * Passes a bought factory or melting machine on to the registry's selling truck through the
 * runtime's hooks.
 */
#include "expansion/Buyable.h"

#include "frame/GameComponents.h"

namespace gemshaft {

namespace {
using TruckHook = void (*)(const Ref<SellingTruck>&);

// The member pointer picks which hook to call; without a registry, a truck or a filled hook,
// nothing happens.
void Tell(Runtime& runtime, TruckHook BuyableHooks::*hook) {
  GameComponents* registry = GameComponents::Instance();
  TruckHook call = runtime.Extension<BuyableHooks>().*hook;
  if (registry != nullptr && registry->sellingTruck && call != nullptr) call(registry->sellingTruck);
}
}  // namespace

void BuyableFactory::TellTruck() {
  Tell(runtime(), &BuyableHooks::addDiamondToItems);
}

void BuyableMeltingmachine::TellTruck() {
  Tell(runtime(), &BuyableHooks::addMeltedDiamondToItems);
}

}  // namespace gemshaft
