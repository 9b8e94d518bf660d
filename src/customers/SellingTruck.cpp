/*
 * Runs the truck's cycle of order, purchase, departure and return. The order lives in the UI
 * component as two parallel lists, itemsWanted and itemsWantedCount, which RandomSelectFood and
 * SwitchKind fill and BuyItem counts down. When every count is used up, BuyItem closes the sale
 * and starts ComeBack, which drives the truck away and back and reopens it with a new order.
 * MoveOn keeps the kind bought moving forward only.
 */
#include "customers/SellingTruck.h"

#include <algorithm>

#include "customers/SellingTruckUI.h"
#include "frame/Key.h"
#include "frame/PoolObject.h"
#include "frame/Tags.h"
#include "frame/Vibrations.h"
#include "platform/math/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {

namespace {
constexpr int kFirstOrder = 5;  // mine objects, or the first order of a new kind
constexpr int kLeastOrdered = 3;
constexpr int kMostOrdered = 6;
constexpr float kGoTime = 1;
constexpr float kGasMove = 0.15f;
constexpr float kGasWait = 0.33f;
constexpr float kBackTime = 1.22f;

// The kinds the truck buys, in the order the game moves through them.
constexpr std::string_view kKinds[] = {Tags::MineObject, Tags::Diamond, Tags::MeltedDiamond};

// Turns a kind into its rank, 0 to 2, so kinds can be compared as earlier or later. An unknown
// kind gives -1 and thus ranks before all three.
int StageOf(std::string_view kind) {
  for (int i = 0; i < 3; ++i)
    if (kKinds[i] == kind) return i;
  return -1;
}
}  // namespace

void SellingTruck::Awake() {
  ui = GetComponent<SellingTruckUI>();
  objectsBought.reserve(16);  // two kinds of at most six each arrive on one visit
  // The order of these steps matters: RandomSelectFood returns at once without the UI and draws
  // from the items that Initialize sets up.
  Initialize();
  RandomSelectFood();
  if (ui) ui->WriteCapacityToUI();
}

void SellingTruck::Initialize() {
  PrefStore& prefs = runtime().prefs();
  items.assign(1, std::string(Tags::MineObject));
  // With both flags set, mine objects give way to diamonds and those to melted diamonds, which
  // alone remain.
  if (prefs.GetInt(Key::SellDiamondTutorialFinished) != 0) MoveOn(Tags::Diamond);
  if (prefs.GetInt(Key::SellMeltedDiamondTutorialFinished) != 0) MoveOn(Tags::MeltedDiamond);
}

void SellingTruck::RandomSelectFood() {
  if (!ui) return;
  Random& random = runtime().random();
  // The upper bound is exclusive: with one kind in items this is Range(1, 2), which gives 1. The
  // counts below come from Range(3, 7), so 3 to 6.
  int kinds = random.Range(1, static_cast<int>(items.size()) + 1);
  ui->itemsWanted.clear();
  ui->itemsWantedCount.clear();
  if (runtime().prefs().GetInt(Key::SellMineTutorialFinished) != 0) {
    std::vector<std::string>& left = kindsLeft_;  // kept between orders, so an order allocates nothing
    left.assign(items.begin(), items.end());
    for (int k = 0; k < kinds && !left.empty(); ++k) {
      size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(left.size())));
      ui->itemsWanted.push_back(left[pick]);
      ui->itemsWantedCount.push_back(random.Range(kLeastOrdered, kMostOrdered + 1));
      // A drawn kind leaves the pool, so no kind can appear twice in one order; BuyItem and
      // IsItemRequired look kinds up by tag and rely on that.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  } else {
    ui->itemsWanted.emplace_back(Tags::MineObject);
    ui->itemsWantedCount.push_back(kFirstOrder);
  }
  // The board counts the kinds actually wanted: before the first sale two kinds may be drawn while only mine
  // objects are asked for.
  ui->ItemCount(static_cast<int>(ui->itemsWanted.size()));
  // The board shows nothing while its item count is below 1, so the count is passed on first.
  ui->AddFoodImagesToUI();
}

// A later kind replaces every earlier one and an earlier kind never comes back, so the order in which the
// factory and the melting machine announce themselves at a launch does not matter.
bool SellingTruck::MoveOn(std::string_view to) {
  // For example, moving from mine objects (0) to diamonds (1) erases the former and adds the
  // latter; asking for diamonds when melted diamonds (2) are bought returns false and changes
  // nothing. Asking for the present kind returns true without adding it again.
  const int stage = StageOf(to);
  for (const std::string& kind : items)
    if (StageOf(kind) > stage) return false;
  std::erase_if(items, [stage](const std::string& kind) { return StageOf(kind) < stage; });
  if (std::find(items.begin(), items.end(), to) == items.end()) items.emplace_back(to);
  return true;
}

void SellingTruck::SwitchKind(std::string_view to) {
  if (!MoveOn(to)) return;
  if (ui) {
    ui->itemsWanted.assign(1, std::string(to));
    ui->itemsWantedCount.assign(1, kFirstOrder);
    ui->ItemCount(1);
    ui->AddFoodImagesToUI();
    ui->WriteCapacityToUI();
  }
  // A truck on its way would draw a new order at the end of ComeBack and overwrite this one; the
  // flag makes it keep the order once.
  if (state == States::Driving) itemsChangeByTutorial = true;
}

