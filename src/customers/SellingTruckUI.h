// The truck's order board: the picture and the missing count of each kind wanted on this visit, in one slot for
// one kind or two slots for two, with a done mark once a kind is complete.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "customers/Picture.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class SellingTruckUI final : public Component {
 public:
  // Level data.
  Picture mineImage, diamondImage, meltedDiamonImage;
  Ref<MeshRenderer> foodImageSingle;
  Ref<Text> foodTextSingle;
  Ref<GameObject> doneSingle;
  Ref<MeshRenderer> foodImage1;
  Ref<Text> foodText1;
  Ref<GameObject> done1;
  Ref<MeshRenderer> foodImage2;
  Ref<Text> foodText2;
  Ref<GameObject> done2;
  Ref<GameObject> canvas;  // the board itself
  static void Fields(auto& f) {
    FIELD(mineImage);
    FIELD(diamondImage);
    FIELD(meltedDiamonImage);
    FIELD(foodImageSingle);
    FIELD(foodTextSingle);
    FIELD(doneSingle);
    FIELD(foodImage1);
    FIELD(foodText1);
    FIELD(done1);
    FIELD(foodImage2);
    FIELD(foodText2);
    FIELD(done2);
    FIELD(canvas);
  }

  // Run-time state: this visit's order.
  std::vector<std::string> itemsWanted;
  std::vector<int> itemsWantedCount;  // still missing, per wanted kind
  int itemCount = 0;                  // kinds wanted on this visit
  static void StateFields(auto& f) { FIELD(itemCount); }

  const std::vector<std::string>& ItemsWanted() const { return itemsWanted; }
  std::vector<int>& ItemsWantedCount() { return itemsWantedCount; }
  int ItemCount() const { return itemCount; }
  void ItemCount(int count) { itemCount = count; }
  int WantedCount(size_t i) const { return i < itemsWantedCount.size() ? itemsWantedCount[i] : 0; }

  void OpenCanvas();
  // Hides the board and its done marks; the player forgets the truck (it is leaving).
  void CloseCanvas();
  // The board reads only as many kinds as the order holds, whatever `itemCount` says.
  void WriteCapacityToUI();
  void AddFoodImagesToUI();
  const Picture& GetImage(std::string_view tag) const;

 private:
  // Two slots only when two kinds are both counted and wanted.
  bool TwoSlots() const { return itemCount > 1 && itemsWanted.size() > 1 && itemsWantedCount.size() > 1; }
};

}  // namespace gemshaft
