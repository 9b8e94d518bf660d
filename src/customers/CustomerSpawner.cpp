#include "customers/CustomerSpawner.h"

#include "customers/CustomerManagerForLine.h"
#include "customers/Line.h"
#include "customers/Reception.h"
#include "frame/GameComponents.h"
#include "platform/math/Random.h"

namespace gemshaft {

namespace {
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

void CustomerSpawner::Start() {
  for (int i = 0; i < spawnCounInStart; ++i) SpawnCustomerInTime();
}

void CustomerSpawner::SpawnCustomerInTime() {
  StartCoroutine(SpawnInTime());
}

void CustomerSpawner::SpawnCustomerImmediately() {
  SpawnImmediately();
}

Routine CustomerSpawner::SpawnInTime() {
  co_await WaitForSeconds{runtime().random().Range(minTimeForNewSpawn, maxTimeForNewSpawn)};
  if (KeepsToTheLimit() && spawnedCustomers > kMostCounted) co_return;  // this request is lost
  Create(true);
}

void CustomerSpawner::SpawnImmediately() {
  Create(false);
}

CustomerManagerForLine* CustomerSpawner::Create(bool placeAtSpawnPoint) {
  Line* line = FedLine();
  if (line == nullptr || customers.empty()) return nullptr;
  const Ref<GameObject>& model =
      customers[static_cast<size_t>(runtime().random().Range(0, static_cast<int>(customers.size())))];
  if (!model) return nullptr;
  // Copied inactive, so that the customer wakes up already enrolled, typed and placed.
  GameObject& copy = runtime().Instantiate(*model);
  copy.SetActive(false);
  auto* customer = copy.GetComponent<CustomerManagerForLine>();
  if (customer == nullptr) {
    runtime().Destroy(copy);
    return nullptr;
  }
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
    SpawnCustormerIn(*customer, customer->TargetPositionToGo());
  }
  copy.SetActive(true);
  if (lastCustomerSpawned) customer->CustomerInFrontInLine(lastCustomerSpawned.get());
  lastCustomerSpawned = customer;
  return customer;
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