void SellingTruck::AddDiamondToItems() {
  SwitchKind(Tags::Diamond);
}

void SellingTruck::AddMeltedDiamondToItems() {
  SwitchKind(Tags::MeltedDiamond);
}

bool SellingTruck::IsItemRequired(std::string_view tag) const {
  if (!ui) return false;
  for (size_t i = 0; i < ui->itemsWanted.size(); ++i)
    if (ui->itemsWanted[i] == tag && ui->WantedCount(i) >= 1) return true;
  return false;
}

std::string_view SellingTruck::TruckType() const {
  return "Mine";
}

// Any tag other than the first two is paid as a melted diamond.
int SellingTruck::GetMoneyCountToSpawn(std::string_view tag) const {
  if (tag == Tags::MineObject) return mineMoneyCountToSpawn;
  if (tag == Tags::Diamond) return diamondMoneyCountToSpawn;
  return meltedDiamondMoneyCountToSpawn;
}

bool SellingTruck::AllItemsFound() const {
  if (!ui) return false;
  // Counts at or below zero are filled. An empty list would also count as complete, but both
  // places that build an order put at least one kind in it.
  return std::all_of(ui->itemsWantedCount.begin(), ui->itemsWantedCount.end(), [](int n) { return n <= 0; });
}

void SellingTruck::BuyItem(GameObject& itemToBuy, bool isAI) {
  if (!ui) return;
  auto wanted = std::find(ui->itemsWanted.begin(), ui->itemsWanted.end(), itemToBuy.tag());
  if (wanted == ui->itemsWanted.end()) return;
  // The count drops at the hand-over, not at the landing, so an item still in flight is not asked
  // for a second time. Callers check IsItemRequired first, since nothing here stops a count from
  // going below zero.
  ui->itemsWantedCount[static_cast<size_t>(wanted - ui->itemsWanted.begin())] -= 1;
  ui->WriteCapacityToUI();
  if (sellDiamondOnboarding) {
    sellDiamondOnboarding->NextTutorial();
  } else if (sellMeltedDiamonOnboarding) {
    sellMeltedDiamonOnboarding->NextTutorial();
  }
  if (AllItemsFound()) {
    // Buying is shut off before the coroutine starts, and only the end of ComeBack opens it again.
    state = States::Driving;
    canBuyFood = false;
    ui->CloseCanvas();
    StartCoroutine(ComeBack());
    if (sellMineOnboarding) sellMineOnboarding->NextTutorial();
  }
  Vibrations::Stack(isAI);
  Vector3 into = truck ? truck->transform().position() : transform().position();
  Ref<SellingTruck> self = this;
  Ref<GameObject> item = itemToBuy;
  // The notes are paid on landing, by the item's tag. Both references are tested because the truck
  // or the item may be gone by then.
  runtime().tweens().Move(itemToBuy.transform(), into, stackTimeInSeconds).OnComplete([self, item] {
    if (!self || !item) return;
    self->objectsBought.push_back(item);
    if (self->moneys) {
      Transform& from = self->moneySpawnPoint ? self->moneySpawnPoint->transform() : self->transform();
      self->moneys->SetMoney(self->GetMoneyCountToSpawn(item->tag()), from, 1);
    }
  });
}

Routine SellingTruck::ComeBack() {
  // The last item needs one stackTimeInSeconds to land; waiting two (1.25 s at the default 0.625)
  // lets it join objectsBought before that list is sent back to the pool.
  co_await WaitForSeconds{2 * stackTimeInSeconds};
  if (animator) animator->SetTrigger(goId);
  for (const Ref<GameObject>& item : objectsBought)
    if (auto* pooled = item ? item->GetComponent<PoolObject>() : nullptr) pooled->SendBackToPool();
  co_await WaitForSeconds{kGoTime};
  Tweens& tweens = runtime().tweens();
  if (truck && gasPosition) tweens.Move(truck->transform(), gasPosition->transform().position(), kGasMove);
  // Longer than the 0.15 s gas move, so that move is over before the next one takes hold of the
  // same transform.
  co_await WaitForSeconds{kGasWait};
  // With the default 6 seconds each way takes 3. The whole absence is then 1.25 + 1 + 0.33 + 3 + 3
  // + 1.22 = 9.8 s.
  const float half = comeBackTimeInSeconds / 2;
  if (truck && goPosition)
    tweens.Move(truck->transform(), goPosition->transform().position(), half).SetEase(Ease::InOutSine);
  co_await WaitForSeconds{half};
  objectsBought.clear();
  if (truck && startingPosition)
    tweens.Move(truck->transform(), startingPosition->transform().position(), half).SetEase(Ease::InOutSine);
  co_await WaitForSeconds{half};
  if (animator) animator->SetTrigger(backId);
  co_await WaitForSeconds{kBackTime};
  if (!itemsChangeByTutorial) {
    RandomSelectFood();
  } else {
    itemsChangeByTutorial = false;
  }
  if (ui) {
    ui->WriteCapacityToUI();
    ui->OpenCanvas();
  }
  // Selling resumes only after the new order is on the board.
  canBuyFood = true;
  state = States::Waiting;
}

}  // namespace gemshaft
