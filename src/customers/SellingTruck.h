// The selling truck: it parks by the workshop with an order board and buys raw goods from the mine side (mine
// objects at first, later diamonds, then melted diamonds). Each item handed over flies into it and pays notes
// onto the truck's money pile; a complete order sends it away, and it comes back with a new one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/Moneys.h"
#include "frame/OnboardingPoint.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class SellingTruckUI;

class SellingTruck final : public Component {
 public:
  enum class Types { Mine = 0 };
  enum class States { Waiting = 0, Driving = 1 };
  static constexpr int goId = Animator::StringToHash("go");
  static constexpr int backId = Animator::StringToHash("back");

  // Level data.
  Types type = Types::Mine;
  int mineMoneyCountToSpawn = 1;
  int diamondMoneyCountToSpawn = 2;
  int meltedDiamondMoneyCountToSpawn = 3;
  Ref<GameObject> truck;  // the moving body; sold items fly to it
  Ref<GameObject> moneySpawnPoint;
  Ref<Animator> animator;
  float comeBackTimeInSeconds = 6;  // away and back, half each way
  float stackTimeInSeconds = 0.625f;
  Ref<Moneys> moneys;
  Ref<GameObject> startingPosition, goPosition, gasPosition;
  // Guided steps: a wanted item taken (the diamond point, or the melted-diamond point once it is gone), and a
  // complete order.
  Ref<OnboardingPoint> sellMineOnboarding, sellDiamondOnboarding, sellMeltedDiamonOnboarding;
  static void Fields(auto& f) {
    FIELD(type);
    FIELD(mineMoneyCountToSpawn, kCount);
    FIELD(diamondMoneyCountToSpawn, kCount);
    FIELD(meltedDiamondMoneyCountToSpawn, kCount);
    FIELD(truck);
    FIELD(moneySpawnPoint);
    FIELD(animator);
    FIELD(comeBackTimeInSeconds, kNonNegative);
    FIELD(stackTimeInSeconds, kNonNegative);
    FIELD(moneys);
    FIELD(startingPosition);
    FIELD(goPosition);
    FIELD(gasPosition);
    FIELD(sellMineOnboarding);
    FIELD(sellDiamondOnboarding);
    FIELD(sellMeltedDiamonOnboarding);
  }

  // Run-time state.
  bool canBuyFood = true;
  std::vector<std::string> items;  // the kinds bought at present, each once
  std::vector<Ref<GameObject>> objectsBought;
  bool itemsChangeByTutorial = false;
  States state = States::Waiting;
  Ref<SellingTruckUI> ui;
  static void StateFields(auto& f) {
    FIELD(canBuyFood);
    FIELD(state);
    FIELD(itemsChangeByTutorial);
  }

  // Takes an item the caller has already taken out of the player's stack.
  void BuyItem(GameObject& itemToBuy, bool isAI);
  bool IsItemRequired(std::string_view tag) const;
  bool CanBuyFood() const { return canBuyFood; }
  std::string_view TruckType() const;
  int GetMoneyCountToSpawn(std::string_view tag) const;
  bool AllItemsFound() const;
  // The kind bought moves on (the factory, then the melting machine): the next order is 5 of the new kind.
  // It never moves back: once melted diamonds are wanted, diamonds are not asked for again.
  void AddDiamondToItems();
  void AddMeltedDiamondToItems();
  // A new order: one or two of the kinds bought, 3 to 6 of each; 5 mine objects until the first sale.
  void RandomSelectFood();

 protected:
  void Awake() override;

 private:
  void Initialize();
  bool MoveOn(std::string_view to);
  void SwitchKind(std::string_view to);
  Routine ComeBack();

  std::vector<std::string> kindsLeft_;  // the kinds not yet drawn for the order being made
};

ENUM_NAMES(SellingTruck::Types, Mine);
ENUM_NAMES(SellingTruck::States, Waiting, Driving);

}  // namespace gemshaft
