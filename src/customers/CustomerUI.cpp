/*
 * Fills and toggles the speech bubble; each slot is optional, so a customer whose level data
 * leaves one out just goes without that part.
 */
#include "customers/CustomerUI.h"

#include <string>

namespace gemshaft {

void CustomerUI::OpenBubble() {
  if (bubble) bubble->SetActive(true);
}

void CustomerUI::CloseBubble() {
  if (bubble) bubble->SetActive(false);
}

void CustomerUI::SetOrder(int count, const Picture& image) {
  SetOrderCount(count);
  if (orderImage) image.ShowOn(*orderImage);
}

void CustomerUI::SetOrderCount(int count) {
  if (orderCount) orderCount->SetText(std::to_string(count));
}

}  // namespace gemshaft
