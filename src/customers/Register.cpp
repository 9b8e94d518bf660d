/*
 * Wires the customer side into a runtime: component types go to the level loader's registry, the
 * sales zones to the player's trigger hub, and two callbacks into the runtime's BuyableHooks.
 * Through those callbacks a holder of the hooks can move a truck on to a later kind of goods.
 */
#include "customers/Register.h"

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
#include "expansion/Buyable.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

void RegisterCustomers(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<ReceptionLine>();
  components.Register<CustomerSpawnerForNecklaceLine>();
  components.Register<CustomerSpawnerForRingLine>();
  components.Register<CustomerSpawnerForEarringLine>();
  components.Register<CustomerSpawnerForLine>();
  components.Register<CustomerManagerForLine>();
  components.Register<CustomerMovement>();
  components.Register<CustomerAnimation>();
  components.Register<CustomerUI>();
  components.Register<Reception>();
  components.Register<SellingTruck>();
  components.Register<SellingTruckUI>();
  components.Register<SellingTruckPositionCheck>();
  RegisterSalesZones(runtime);
  BuyableHooks& buyables = runtime.Extension<BuyableHooks>();
  // An empty truck reference makes the call do nothing. Otherwise the truck's order is replaced by
  // 5 diamonds, unless it already buys melted diamonds.
  buyables.addDiamondToItems = [](const Ref<SellingTruck>& truck) {
    if (truck) truck->AddDiamondToItems();
  };
  // The last stage: after this call the diamond hook leaves the truck's order alone, because
  // MoveOn refuses an earlier kind.
  buyables.addMeltedDiamondToItems = [](const Ref<SellingTruck>& truck) {
    if (truck) truck->AddMeltedDiamondToItems();
  };
}

}  // namespace gemshaft
