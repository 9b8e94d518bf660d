#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "customers/CustomerSpawner.h"
#include "customers/Line.h"
#include "customers/Reception.h"
#include "customers/SellingTruck.h"
#include "economy/DailyRewardManager.h"
#include "economy/MoneyManager.h"
#include "economy/Moneys.h"
#include "economy/OfflineRewardManager.h"
#include "expansion/BuyNewThing.h"
#include "expansion/UpgradeArea.h"
#include "expansion/UpgradeSystemManager.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "frame/Tags.h"
#include "frame/UIBaseManager.h"
#include "game/Boot.h"
#include "mine/CharacterOxygen.h"
#include "mine/CharacterShovel.h"
#include "mine/MineManager.h"
#include "mine/MineObject.h"
#include "mine/SetOfSoil.h"
#include "onboarding/Onboarding.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/IdleCharacterStack.h"
#include "player/JoystickControl.h"
#include "player/StairsManager.h"
#include "production/JewelleryMachine.h"
#include "production/JewelleryMakers.h"
#include "production/MeltedJewelleryMachine.h"

namespace gemshaft::autoplay {
namespace {

constexpr float kTopFloorY = 2.0f;
constexpr float kClearance = 0.45f;       // the player's radius and a little room
constexpr float kWaypointRadius = 0.35f;  // a corner of a walk counts as passed this near
constexpr double kStallSeconds = 1.5;     // a walk that has not moved for this long is blocked
constexpr int kStallLimit = 4;            // re-planned walks before the errand is given up
constexpr double kQuietSeconds = 2.5;     // a zone that has done nothing for this long has done what it can
constexpr double kRefusedSeconds = 30;    // a failed errand is not tried again for this long
constexpr int kRefusedDoublings = 5;      // and for twice as long after each failure in a row, up to 32 times
constexpr double kPanelSeconds = 3;       // a panel that has not opened by then will not
constexpr double kStairSeconds = 30;      // the longest a climb or a descent may take
constexpr double kErrandSeconds = 180;    // the longest any errand may take (a trip down included)
constexpr float kUpgradeShare = 0.05f;    // an upgrade is worth it when it costs at most this share of the next thing
constexpr int kUpgradesPerThing = 4;      // upgrades bought at most between two things
// Volumes that act as soon as the player walks in (a panel opens, a purchase is tried): walks go round them unless
// they are where the walk ends.
constexpr std::string_view kAvoided[] = {Tags::Upgrade, Tags::ShovelUpgrade, Tags::UpgradeSpeed};

template <class T>
std::vector<Ref<T>> AllOf(Runtime& runtime) {
  std::vector<Ref<T>> out;
  std::vector<T*> found;
  for (Transform* root : runtime.activeScene().roots) {
    found.clear();
    root->gameObject().GetComponentsInChildren<T>(found, true);
    for (T* t : found) out.emplace_back(t);
  }
  return out;
}

float Flat(Vector3 a, Vector3 b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

bool Shows(const GameObject* o) {
  return o != nullptr && !o->destroyed() && o->activeInHierarchy();
}

bool Tappable(const Button* b) {
  return b != nullptr && Shows(&b->gameObject()) && b->IsInteractable();
}

std::string_view InputTag(const MachineBase& m) {
  if (dynamic_cast<const JewelleryMachine*>(&m) != nullptr) return Tags::MineObject;
  if (dynamic_cast<const MeltedJewelleryMachine*>(&m) != nullptr) return Tags::Diamond;
  return Tags::MeltedDiamond;
}

std::string_view OutputTag(const MachineBase& m) {
  if (dynamic_cast<const JewelleryMachine*>(&m) != nullptr) return Tags::Diamond;
  if (dynamic_cast<const MeltedJewelleryMachine*>(&m) != nullptr) return Tags::MeltedDiamond;
  if (dynamic_cast<const RingMaker*>(&m) != nullptr) return Tags::Ring;
  if (dynamic_cast<const NecklaceMaker*>(&m) != nullptr) return Tags::Necklace;
  return Tags::Earring;
}

std::string_view CounterTag(const Reception& r) {
  switch (r.type) {
    case Reception::Types::Ring:
      return Tags::Ring;
    case Reception::Types::Necklace:
      return Tags::Necklace;
    case Reception::Types::Earring:
      return Tags::Earring;
  }
  return Tags::Ring;
}

}  // namespace

Autoplayer::Autoplayer(Runtime& runtime) : Autoplayer(runtime, Options{}) {}

Autoplayer::Autoplayer(Runtime& runtime, Options options) : runtime_(runtime), options_(options), finger_(runtime) {}

// ---- What the game shows ----

float Autoplayer::Money() const {
  return runtime_.prefs().GetFloat(Key::Money);
}

int Autoplayer::Depth() const {
  return runtime_.prefs().GetInt(Key::Depth);
}

bool Autoplayer::Started() const {
  return startTime_ >= 0;
}

int Autoplayer::HandCount(std::string_view tag) const {
  int n = 0;
  for (const Ref<GameObject>& item : stack_->handStackingList) {
    if (item && item->CompareTag(tag)) ++n;
  }
  return n;
}

int Autoplayer::BackCount() const {
  return stack_->backCount();
}

bool Autoplayer::HandRoom() const {
  return stack_->handCount() < stack_->maxObjectCountInHand;
}

bool Autoplayer::BackRoom() const {
  return stack_->backCount() < stack_->maxObjectCountInBack;
}

float Autoplayer::RemainingPrice(const BuyNewThing& thing) const {
  return thing.Cost() - thing.OpenedPart();
}

BuyNewThing* Autoplayer::NextThing() const {
  BuyNewThing* best = nullptr;
  for (const Ref<BuyNewThing>& t : things_) {
    if (!t || t->IsBought() || !Shows(t->canvas.get())) continue;
    if (best == nullptr || RemainingPrice(*t) < RemainingPrice(*best)) best = t.get();
  }
  return best;
}

int Autoplayer::BlocksLeft() const {
  int blocks = 0;
  for (const Ref<SetOfSoil>& s : sets_) blocks += s ? s->piecesOfSoilCount : 0;
  return blocks;
}

bool Autoplayer::AllBought() const {
  return std::all_of(things_.begin(), things_.end(), [](const Ref<BuyNewThing>& t) { return !t || t->IsBought(); });
}

GameObject* Autoplayer::Zone(GameObject& root, std::string_view tag) const {
  std::vector<Transform*> todo{&root.transform()};
  while (!todo.empty()) {
    Transform* t = todo.back();
    todo.pop_back();
    if (t->gameObject().CompareTag(tag) && Shows(&t->gameObject())) return &t->gameObject();
    for (Transform* child : t->children()) todo.push_back(child);
  }
  return nullptr;
}

// ---- The level's parts and what changed ----

void Autoplayer::FindWorld() {
  GameObject* player = game::Player(runtime_);
  if (player == nullptr || player->GetComponent<JoystickControl>() == nullptr) return;
  found_ = true;
  player_ = player;
  stack_ = player->GetComponent<IdleCharacterStack>();
  control_ = player->GetComponent<JoystickControl>();
  oxygen_ = player->GetComponent<CharacterOxygen>();
  shovel_ = player->GetComponent<CharacterShovel>();
  things_ = AllOf<BuyNewThing>(runtime_);
  upgradeAreas_ = AllOf<UpgradeArea>(runtime_);
  machines_ = AllOf<MachineBase>(runtime_);
  counters_ = AllOf<Reception>(runtime_);
  piles_ = AllOf<Moneys>(runtime_);
  sets_ = AllOf<SetOfSoil>(runtime_);
  auto mines = AllOf<MineManager>(runtime_);
  if (!mines.empty()) mine_ = mines.front();
  auto stairs = AllOf<StairsManager>(runtime_);
  if (!stairs.empty()) stairs_ = stairs.front();
  auto trucks = AllOf<SellingTruck>(runtime_);
  if (!trucks.empty()) truck_ = trucks.front();
  auto panels = AllOf<UpgradeSystemManager>(runtime_);
  if (!panels.empty()) panel_ = panels.front();
  auto guides = AllOf<Onboarding>(runtime_);
  if (!guides.empty()) guide_ = guides.front();
  guided_ = guide_ && guide_->CurrentStep() >= 0;

  // The level values that drive the pace, as the run met them.
  auto& v = log_.levelValues;
  for (const Ref<BuyNewThing>& t : things_) v[t->gameObject().name() + ".cost"] = t->Cost();
  for (const Ref<UpgradeArea>& a : upgradeAreas_) v[a->gameObject().name() + ".needMoneyCount"] = a->needMoneyCount;
  if (panel_) {
    for (size_t i = 0; i < panel_->upgrades.size(); ++i) {
      std::string row = "UpgradeRow" + std::to_string(i + 1);
      v[row + ".beginMoney"] = panel_->upgrades[i].beginMoney;
      v[row + ".increasingMoneyAmountPerLevel"] = panel_->upgrades[i].increasingMoneyAmountPerLevel;
    }
  }
  if (shovel_) {
    for (size_t i = 0; i < shovel_->prices.size(); ++i)
      v["Shovel" + std::to_string(i + 2) + ".price"] = shovel_->prices[i];
  }
  for (const Ref<MachineBase>& m : machines_) v[m->gameObject().name() + ".processTime"] = m->processTime;
  if (truck_) {
    v["SellingTruck.comeBackTimeInSeconds"] = truck_->comeBackTimeInSeconds;
    v["SellingTruck.mineMoneyCountToSpawn"] = truck_->mineMoneyCountToSpawn;
    v["SellingTruck.diamondMoneyCountToSpawn"] = truck_->diamondMoneyCountToSpawn;
    v["SellingTruck.meltedDiamondMoneyCountToSpawn"] = truck_->meltedDiamondMoneyCountToSpawn;
  }
  for (const Ref<CustomerSpawner>& s : AllOf<CustomerSpawner>(runtime_)) {
    v[s->gameObject().name() + ".minTimeForNewSpawn"] = s->minTimeForNewSpawn;
    v[s->gameObject().name() + ".maxTimeForNewSpawn"] = s->maxTimeForNewSpawn;
  }
  if (auto managers = AllOf<MoneyManager>(runtime_); !managers.empty())
    v["MoneyManager.moneyObjectValue"] = managers.front()->moneyObjectValue;
  if (GameComponents* registry = GameComponents::Instance())
    v["GameComponents.minePossibilityInOneSoil"] = registry->minePossibilityInOneSoil;
  if (oxygen_) v["CharacterOxygen.valueDecreasingEveryFrame"] = oxygen_->valueDecreasingEveryFrame;
  v["Player.maxObjectCountInBack"] = stack_->maxObjectCountInBack;
  v["Player.maxObjectCountInHand"] = stack_->maxObjectCountInHand;
  v["Player.movSpeed"] = control_->movSpeed;

  for (const Ref<BuyNewThing>& t : things_) bought_.push_back(t->IsBought());
  for (const Ref<UpgradeArea>& a : upgradeAreas_) areaLevels_.push_back(a->level);
  if (panel_) {
    for (size_t i = 0; i < panel_->upgrades.size(); ++i)
      rowLevels_.push_back(runtime_.prefs().GetInt(UpgradeSystemBaseManager::GetButtonLevelSaveName(int(i) + 1)));
  }
  for (const Ref<Moneys>& p : piles_) pileNotes_.push_back(p->openMoneyCount);
  machineLoads_.assign(machines_.size(), 0);
  fedAt_.assign(machines_.size(), -1e9);
  lastShovel_ = shovel_ ? shovel_->Level() : 1;
}

void Autoplayer::NoteMilestone(const std::string& kind, const std::string& what) {
  double t = Started() ? runtime_.time().time - startTime_ : 0;
  log_.Add({t, kind, what, Money(), Depth(), {}});
}

void Autoplayer::Observe(double dt) {
  double now = runtime_.time().time;
  float money = Money();
  if (!moneySeen_) {
    lastMoney_ = money;
    moneySeen_ = true;
  }
  double played = Started() ? now - startTime_ : 0;

  // Where the money came from: a rise belongs to the last pile collected (coins fly for a while), or to a reward
  // just claimed.
  for (size_t i = 0; i < piles_.size(); ++i) {
    int notes = piles_[i] ? piles_[i]->openMoneyCount : 0;
    if (notes < pileNotes_[i] && piles_[i]->isOnGetProcess) {
      pendingSource_ = "loose money";
      if (truck_ && truck_->moneys == piles_[i]) pendingSource_ = "truck";
      for (const Ref<Reception>& c : counters_) {
        if (c && c->moneyArea == piles_[i]) pendingSource_ = "customers";
      }
    }
    // The first payment at each counter is the first piece of that kind sold.
    if (notes > pileNotes_[i] && Started()) {
      for (const Ref<Reception>& c : counters_) {
        if (!c || c->moneyArea != piles_[i]) continue;
        std::string kind(CounterTag(*c));
        if (std::find(soldKinds_.begin(), soldKinds_.end(), kind) == soldKinds_.end()) {
          soldKinds_.push_back(kind);
          NoteMilestone("first sale", kind);
        }
      }
    }
    pileNotes_[i] = notes;
  }
  std::vector<GameObject*> loose;
  runtime_.FindWithTag(Tags::Money, loose);
  if (static_cast<int>(loose.size()) < looseMoney_) pendingSource_ = "loose money";
  looseMoney_ = static_cast<int>(loose.size());

  if (money > lastMoney_ + 0.5f) {
    std::string source = now < rewardUntil_ ? std::string("rewards") : pendingSource_;
    log_.Earn(source, played, money - lastMoney_);
    if (!firstMoney_ && Started() && (source == "truck" || source == "customers")) {
      firstMoney_ = true;
      NoteMilestone("first money", source);
    }
  }
  lastMoney_ = money;
  if (!Started()) return;
  log_.playedSeconds = played;

  // Digging, depth and bands.
  int blocks = BlocksLeft();
  if (lastBlocks_ >= 0 && blocks < lastBlocks_ && !dug_) {
    dug_ = true;
    NoteMilestone("first dig", "");
  }
  lastBlocks_ = blocks;
  int depth = Depth();
  if (depth / MineManager::kSetsPerBand > lastDepth_ / MineManager::kSetsPerBand)
    NoteMilestone("depth band", std::to_string(depth / MineManager::kSetsPerBand + 1));
  lastDepth_ = depth;

  // Purchases and upgrades.
  for (size_t i = 0; i < things_.size(); ++i) {
    bool now_bought = things_[i] && things_[i]->IsBought();
    if (now_bought && !bought_[i]) {
      NoteMilestone("purchase", things_[i]->gameObject().name());
      lastPurchase_ = now;
      upgradesSinceThing_ = 0;
    }
    bought_[i] = now_bought;
  }
  for (size_t i = 0; i < upgradeAreas_.size(); ++i) {
    int level = upgradeAreas_[i] ? upgradeAreas_[i]->level : 0;
    if (level > areaLevels_[i]) {
      NoteMilestone("upgrade", upgradeAreas_[i]->gameObject().name());
      ++upgradesSinceThing_;
    }
    areaLevels_[i] = level;
  }
  for (size_t i = 0; i < rowLevels_.size(); ++i) {
    int level = runtime_.prefs().GetInt(UpgradeSystemBaseManager::GetButtonLevelSaveName(static_cast<int>(i) + 1));
    if (level > rowLevels_[i] && rowLevels_[i] > 0) {
      NoteMilestone("upgrade", "UpgradeRow" + std::to_string(i + 1));
      ++upgradesSinceThing_;
    }
    rowLevels_[i] = level;
  }
  if (shovel_ && shovel_->Level() > lastShovel_) {
    NoteMilestone("shovel", std::to_string(shovel_->Level()));
  }
  if (shovel_) lastShovel_ = shovel_->Level();
  // The moment the shovel owned stops biting: when the game asks for the next one.
  if (shovel_ && shovel_->shovelCantMine && !shovelStuck_)
    NoteMilestone("shovel needed", std::to_string(lastShovel_ + 1));
  shovelStuck_ = shovel_ && shovel_->shovelCantMine;
  // The guide removes itself once its last step is done.
  if (guided_ && !guideOver_ && (!guide_ || guide_->CurrentStep() < 0)) {
    guideOver_ = true;
    NoteMilestone("guided sequence done", "");
  }

  for (size_t i = 0; i < machines_.size(); ++i) {
    size_t load = machines_[i] ? machines_[i]->unProcessedItems.size() : 0;
    if (load > machineLoads_[i]) fedAt_[i] = now;
    machineLoads_[i] = load;
  }

  if (now - lastSample_ >= PlayLog::kSampleSeconds) {
    log_.samples.push_back({played, money, depth});
    lastSample_ = now;
  }

  const char* activity = !busy_                                                 ? "idle"
                         : phase_ == Phase::Digging || phase_ == Phase::Leaving ? "digging"
                         : finger_.holding()                                    ? "walking"
                                                                                : "waiting";
  log_.activitySeconds[activity] += dt;
}

// ---- Panels and taps ----

bool Autoplayer::HandlePanels() {
  if (pressed_) {
    finger_.Release();
    pressed_ = nullptr;
    return true;
  }
  if (runtime_.time().frameCount == 0) return true;  // a finger lands on a screen already drawn
  auto press = [&](Button* button) {
    if (!Tappable(button)) return false;
    if (!finger_.Press(button->gameObject()).empty()) return false;
    pressed_ = &button->gameObject();
    return true;
  };
  // The come-back rewards open over everything; a sensible player takes them at once.
  for (const Ref<DailyRewardManager>& d : AllOf<DailyRewardManager>(runtime_)) {
    if (d && press(d->claim.get())) {
      rewardUntil_ = runtime_.time().time + 5;
      return true;
    }
  }
  for (const Ref<OfflineRewardManager>& o : AllOf<OfflineRewardManager>(runtime_)) {
    if (o && press(o->claimBtn.get())) {
      rewardUntil_ = runtime_.time().time + 5;
      return true;
    }
  }
  if (!Started() && control_->enabled()) {
    // A game under way, started by another hand (a script that played the first minutes): it plays on from here.
    startTime_ = runtime_.time().time;
    lastPurchase_ = startTime_;
  }
  if (!Started()) {
    auto uis = AllOf<UIBaseManager>(runtime_);
    if (!uis.empty() && uis.front() && press(uis.front()->tapToStartBtn.get())) {
      startTime_ = runtime_.time().time;
      lastPurchase_ = startTime_;
      return true;
    }
    return true;  // nothing moves before the start
  }
  // A panel that opened on the way (a walk past its zone) is closed again, unless the errand came for it.
  if (!busy_ || (!errand_.tapAfter && !errand_.tapChoice)) {
    if (panel_ && press(panel_->closeButton.get())) return true;
    if (shovel_ && press(shovel_->closebutton.get())) return true;
  }
  return false;
}

// ---- Walking ----

void Autoplayer::Walk(Vector3 to) {
  std::vector<std::string_view> avoid(std::begin(kAvoided), std::end(kAvoided));
  map_.Build(runtime_, kTopFloorY, kClearance, player_.get(), avoid, errand_.place.get());
  path_ = map_.Path(player_->transform().position(), to);
  // A target inside something solid is reached at the free place nearest it.
  walkTarget_ = path_.empty() ? to : path_.back();
  stallCheckTime_ = runtime_.time().time;
  stallCheckPosition_ = player_->transform().position();
}

bool Autoplayer::FollowPath(float radius) {
  Vector3 at = player_->transform().position();
  if (Flat(at, walkTarget_) <= radius) {
    finger_.Lift();
    return true;
  }
  double now = runtime_.time().time;
  if (now - stallCheckTime_ >= kStallSeconds) {
    if (Flat(at, stallCheckPosition_) < 0.3f) {
      if (++stalls_ >= kStallLimit) {
        Fail("blocked on the way");
        return false;
      }
      Walk(walkTarget_);
    }
    stallCheckTime_ = now;
    stallCheckPosition_ = at;
  }
  if (path_.empty()) {
    Fail("no way there");
    return false;
  }
  while (path_.size() > 1 && Flat(at, path_.front()) <= kWaypointRadius) path_.erase(path_.begin());
  Vector2 axes = finger_.AxesToward(at, path_.front());
  // By the stair's top end a push down the stick steps onto the stair: pass it sideways only.
  if (GameObject* end = StairTopEnd(); end != nullptr && axes.y < 0 && !errand_.mine) {
    if (auto* volume = end->GetComponent<Collider>()) {
      Aabb b = volume->bounds();
      const float margin = 0.6f;
      if (at.x > b.min.x - margin && at.x < b.max.x + margin && at.z > b.min.z - margin && at.z < b.max.z + margin) {
        axes = Vector2(path_.front().x >= at.x ? 1.0f : -1.0f, 0.0f);
      }
    }
  }
  if (!finger_.Hold(axes)) Fail("no free place on the screen to hold the stick");
  return false;
}

// ---- Deciding ----

void Autoplayer::Fail(const std::string& why) {
  finger_.Lift();
  Refuse(errand_.what);
  failures_.push_back(errand_.what + ": " + why);
  busy_ = false;
}

void Autoplayer::GoIdle(const std::string& waitingFor) {
  finger_.Lift();
  busy_ = false;
  waitingFor_ = waitingFor;
  if (idleSince_ < 0) idleSince_ = runtime_.time().time;
}

void Autoplayer::Refuse(const std::string& what) {
  // Each failure in a row keeps it off twice as long: a coin out of reach is not walked to for ever.
  auto it = std::find_if(refused_.begin(), refused_.end(), [&](const Refusal& r) { return r.what == what; });
  if (it == refused_.end()) it = refused_.insert(refused_.end(), {what, 0, -1});
  it->times = std::min(it->times + 1, kRefusedDoublings);
  it->until = runtime_.time().time + kRefusedSeconds * (1 << it->times);
}

bool Autoplayer::Refused(const std::string& what) const {
  double now = runtime_.time().time;
  return std::any_of(refused_.begin(), refused_.end(),
                     [&](const Refusal& r) { return r.what == what && r.until > now; });
}

void Autoplayer::Start(Errand e) {
  errand_ = std::move(e);
  busy_ = true;
  startedAt_ = runtime_.time().time;
  idleSince_ = -1;
  stalls_ = 0;
  phaseSince_ = runtime_.time().time;
  lastChange_ = phaseSince_;
  phase_ = Phase::Walking;
  if (errand_.mine) {
    Walk(StairLanding());
    return;
  }
  // A zone that acts once a visit does nothing for a player who never left it: step out first.
  GameObject& place = *errand_.place;
  bool perVisit = std::find(std::begin(kAvoided), std::end(kAvoided), place.tag()) != std::end(kAvoided);
  auto* volume = place.GetComponent<Collider>();
  Vector3 at = player_->transform().position();
  if (perVisit && volume != nullptr) {
    Aabb b = volume->bounds();
    const float reach = 0.5f;
    if (at.x > b.min.x - reach && at.x < b.max.x + reach && at.z > b.min.z - reach && at.z < b.max.z + reach) {
      Vector3 centre = (b.min + b.max) * 0.5f;
      Vector3 away(at.x - centre.x, 0, at.z - centre.z);
      if (glm::length(away) < 0.1f) away = Vector3(-centre.x, 0, -centre.z);
      if (glm::length(away) < 0.1f) away = Vector3(0, 0, -1);
      float size = std::max(b.max.x - b.min.x, b.max.z - b.min.z);
      stepOut_ = Vector3(centre.x, kTopFloorY, centre.z) + glm::normalize(away) * (size / 2 + reach + 1.0f);
      phase_ = Phase::SteppingOut;
      Walk(stepOut_);
      return;
    }
  }
  Walk(place.transform().position());
}

void Autoplayer::End(bool achieved) {
  finger_.Lift();
  busy_ = false;
  if (!achieved && !errand_.mine) Refuse(errand_.what);
  if (achieved) std::erase_if(refused_, [&](const Refusal& r) { return r.what == errand_.what; });
}

Vector3 Autoplayer::StairLanding() const {
  // A step off the stair's top end, on the side away from its bottom: where a player stands to step on.
  Vector3 top = StairTop(), bottom = stairs_->bottomTrigger->transform().position();
  Vector3 out(top.x - bottom.x, 0, top.z - bottom.z);
  out = glm::length(out) > 1e-4f ? glm::normalize(out) : Vector3(0, 0, 1);
  return Vector3(top.x, kTopFloorY, top.z) + out;
}

GameObject* Autoplayer::StairTopEnd() const {
  std::vector<GameObject*> ends;
  runtime_.FindWithTag(Tags::EndOfStairs, ends);
  for (GameObject* e : ends) {
    if (e != stairs_->bottomTrigger.get()) return e;
  }
  return nullptr;
}

Vector3 Autoplayer::StairTop() const {
  GameObject* top = StairTopEnd();
  return top != nullptr ? top->transform().position() : stairs_->transform().position();
}

// ---- The errands ----

bool Autoplayer::CanDig() const {
  return shovel_ == nullptr || !shovel_->shovelCantMine;
}

bool Autoplayer::TruckWants() const {
  SellingTruck* truck = truck_.get();
  if (truck == nullptr || truck->state != SellingTruck::States::Waiting || !truck->CanBuyFood()) return false;
  return (BackCount() > 0 && truck->IsItemRequired(Tags::MineObject)) ||
         (HandCount(Tags::Diamond) > 0 && truck->IsItemRequired(Tags::Diamond)) ||
         (HandCount(Tags::MeltedDiamond) > 0 && truck->IsItemRequired(Tags::MeltedDiamond));
}

int Autoplayer::Carried(const MachineBase& machine) const {
  std::string_view in = InputTag(machine);
  return in == Tags::MineObject ? BackCount() : HandCount(in);
}

Autoplayer::Errand Autoplayer::BuyErrand(BuyNewThing& thing) {
  Ref<BuyNewThing> t = thing;
  return {.what = "buy " + thing.gameObject().name(),
          .place = thing.canvas,
          .done = [t] { return !t || t->IsBought(); },
          .progress = [t] { return t ? t->OpenedPart() : 0.0f; }};
}

Autoplayer::Errand Autoplayer::TruckErrand() {
  Ref<SellingTruck> t = truck_;
  Autoplayer* self = this;
  return {.what = "sell to the truck",
          .place = Zone(truck_->gameObject(), Tags::SellingTruck),
          .radius = 0.4f,
          .done = [t] { return !t || t->state != SellingTruck::States::Waiting || !t->CanBuyFood(); },
          .progress = [self] { return static_cast<float>(self->BackCount() + self->stack_->handCount()); }};
}

Autoplayer::Errand Autoplayer::CounterErrand(Reception& counter) {
  std::string_view tag = CounterTag(counter);
  Autoplayer* self = this;
  return {.what = "sell at " + counter.gameObject().name(),
          .place = Zone(counter.gameObject(), Tags::Reception),
          .radius = 0.4f,
          .done = [self, tag] { return self->HandCount(tag) == 0; },
          .progress = [self, tag] { return static_cast<float>(self->HandCount(tag)); }};
}

Autoplayer::Errand Autoplayer::FeedErrand(MachineBase& machine) {
  Ref<MachineBase> m = machine;
  Autoplayer* self = this;
  auto carried = [self, m] { return m ? self->Carried(*m) : 0; };
  return {.what = "feed " + machine.gameObject().name(),
          .place = Zone(machine.gameObject(), Tags::MachineIn),
          .done = [carried] { return carried() == 0; },
          .progress = [carried] { return static_cast<float>(carried()); }};
}

Autoplayer::Errand Autoplayer::TakeErrand(MachineBase& machine) {
  Ref<MachineBase> m = machine;
  Autoplayer* self = this;
  return {.what = "take from " + machine.gameObject().name(),
          .place = Zone(machine.gameObject(), Tags::MachineOut),
          .done = [m, self] { return !m || !m->ThereAreProcessedItems() || !self->HandRoom(); },
          .progress = [self] { return static_cast<float>(self->stack_->handCount()); }};
}

// ---- The guided first steps ----

GameObject* Autoplayer::HintedRow() const {
  // The row a new player taps is the one the panel's hand points at.
  auto* hint = panel_ && panel_->handTutorial ? panel_->handTutorial->GetComponent<RectTransform>() : nullptr;
  if (hint == nullptr || !Shows(&hint->gameObject())) return nullptr;
  Vector2 at = hint->screenRect().center();
  GameObject* best = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (const auto& row : panel_->upgrades) {
    auto* rect = row.button ? row.button->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !Tappable(row.button.get())) continue;
    float d = glm::length(rect->screenRect().center() - at);
    if (d < nearest) {
      nearest = d;
      best = &row.button->gameObject();
    }
  }
  return best;
}

std::optional<Autoplayer::Errand> Autoplayer::Fetch(std::string_view tag) {
  if (tag == Tags::MineObject) {
    if (!BackRoom() || !CanDig() || !stairs_ || !stairs_->bottomTrigger) return std::nullopt;
    return Errand{.what = "dig", .mine = true};
  }
  for (const Ref<MachineBase>& m : machines_) {
    if (!m || !Shows(&m->gameObject()) || OutputTag(*m) != tag) continue;
    if (m->ThereAreProcessedItems()) {
      if (!HandRoom() || Zone(m->gameObject(), Tags::MachineOut) == nullptr) return std::nullopt;
      return TakeErrand(*m);
    }
    if (Carried(*m) > 0 && Zone(m->gameObject(), Tags::MachineIn) != nullptr) return FeedErrand(*m);
    if (!m->unProcessedItems.empty()) return std::nullopt;  // at work: what it makes comes soon
    return Fetch(InputTag(*m));
  }
  return std::nullopt;
}

bool Autoplayer::FollowGuide() {
  // Only a step on show counts: between steps, or while a step waits for money, the arrow is hidden.
  if (!guide_ || !guide_->hasTarget || guide_->isInTransitioProcess) return false;
  int current = guide_->CurrentStep();
  if (current < 0) return false;
  std::optional<Errand> errand;
  if (guide_->onboardings[static_cast<size_t>(current)].insideMine) {
    errand = Fetch(Tags::MineObject);  // the arrow shows the stairs: down to dig
  } else {
    errand = Asked(guide_->currentTarget);
  }
  if (!errand || Refused(errand->what)) return false;
  Start(std::move(*errand));
  return true;
}

std::optional<Autoplayer::Errand> Autoplayer::Asked(Vector3 target) {
  // The step asks for what the place at the arrow's end does, or, with nothing to bring there yet, for what
  // brings it.
  constexpr float kReach = 2.5f;  // a step's point marks the zone it means within this
  float nearest = kReach;
  std::function<std::optional<Errand>()> asked;
  auto consider = [&](GameObject* zone, std::function<std::optional<Errand>()> errand) {
    if (zone == nullptr) return;
    float d = Flat(zone->transform().position(), target);
    if (d < nearest) {
      nearest = d;
      asked = std::move(errand);
    }
  };
  for (const Ref<MachineBase>& m : machines_) {
    if (!m || !Shows(&m->gameObject())) continue;
    MachineBase* machine = m.get();
    consider(Zone(machine->gameObject(), Tags::MachineIn), [this, machine] {
      return Carried(*machine) > 0 ? std::optional(FeedErrand(*machine)) : Fetch(InputTag(*machine));
    });
    consider(Zone(machine->gameObject(), Tags::MachineOut), [this, machine] { return Fetch(OutputTag(*machine)); });
  }
  for (const Ref<Reception>& c : counters_) {
    if (!c || !Shows(&c->gameObject())) continue;
    Reception* counter = c.get();
    consider(Zone(counter->gameObject(), Tags::Reception), [this, counter] {
      std::string_view tag = CounterTag(*counter);
      return HandCount(tag) > 0 ? std::optional(CounterErrand(*counter)) : Fetch(tag);
    });
  }
  if (truck_) {
    consider(Zone(truck_->gameObject(), Tags::SellingTruck), [this]() -> std::optional<Errand> {
      if (TruckWants()) return TruckErrand();
      if (truck_->state != SellingTruck::States::Waiting) return std::nullopt;  // it comes back with an order
      for (std::string_view kind : {Tags::MineObject, Tags::Diamond, Tags::MeltedDiamond}) {
        if (!truck_->IsItemRequired(kind)) continue;
        if (std::optional<Errand> e = Fetch(kind)) return e;
      }
      return std::nullopt;
    });
  }
  for (const Ref<BuyNewThing>& t : things_) {
    if (!t || t->IsBought() || !Shows(t->canvas.get())) continue;
    BuyNewThing* thing = t.get();
    consider(thing->canvas.get(), [this, thing]() -> std::optional<Errand> {
      if (Money() < RemainingPrice(*thing)) return std::nullopt;
      return BuyErrand(*thing);
    });
  }
  std::vector<GameObject*> zones;
  runtime_.FindWithTag(Tags::Upgrade, zones);
  if (panel_ && !zones.empty()) {
    GameObject* zone = zones.front();
    consider(zone, [this, zone]() -> std::optional<Errand> {
      Ref<GameObject> hint = panel_->handTutorial;
      if (!hint || !hint->activeSelf()) return std::nullopt;
      Autoplayer* self = this;
      return Errand{.what = "upgrade the row the guide shows",
                    .place = zone,
                    .done = [hint] { return !hint || !hint->activeSelf(); },
                    .closeAfter = panel_->closeButton ? &panel_->closeButton->gameObject() : nullptr,
                    .tapChoice = [self] { return self->HintedRow(); }};
    });
  }
  return asked ? asked() : std::nullopt;
}

// ---- Choosing the next errand ----

void Autoplayer::Choose() {
  // A new player does what the guide shows first, and waits a moment for its next step to show.
  double now = runtime_.time().time;
  if (guide_ && guide_->isInTransitioProcess && guide_->CurrentStep() >= 0) {
    if (guideWaitSince_ < 0) guideWaitSince_ = now;
    if (now - guideWaitSince_ < guide_->transitionTimeBetweenSteps + 1) return GoIdle("the next guided step");
  } else {
    guideWaitSince_ = -1;
  }
  if (FollowGuide()) return;
  Vector3 at = player_->transform().position();
  float money = Money();
  BuyNewThing* next = NextThing();
  std::vector<Errand> options;
  auto offer = [&](Errand e) {
    if (!Refused(e.what)) options.push_back(std::move(e));
  };

  // Money lying about.
  for (const Ref<Moneys>& p : piles_) {
    if (!p || p->openMoneyCount == 0 || p->isOnGetProcess || !Shows(&p->gameObject())) continue;
    Ref<Moneys> pile = p;
    offer({.what = "collect " + p->gameObject().name(), .place = &p->gameObject(), .radius = 0.4f, .done = [pile] {
             return !pile || pile->openMoneyCount == 0;
           }});
  }
  std::vector<GameObject*> loose;
  runtime_.FindWithTag(Tags::Money, loose);
  for (GameObject* m : loose) {
    if (std::abs(m->transform().position().y - at.y) > 1.5f) continue;
    Ref<GameObject> coin = m;
    offer({.what = "pick up " + m->name(), .place = m, .done = [coin] { return !Shows(coin.get()); }});
  }
  if (!options.empty()) {
    auto nearest = std::min_element(options.begin(), options.end(), [&](const Errand& a, const Errand& b) {
      return Flat(at, a.place->transform().position()) < Flat(at, b.place->transform().position());
    });
    Start(std::move(*nearest));
    return;
  }

  // A shovel, when the one owned cannot dig on.
  if (shovel_ && shovel_->shovelCantMine) {
    GameObject* shop = nullptr;
    std::vector<GameObject*> shops;
    runtime_.FindWithTag(Tags::ShovelUpgrade, shops);
    if (!shops.empty()) shop = shops.front();
    // A player who cannot pay gets the shovel free from a shop that sees it stuck: the shop is worth a visit either
    // way.
    if (shop != nullptr && !Refused("buy a shovel")) {
      int level = shovel_->Level();
      Ref<CharacterShovel> owned = shovel_;
      Start({.what = "buy a shovel",
             .place = shop,
             .done = [owned, level] { return !owned || owned->Level() > level; },
             .tapAfter = shovel_->buybutton ? &shovel_->buybutton->gameObject() : nullptr,
             .closeAfter = shovel_->closebutton ? &shovel_->closebutton->gameObject() : nullptr});
      return;
    }
  }

  // The next thing to buy, once the money is there. While the guide runs, it says what to buy and when.
  bool guiding = guide_ && guide_->CurrentStep() >= 0;
  if (!guiding && next != nullptr && money >= RemainingPrice(*next) && !Refused("buy " + next->gameObject().name())) {
    Start(BuyErrand(*next));
    return;
  }

  // An upgrade, when it costs little beside the next thing, and a few at most while saving for it.
  if (!guiding && next != nullptr && upgradesSinceThing_ < kUpgradesPerThing) {
    // Only out of what is saved beyond three quarters of the next thing's price, so the thing is not put off for
    // ever by upgrades that each cost a little.
    float budget = std::min(money - 0.75f * RemainingPrice(*next), kUpgradeShare * next->Cost());
    Errand best;
    float bestPrice = std::numeric_limits<float>::infinity();
    for (const Ref<UpgradeArea>& a : upgradeAreas_) {
      if (!a || !Shows(&a->gameObject()) || a->isOpenProcess || a->needMoneyCount > budget) continue;
      if (a->needMoneyCount < bestPrice && !Refused("upgrade " + a->gameObject().name())) {
        bestPrice = a->needMoneyCount;
        Ref<UpgradeArea> area = a;
        int level = a->level;
        best = {.what = "upgrade " + a->gameObject().name(), .place = &a->gameObject(), .done = [area, level] {
                  return !area || area->level > level;
                }};
      }
    }
    std::vector<GameObject*> zones;
    runtime_.FindWithTag(Tags::Upgrade, zones);
    if (panel_ && !zones.empty()) {
      for (size_t i = 0; i < panel_->upgrades.size(); ++i) {
        const auto& row = panel_->upgrades[i];
        int n = static_cast<int>(i) + 1;
        float price = runtime_.prefs().GetFloat(UpgradeSystemBaseManager::GetButtonMoneySaveName(n));
        if (!row.gameObject || !row.gameObject->activeSelf() || !row.button || price <= 0 || price > budget) continue;
        std::string what = "upgrade UpgradeRow" + std::to_string(n);
        if (price < bestPrice && !Refused(what)) {
          bestPrice = price;
          std::string key = UpgradeSystemBaseManager::GetButtonLevelSaveName(n);
          int level = runtime_.prefs().GetInt(key);
          Runtime* rt = &runtime_;
          best = {.what = what,
                  .place = zones.front(),
                  .done = [rt, key, level] { return rt->prefs().GetInt(key) > level; },
                  .tapAfter = &row.button->gameObject(),
                  .closeAfter = panel_->closeButton ? &panel_->closeButton->gameObject() : nullptr};
        }
      }
    }
    if (best.place) {
      Start(std::move(best));
      return;
    }
  }

  // Carried things to where they are worth most. The truck first: it waits by the mine for its order.
  if (TruckWants() && Zone(truck_->gameObject(), Tags::SellingTruck) != nullptr && !Refused("sell to the truck")) {
    Start(TruckErrand());
    return;
  }
  for (const Ref<Reception>& c : counters_) {
    if (!c || !Shows(&c->gameObject())) continue;
    if (HandCount(CounterTag(*c)) == 0 || Zone(c->gameObject(), Tags::Reception) == nullptr) continue;
    if (Refused("sell at " + c->gameObject().name())) continue;
    Start(CounterErrand(*c));
    return;
  }
  // Feeding the machines. Makers whose customers wait come first, each in turn (the one fed least lately), so
  // every counter is served; then the rest of the chain, so the products move on.
  MachineBase* feed = nullptr;
  int feedNeed = std::numeric_limits<int>::min();
  double feedFed = 0;
  for (size_t i = 0; i < machines_.size(); ++i) {
    MachineBase* m = machines_[i].get();
    if (m == nullptr || !Shows(&m->gameObject())) continue;
    std::string_view in = InputTag(*m);
    if (Carried(*m) == 0 || Zone(m->gameObject(), Tags::MachineIn) == nullptr) continue;
    if (Refused("feed " + m->gameObject().name())) continue;
    // A maker's need: the customers of its kind waiting, less the pieces made for them already.
    int need = 0;
    if (in == Tags::MeltedDiamond) {
      std::string_view out = OutputTag(*m);
      for (const Ref<Reception>& c : counters_) {
        if (c && CounterTag(*c) == out && c->line) need += c->line->enrolled() - c->itemCount();
      }
      need -= static_cast<int>(m->unProcessedItems.size() + m->processedItems.size());
    }
    bool better = feed == nullptr || (need > 0) != (feedNeed > 0) ? feed == nullptr || need > 0
                  : need > 0                                      ? fedAt_[i] < feedFed
                                                                  : need > feedNeed;
    if (better) {
      feed = m;
      feedNeed = need;
      feedFed = fedAt_[i];
    }
  }
  if (feed != nullptr) {
    Start(FeedErrand(*feed));
    return;
  }
  // Products waiting at an output, while the hand has room.
  if (HandRoom()) {
    for (auto it = machines_.rbegin(); it != machines_.rend(); ++it) {
      MachineBase* m = it->get();
      if (m == nullptr || !Shows(&m->gameObject()) || !m->ThereAreProcessedItems()) continue;
      if (Zone(m->gameObject(), Tags::MachineOut) == nullptr || Refused("take from " + m->gameObject().name()))
        continue;
      Start(TakeErrand(*m));
      return;
    }
  }
  // Digging, while there is room on the back and the shovel bites, with the gauge refilled on the top floor first:
  // the stair neither drains nor refills it, so a trip started short of air turns back at the stair's foot and,
  // started again at once, never refills it.
  bool breathed = oxygen_ == nullptr || oxygen_->FillAmount() >= 1.0f;
  if (BackRoom() && CanDig() && breathed && stairs_ && stairs_->bottomTrigger && !Refused("dig")) {
    Start({.what = "dig", .mine = true});
    return;
  }

  // Nothing to do: say what would change that.
  std::string waiting;
  if (!CanDig()) {
    size_t index = static_cast<size_t>(shovel_->Level() - 1);
    waiting = "a better shovel";
    if (index < shovel_->prices.size())
      waiting += " (" + std::to_string(shovel_->prices[index]) + ", " + text::Fixed(money, 0) + " in hand)";
  } else if (next != nullptr) {
    waiting = "money for " + next->gameObject().name() + " (" + text::Fixed(RemainingPrice(*next), 0) + " to pay, " +
              text::Fixed(money, 0) + " in hand)";
  } else {
    waiting = "something to buy";
  }
  // A full back no one takes (the truck has moved on, no machine for it) blocks digging too: say so.
  if (BackCount() > 0 && !BackRoom())
    waiting += ", or a taker for the " + std::to_string(BackCount()) + " mine objects carried";
  if (!failures_.empty()) waiting += "; last failed: " + failures_.back();
  GoIdle(waiting);
}

// ---- Acting ----

bool Autoplayer::OnTopFloor() const {
  return control_->state == JoystickControl::State::inGround && player_->transform().position().y >= 1.5f;
}

Vector2 Autoplayer::MineAxes(Vector3 at, Vector3 to) const {
  // At the stair's foot a push up the stick climbs on: round its footprint, and across it only sideways.
  Aabb foot{};
  if (auto* volume = stairs_->bottomTrigger->GetComponent<Collider>()) foot = volume->bounds();
  const float margin = 0.4f;
  auto inside = [&](Vector3 p) {
    return p.x > foot.min.x - margin && p.x < foot.max.x + margin && p.z > foot.min.z - margin &&
           p.z < foot.max.z + margin;
  };
  Vector2 axes = finger_.AxesToward(at, to);
  if (axes.y <= 0) return axes;
  bool xInside = at.x > foot.min.x - margin && at.x < foot.max.x + margin;
  if (inside(at) || (xInside && inside(Vector3(at.x, at.y, to.z)))) {
    // Out of the column sideways (toward the target's side), then up beside it.
    float side = to.x < (foot.min.x + foot.max.x) / 2 ? -1.0f : 1.0f;
    if (to.x > foot.min.x - margin && to.x < foot.max.x + margin && !inside(at)) side = 0;
    if (side != 0) return Vector2(side, 0);
    return Vector2(axes.x > 0 ? 1.0f : -1.0f, 0);
  }
  if (!xInside && inside(Vector3(to.x, at.y, to.z))) {
    // A block inside the column: up to its row first, beside the column, then across.
    if (std::abs(to.z - at.z) > 0.15f) return Vector2(0, to.z > at.z ? 1.0f : -1.0f);
    return Vector2(to.x > at.x ? 1.0f : -1.0f, 0);
  }
  return axes;
}

void Autoplayer::MineTrip() {
  double now = runtime_.time().time;
  Vector3 at = player_->transform().position();
  // Where the player stands by height: the ground state can read "mine" on the top floor after a stair mishap.
  JoystickControl::GroundStates ground = control_->groundStates;
  if (OnTopFloor()) ground = JoystickControl::GroundStates::Top;
  Vector3 bottom = stairs_->bottomTrigger->transform().position();
  switch (phase_) {
    case Phase::Walking:
      if (ground != JoystickControl::GroundStates::Top) {
        phase_ = Phase::Descending;
        phaseSince_ = now;
        return;
      }
      if (FollowPath(0.3f)) {
        phase_ = Phase::Descending;
        phaseSince_ = now;
      }
      return;
    case Phase::Descending:
      // Off the stair and below the floor too: the ground state can read "mine" on the stair or the top floor.
      if (ground == JoystickControl::GroundStates::Mine && control_->state == JoystickControl::State::inGround &&
          at.y < kTopFloorY - 0.5f) {
        phase_ = Phase::Digging;
        phaseSince_ = now;
        lastChange_ = now;
        return;
      }
      if (now - phaseSince_ > kStairSeconds) return Fail("could not get down the stair");
      // On the floor: step onto the stair's top; on the stair the stick's down is down.
      finger_.Hold(ground == JoystickControl::GroundStates::Top ? finger_.AxesToward(at, StairTop()) : Vector2(0, -1));
      return;
    case Phase::Digging: {
      if (ground == JoystickControl::GroundStates::Top) return GoIdle("");  // thrown home by a faint
      if (ground == JoystickControl::GroundStates::Stair) {
        finger_.Hold(Vector2(0, -1));  // stepped onto the stair's foot by mistake: back down
        return;
      }
      float drainPerSecond = oxygen_ ? oxygen_->DrainPerSecond() : 0.0f;
      float secondsLeft = drainPerSecond > 0 ? oxygen_->FillAmount() / drainPerSecond : 1e9f;
      float toStair = Flat(at, bottom) / std::max(control_->movSpeed, 1.0f);
      bool canDig = shovel_ == nullptr || !shovel_->shovelCantMine;
      if (!BackRoom() || secondsLeft < toStair + 1.5f || !canDig || now - lastChange_ > 4) {
        phase_ = Phase::Leaving;
        phaseSince_ = now;
        return;
      }
      // Mine objects lying free first (they are what the trip is for), then the nearest block of the set.
      GameObject* target = nullptr;
      float best = std::numeric_limits<float>::infinity();
      std::vector<GameObject*> items;
      runtime_.FindWithTag(Tags::MineObject, items);
      for (GameObject* o : items) {
        auto* item = o->GetComponent<MineObject>();
        float dy = o->transform().position().y - at.y;
        if (item == nullptr || !item->lyingFree() || dy < -1.0f || dy > 2.5f) continue;
        float d = Flat(at, o->transform().position());
        if (d < best) {
          best = d;
          target = o;
        }
      }
      SetOfSoil* set = mine_ ? mine_->CurrentSetOfSoilScript() : nullptr;
      if (target == nullptr && set != nullptr) {
        for (const Ref<GameObject>& b : set->piecesOfSoil) {
          if (!Shows(b.get())) continue;
          float d = Flat(at, b->transform().position());
          if (d < best) {
            best = d;
            target = b.get();
          }
        }
      }
      int blocks = BlocksLeft();
      if (blocks != minedBlocks_ || BackCount() != minedBack_) {
        minedBlocks_ = blocks;
        minedBack_ = BackCount();
        lastChange_ = now;
      }
      if (target == nullptr) {
        finger_.Lift();  // falling onto the next set
        return;
      }
      finger_.Hold(MineAxes(at, target->transform().position()));
      return;
    }
    case Phase::Leaving:
      if (ground == JoystickControl::GroundStates::Top) return GoIdle("");
      if (ground == JoystickControl::GroundStates::Stair || Flat(at, bottom) <= 0.4f) {
        phase_ = Phase::Climbing;
        phaseSince_ = now;
        return;
      }
      if (now - phaseSince_ > kStairSeconds) return Fail("could not reach the stair's foot");
      // Straight at it first; after a while along one axis at a time, which slides past a block's corner.
      if (now - phaseSince_ < 3 || std::fmod(now - phaseSince_, 2.0) < 1.0) {
        finger_.Hold(finger_.AxesToward(at, bottom));
      } else {
        Vector3 corner = std::abs(bottom.z - at.z) > 0.2f ? Vector3(at.x, at.y, bottom.z) : bottom;
        finger_.Hold(finger_.AxesToward(at, corner));
      }
      return;
    case Phase::Climbing:
      if (ground != JoystickControl::GroundStates::Top) topSince_ = now;
      if (ground == JoystickControl::GroundStates::Top) {
        // Off the stair's top end before anything else: a push down the stick inside it takes the stair again.
        Collider* end = StairTopEnd() != nullptr ? StairTopEnd()->GetComponent<Collider>() : nullptr;
        if (end != nullptr) {
          Aabb b = end->bounds();
          if (at.x > b.min.x && at.x < b.max.x && at.z > b.min.z && at.z < b.max.z && now - topSince_ < 1.5) {
            finger_.Hold(finger_.AxesToward(Vector3(b.min.x + b.max.x, 0, b.min.z + b.max.z) * 0.5f, StairLanding()));
            return;
          }
        }
        finger_.Lift();
        busy_ = false;
        return;
      }
      if (now - phaseSince_ > kStairSeconds) return Fail("could not climb out");
      finger_.Hold(Vector2(0, 1));
      return;
    default:
      return;
  }
}

void Autoplayer::Act() {
  double now = runtime_.time().time;
  if (errand_.mine) return MineTrip();
  if (!errand_.place || !Shows(errand_.place.get())) {
    finger_.Lift();
    busy_ = false;  // what the errand was for has gone (a coin picked up, a sign bought)
    return;
  }
  switch (phase_) {
    case Phase::SteppingOut:
      if (FollowPath(0.3f)) {
        phase_ = Phase::Walking;
        Walk(errand_.place->transform().position());
      }
      return;
    case Phase::Walking:
      if (FollowPath(errand_.radius)) {
        phase_ = errand_.tapAfter || errand_.tapChoice ? Phase::Tapping : Phase::Standing;
        phaseSince_ = now;
        lastChange_ = now;
        lastProgress_ = errand_.progress ? errand_.progress() : 0.0f;
        arrivalProgress_ = lastProgress_;
      }
      return;
    case Phase::Standing: {
      finger_.Lift();
      if (errand_.done && errand_.done()) return End(true);
      float p = errand_.progress ? errand_.progress() : 0.0f;
      if (p != lastProgress_) {
        lastProgress_ = p;
        lastChange_ = now;
      }
      // The zone has done what it can; only a visit where nothing happened keeps the errand off for a while.
      if (now - lastChange_ > kQuietSeconds) End(p != arrivalProgress_);
      return;
    }
    case Phase::Tapping: {
      if (errand_.tapChoice) errand_.tapAfter = errand_.tapChoice();
      auto* button = errand_.tapAfter ? errand_.tapAfter->GetComponent<Button>() : nullptr;
      if (Tappable(button) && finger_.Press(*errand_.tapAfter).empty()) {
        pressed_ = errand_.tapAfter;
        phase_ = Phase::Closing;
        phaseSince_ = now;
        return;
      }
      if (now - phaseSince_ > kPanelSeconds) {
        phase_ = Phase::Closing;  // not affordable after all: close the panel and go
        phaseSince_ = now;
      }
      return;
    }
    case Phase::Closing: {
      auto* button = errand_.closeAfter ? errand_.closeAfter->GetComponent<Button>() : nullptr;
      bool achieved = errand_.done && errand_.done();
      if (Tappable(button) && finger_.Press(*errand_.closeAfter).empty()) {
        pressed_ = errand_.closeAfter;
        busy_ = false;
        if (!achieved) Refuse(errand_.what);
        return;
      }
      if (now - phaseSince_ > kPanelSeconds || button == nullptr || !Shows(&button->gameObject())) End(achieved);
      return;
    }
    default:
      return;
  }
}

Autoplayer::Status Autoplayer::BeforeFrame() {
  if (status_ != Status::Playing) return status_;
  double dt = runtime_.time().frameCount > 0 ? runtime_.time().deltaTime : 0.0;
  if (!found_) {
    FindWorld();
    if (!found_) return status_;
  }
  Observe(dt);
  if (HandlePanels()) return status_;
  double now = runtime_.time().time;

  if (AllBought()) {
    finger_.Lift();
    NoteMilestone("everything bought", "");
    log_.outcome = "finished";
    return status_ = Status::Finished;
  }
  if (now - lastPurchase_ > options_.patienceSeconds) {
    message_ = "stuck: nothing bought for " + text::FixedDouble(options_.patienceSeconds / 60, 0) +
               " min of play; waiting for " + DescribeNext();
    log_.outcome = message_;
    finger_.Lift();
    return status_ = Status::Stuck;
  }
  // A faint freezes the player until it is thrown home.
  if (!control_->moveable) {
    finger_.Lift();
    return status_;
  }
  if (!busy_ && !OnTopFloor()) {
    // Below the top floor with nothing under way (an errand given up there): back up first.
    Start({.what = "climb out", .mine = true});
    phase_ = control_->groundStates == JoystickControl::GroundStates::Mine ? Phase::Leaving : Phase::Climbing;
  }
  if (!busy_) {
    Choose();
    if (!busy_) {
      if (now - idleSince_ > options_.idleLimitSeconds) {
        message_ = "stuck: nothing to do for " + text::FixedDouble(options_.idleLimitSeconds, 0) + " s; waiting for " +
                   waitingFor_;
        log_.outcome = message_;
        return status_ = Status::Stuck;
      }
      return status_;
    }
  }
  // However an errand goes, it ends: one that runs this long has met something it does not know.
  if (now - startedAt_ > kErrandSeconds) {
    Fail("took longer than " + text::FixedDouble(kErrandSeconds, 0) + " s");
    return status_;
  }
  Act();
  return status_;
}

std::string Autoplayer::DescribeNext() const {
  BuyNewThing* next = NextThing();
  if (next == nullptr) return "something to buy";
  return "money for " + next->gameObject().name() + " (" + text::Fixed(RemainingPrice(*next), 0) + " to pay, " +
         text::Fixed(Money(), 0) + " in hand)";
}

}  // namespace gemshaft::autoplay
