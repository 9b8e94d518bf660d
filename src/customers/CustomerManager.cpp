/*
 * Finds a customer's companion components on creation and counts its order down.
 */
#include "customers/CustomerManager.h"

#include "customers/AIMovement.h"
#include "customers/CustomerAnimation.h"
#include "customers/CustomerUI.h"

namespace gemshaft {

void CustomerManager::Awake() {
  animation = GetComponent<CustomerAnimation>();
  movement = GetComponent<CustomerMovement>();
  ui = GetComponent<CustomerUI>();
}

void CustomerManager::OneItemStacked() {
  // The count falls even without a bubble, because the derived customer compares it with 0 to
  // decide when to leave.
  orderCount -= 1;
  if (!ui) return;
  ui->SetOrderCount(orderCount);
  if (orderCount == 0) ui->CloseBubble();
}

}  // namespace gemshaft
