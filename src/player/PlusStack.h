// The small labels that rise over the carrier when an item is stacked. A fixed set made at start; when every label
// is in the air no new one is shown (this pool never refills, so labels can't pile up).
#pragma once

#include <string_view>

#include "frame/Pool.h"
#include "platform/core/Assets.h"
#include "platform/ui/Sprite.h"

namespace gemshaft {

class PlusStack final : public Pool {
 public:
  Ref<GameObject> startingPoint;  // the label rises from this height ...
  Ref<GameObject> endingPoint;    // ... to this one
  Asset<Sprite> stackImage;
  static void Fields(auto& f) {
    Pool::Fields(f);
    FIELD(startingPoint);
    FIELD(endingPoint);
    FIELD(stackImage);
  }

  void OpenPlusStackUI(std::string_view tag);

 protected:
  void Awake() override;
};

}  // namespace gemshaft
