// Makes the balance managers and the bills effect known to a runtime. src/game calls every folder's Register in
// stacking order.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterEconomy(Runtime& runtime);

}  // namespace gemshaft
