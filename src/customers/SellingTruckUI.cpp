/*
 * Shows the truck's order on its board, either in two slots or in one centred on a single kind.
 * SellingTruck fills the wanted lists, then calls AddFoodImagesToUI for the pictures and
 * WriteCapacityToUI for the numbers and done marks. Scene references are optional: a missing one
 * is skipped.
 */
#include "customers/SellingTruckUI.h"

#include "frame/GameComponents.h"
#include "frame/Tags.h"
#include "player/IdleCharacterCollision.h"

namespace gemshaft {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class C>
void Show(const Ref<C>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}
void Write(const Ref<Text>& text, int count) {
  if (text) text->SetText(std::to_string(count));
}
}  // namespace

void SellingTruckUI::OpenCanvas() {
  Show(canvas, true);
}

void SellingTruckUI::CloseCanvas() {
  Show(canvas, false);
  Show(done1, false);
  Show(done2, false);
  Show(doneSingle, false);
  // The player may still stand in the truck's zone when it leaves, so the hub is told as well, if
  // one is registered.
  if (GameComponents* registry = GameComponents::Instance(); registry != nullptr && registry->idleCharacterCollision)
    registry->idleCharacterCollision->NullValuesAfterSellingTruckGoes();
}

void SellingTruckUI::WriteCapacityToUI() {
  if (TwoSlots()) {
    Write(foodText1, itemsWantedCount[0]);
    // Marks are only switched on here; CloseCanvas takes them off before the next order is shown.
    if (itemsWantedCount[0] == 0) Show(done1, true);
    Write(foodText2, itemsWantedCount[1]);
    if (itemsWantedCount[1] == 0) Show(done2, true);
    return;
  }
  if (itemsWantedCount.empty()) return;
  Write(foodTextSingle, itemsWantedCount[0]);
  if (itemsWantedCount[0] == 0) Show(doneSingle, true);
}

void SellingTruckUI::AddFoodImagesToUI() {
  if (itemCount < 1 || itemsWanted.empty()) return;
  // Both layouts are set on each call, so switching from two kinds to one also hides the slots no
  // longer used.
  const bool two = TwoSlots();
  Show(foodImage1, two);
  Show(foodText1, two);
  Show(foodImage2, two);
  Show(foodText2, two);
  Show(foodImageSingle, !two);
  Show(foodTextSingle, !two);
  if (two) {
    if (foodImage1) GetImage(itemsWanted[0]).ShowOn(*foodImage1);
    if (foodImage2) GetImage(itemsWanted[1]).ShowOn(*foodImage2);
  } else if (foodImageSingle) {
    GetImage(itemsWanted[0]).ShowOn(*foodImageSingle);
  }
}

// A tag that is neither of the first two gets the melted diamond picture, matching how the truck
// pays for it.
const Picture& SellingTruckUI::GetImage(std::string_view tag) const {
  if (tag == Tags::MineObject) return mineImage;
  if (tag == Tags::Diamond) return diamondImage;
  return meltedDiamonImage;
}

}  // namespace gemshaft
