// A customer's speech bubble: the picture of the product it wants and how many are still missing.
#pragma once

#include "customers/Picture.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class CustomerUI final : public Component {
 public:
  // Level data.
  Ref<GameObject> bubble;
  Ref<MeshRenderer> orderImage;  // the picture slot in the bubble
  Ref<Text> orderCount;
  static void Fields(auto& f) {
    FIELD(bubble);
    FIELD(orderImage);
    FIELD(orderCount);
  }

  void OpenBubble();
  void CloseBubble();
  void SetOrder(int count, const Picture& image);
  void SetOrderCount(int count);
};

}  // namespace gemshaft
