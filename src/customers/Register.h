// Makes the customers, their lines and spawners, the sale counters, the selling truck and the hub's counter, truck
// and money-pile zones known to a runtime. src/game calls every folder's Register in stacking order.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterCustomers(Runtime& runtime);

}  // namespace gemshaft
