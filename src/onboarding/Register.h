// Makes the guided sequence, its actions, the gesture hints and the screen pointer known to a runtime, and plugs
// them into the onboarding hooks the lower folders report through. src/game calls every folder's Register in
// stacking order.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterOnboarding(Runtime& runtime);

}  // namespace gemshaft
