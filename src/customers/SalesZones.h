// The player's zones at the sale counters, the selling truck and the money piles: what standing in them does.
#pragma once

namespace gemshaft {

class Runtime;

// Adds the "Reception", "SellingTruck" and "MoneyTrigger" zones to the player's trigger hub.
void RegisterSalesZones(Runtime& runtime);

}  // namespace gemshaft
