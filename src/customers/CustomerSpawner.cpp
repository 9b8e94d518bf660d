/*
 * Turns spawn requests into customers of the fed line, reusing inactive ones from the stock where
 * it can. A timed request waits, checks the limit, and then Create takes a customer, enrols it,
 * places it and activates it. Placing raises spawnedCustomers and LeavingPoint lowers it, so
 * customers walking off are no longer counted. The walk off ends in GiveBack, which returns the
 * customer to the stock.
 */
#include "customers/CustomerSpawner.h"

#include <vector>

#include "customers/CustomerManagerForLine.h"
#include "customers/Line.h"
#include "customers/Reception.h"
#include "frame/GameComponents.h"
#include "platform/math/Random.h"

namespace gemshaft {

namespace {
// The caller names the line by a member pointer; without a registry there is no line, and Create
// then gives up.
Line* RegistryLine(Ref<Line> GameComponents::*line) {
  GameComponents* registry = GameComponents::Instance();
  return registry != nullptr ? (registry->*line).get() : nullptr;
}
}  // namespace

Line* CustomerSpawnerForNecklaceLine::FedLine() const {
  return RegistryLine(&GameComponents::necklaceLine);
}
Line* CustomerSpawnerForRingLine::FedLine() const {
  return RegistryLine(&GameComponents::ringLine);
}
Line* CustomerSpawnerForEarringLine::FedLine() const {
  return RegistryLine(&GameComponents::earringLine);
}
Line* CustomerSpawnerForLine::FedLine() const {
  return RegistryLine(&GameComponents::ringLine);
}

void CustomerSpawner::TakeRoom() {
  stock_.reserve(static_cast<size_t>(kStocked) * 2);
  if (customers.empty()) return;
  // The templates take turns: three of them give models 0, 1, 2, 0, 1, 2, 0, 1 for the eight
  // copies.
  for (int i = 0; i < kStocked; ++i) {
    if (CustomerManagerForLine* customer = Copy(i % static_cast<int>(customers.size())))
      stock_.push_back({customer, false});
  }
}

void CustomerSpawner::Start() {
  // Each request draws its own delay, so the first customers come spread out rather than together.
  for (int i = 0; i < spawnCounInStart; ++i) SpawnCustomerInTime();
}

void CustomerSpawner::SpawnCustomerInTime() {
  StartCoroutine(SpawnInTime());
}

void CustomerSpawner::SpawnCustomerImmediately() {
  SpawnImmediately();
}

bool CustomerSpawner::OnAnimationEvent(std::string_view name, const AnimationEventArg&) {
  if (name == "SpawnCustomerImmediately") {
    SpawnCustomerImmediately();
  } else if (name == "SpawnCustomerInTime") {
    SpawnCustomerInTime();
  } else {
    return false;
  }
  return true;
}

Routine CustomerSpawner::SpawnInTime() {
  co_await WaitForSeconds{runtime().random().Range(minTimeForNewSpawn, maxTimeForNewSpawn)};
  // Checked after the wait, so the count is the one at that moment: with five counted the request
  // goes on and makes six, with six it ends.
  if (KeepsToTheLimit() && spawnedCustomers > kMostCounted) co_return;  // this request is lost
  Create(true);
}

void CustomerSpawner::SpawnImmediately() {
  Create(false);
}

CustomerManagerForLine* CustomerSpawner::Create(bool placeAtSpawnPoint) {
  Line* line = FedLine();
  if (line == nullptr || customers.empty()) return nullptr;
  const int model = runtime().random().Range(0, static_cast<int>(customers.size()));
  const Stocked taken = Take(model);
  CustomerManagerForLine* customer = taken.customer.get();
  if (customer == nullptr) return nullptr;
  // Enrolled, typed and placed while inactive, so that it wakes up ready.
  line->AddCustomerToLineAndSetTargetPosition(*customer);
  customer->receptionLine = line;
  customer->spawner = this;
  if (std::optional<JewelleryType> product = Product()) {
    customer->reception = line->GetComponent<Reception>();
    customer->DetermineType(*product);
  }
  if (placeAtSpawnPoint) {
    ArrangeCustomerTransform(*customer);
  } else {
    // The enrolment above has already set this target, so the customer appears at its place.
    SpawnCustormerIn(*customer, customer->TargetPositionToGo());
  }
  customer->gameObject().SetActive(true);
  if (taken.served) customer->JoinCounter();
  // Linked before lastCustomerSpawned moves on, so the customer gets its predecessor and not
  // itself.
  if (lastCustomerSpawned) customer->CustomerInFrontInLine(lastCustomerSpawned.get());
  lastCustomerSpawned = customer;
  return customer;
}

CustomerSpawner::Stocked CustomerSpawner::Take(int model) {
  // A customer of the drawn template if one waits, else whoever waits longest: the templates differ in looks
  // only, and a busy line would otherwise keep copying whenever the draws favour one template for a while.
  std::erase_if(stock_, [](const Stocked& waiting) { return !waiting.customer; });  // gone with the level
  if (stock_.empty()) return {Copy(model), false};
  // Index 0 is the fallback and the longest waiting, since GiveBack appends and the erase below
  // keeps the order. The scan runs from the back, so among several matches the latest one in is
  // taken.
  size_t pick = 0;
  for (size_t i = stock_.size(); i-- > 0;) {
    if (stock_[i].customer->model == model) {
      pick = i;
      break;
    }
  }
  Stocked taken = stock_[pick];
  stock_.erase(stock_.begin() + static_cast<std::ptrdiff_t>(pick));
  return taken;
}

CustomerManagerForLine* CustomerSpawner::Copy(int model) {
  const Ref<GameObject>& original = customers[static_cast<size_t>(model)];
  if (!original) return nullptr;
  GameObject& copy = runtime().Instantiate(*original, &transform());
  copy.SetActive(false);
  auto* customer = copy.GetComponent<CustomerManagerForLine>();
  // A template without the customer component yields no customer: the copy is destroyed and not
  // counted.
  if (customer == nullptr) {
    runtime().Destroy(copy);
    return nullptr;
  }
  customer->model = model;
  copies_ += 1;
  return customer;
}

void CustomerSpawner::GiveBack(CustomerManagerForLine& customer) {
  customer.gameObject().SetActive(false);
  // This must come before PutBackAsMadeBy, which clears receptionLine. A link left in place would
  // make the customer behind wait for this one again once it is sent out to the end of the line.
  if (Line* line = customer.receptionLine.get()) {
    for (const Ref<CustomerManagerForLine>& behind : line->customersAll)
      if (behind && behind->CustomerInFrontInLine() == &customer) behind->CustomerInFrontInLine(nullptr);
  }
  // Otherwise the next customer created could be this same one, linked to itself and waiting for
  // itself forever.
  if (lastCustomerSpawned.get() == &customer) lastCustomerSpawned = nullptr;
  if (customer.model < 0 || customer.model >= static_cast<int>(customers.size())) {
    runtime().Destroy(customer.gameObject());  // not one of this spawner's own
    return;
  }
  const Ref<GameObject>& original = customers[static_cast<size_t>(customer.model)];
  auto* made = original ? original->GetComponent<CustomerManagerForLine>() : nullptr;
  if (made == nullptr) {
    runtime().Destroy(customer.gameObject());
    return;
  }
  customer.PutBackAsMadeBy(*made, original->transform());
  stock_.push_back({customer, true});
}

GameObject* CustomerSpawner::LeavingPoint() {
  spawnedCustomers -= 1;
  return leavePoint.get();
}

void CustomerSpawner::ArrangeCustomerTransform(CustomerManagerForLine& customer) {
  spawnedCustomers += 1;
  customer.transform().SetParent(&transform());
  customer.transform().SetPosition(spawnPoint ? spawnPoint->transform().position() : transform().position());
}

void CustomerSpawner::SpawnCustormerIn(CustomerManagerForLine& customer, Vector3 position) {
  spawnedCustomers += 1;
  customer.transform().SetParent(&transform());
  customer.transform().SetPosition(position);
}

}  // namespace gemshaft
