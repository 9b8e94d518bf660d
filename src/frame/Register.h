// Makes the frame's components (boot, level flow, canvases, registry, pools, onboarding points) known to a runtime.
// src/game calls every folder's Register in stacking order.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterFrame(Runtime& runtime);

}  // namespace gemshaft
