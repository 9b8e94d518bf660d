// Puts its object under the player when it starts (same x and z, its own height), e.g. a shadow or a marker.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class SetPlayerPosition final : public Component {
 protected:
  void Start() override;
};

}  // namespace gemshaft
