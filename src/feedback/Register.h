// Makes the sound and picture components known to a runtime. src/game calls every folder's Register in stacking order.
#pragma once

namespace gemshaft {

class Runtime;

void RegisterFeedback(Runtime& runtime);

}  // namespace gemshaft
