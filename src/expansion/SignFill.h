// The fill of a one-shot sign (a floor area bought at once, an upgrade area): after the payment the sign's ring
// runs up to full in about a second, so the player sees the purchase land before the sign resets or goes.
#pragma once

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"

namespace gemshaft {

class Runtime;

// Raises `image`'s fill toward 1 once a frame with a critically damped step whose speed cap makes it grow by
// about the frame's duration; ends when full (or when the image is gone).
Routine FillSignImage(Runtime& runtime, Ref<Image> image);

}  // namespace gemshaft
