/*
 * Drains the player's balance into a price sign step by step and swaps the placeholder for the
 * bought thing once the price is reached. Awake loads the amount paid and puts the affected
 * objects in their not-bought state; Start then switches them over if that amount already covers
 * the cost. OpeningProcess does the paying during play and hands over to Bought at the last step.
 * Both routes share OpenArea and ApplyAffectedObjects, but the tutorial step, the player's slide
 * and the reveal animation belong to a purchase in play.
 */
#include "expansion/BuyNewThing.h"

#include <algorithm>
#include <cmath>

#include "economy/MoneyManager.h"
#include "expansion/Buyable.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "frame/Vibrations.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "player/IdleCharacterCollision.h"

namespace gemshaft {

namespace {
constexpr float kMinimumCost = 20;  // the drain step is cost / 20 in whole numbers, so never 0
constexpr int kSteps = 20;
constexpr double kStepInterval = 0.025;
constexpr float kInOrderDelay = 0.15f;  // between the objects shown one after another after a purchase
constexpr float kSlideTime = 0.5f;      // the player's slide off the sign onto its place beside the new thing

void SetActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& o : objects) {
    if (o) o->SetActive(active);
  }
}
}  // namespace

void BuyNewThing::Check(const BuyNewThing& thing, LevelChecks& problems) {
  // Written as a negated comparison so that a NaN cost is reported too.
  if (!(thing.cost >= kMinimumCost) || thing.cost != std::floor(thing.cost)) {
    problems.push_back({"cost", "must be a whole amount of at least 20 (the drain step is a twentieth of it), got " +
                                    text::General(thing.cost)});
  }
}

void BuyNewThing::Awake() {
  saveKey_ = Key::IsBought(gameObject().name(), saveName);
  openedPart = runtime().prefs().GetFloat(saveKey_);
  InitializeOtherObjectsAffectedByThisArea();
}

void BuyNewThing::InitializeOtherObjectsAffectedByThisArea() {
  // Runs from Awake, before Start, so for a bought thing ApplyAffectedObjects has the last word.
  SetActive(objectsToOpenAfterBuy, false);
  SetActive(objectsToOpenInOrderAfterBuy, false);
  SetActive(objectsToCloseAfterBuy, true);
}

void BuyNewThing::Start() {
  if (IsBought()) {
    OpenArea();
    ApplyAffectedObjects(false);
    // Bought things announce themselves through Bought() here and through NewBought() at the
    // moment of purchase, so one launch doesn't call both from this class.
    if (Buyable* buyable = FindBuyable()) buyable->Bought();
  } else {
    if (canvas) canvas->SetActive(true);
    if (oldArea) oldArea->SetActive(true);
    if (newArea) newArea->SetActive(false);
  }
  RefreshSign();
}

void BuyNewThing::OpenArea() {
  if (canvas) {
    if (auto* volume = canvas->GetComponent<Collider>()) volume->SetEnabled(false);
    canvas->SetActive(false);
  }
  if (oldArea) oldArea->SetActive(false);
  if (newArea) newArea->SetActive(true);
}

void BuyNewThing::ApplyAffectedObjects(bool newBought) {
  SetActive(objectsToOpenAfterBuy, true);
  SetActive(objectsToCloseAfterBuy, false);
  // A launch that finds the thing bought lays the ordered objects out a frame apart, without the show.
  StartCoroutine(OpenInOrder(newBought ? kInOrderDelay : 0.0f));
}

Routine BuyNewThing::OpenInOrder(float delay) {
  // With a delay of 0.15 s, three objects appear at about 0, 0.15 and 0.3 s. An empty entry shows
  // nothing but still takes its turn of waiting.
  for (size_t i = 0; i < objectsToOpenInOrderAfterBuy.size(); ++i) {
    if (objectsToOpenInOrderAfterBuy[i]) objectsToOpenInOrderAfterBuy[i]->SetActive(true);
    co_await WaitForSeconds{delay};
  }
}

Buyable* BuyNewThing::FindBuyable() const {
  // Only the first child is looked at, and null is a normal answer: callers skip the notification.
  if (!newArea || newArea->transform().childCount() == 0) return nullptr;
  return newArea->transform().GetChild(0)->gameObject().GetComponent<Buyable>();
}

void BuyNewThing::RefreshSign() {
  // With a cost of 100 and 25 paid, the fill is a quarter and the text reads "75$".
  if (image) image->fillAmount = openedPart * (1.0f / cost);
  if (text) text->SetText(text::General(cost - openedPart) + "$");
}

void BuyNewThing::CloseNotEnoughWarning() {
  if (notEnoughWarning) notEnoughWarning->SetActive(false);
}

void BuyNewThing::OpeningProcess() {
  double now = runtime().time().time;
  // The player's hub calls this every frame, so this check sets the pace; time moves on only when
  // a step is paid.
  if (now - static_cast<double>(time) <= kStepInterval) return;
  MoneyManager* money = MoneyManager::Instance();
  if (money == nullptr || IsBought()) return;
  if (money->money <= 0) {
    if (notEnoughWarning) notEnoughWarning->SetActive(true);
    return;
  }
  // Whole-number division drops the fraction: a cost of 45 gives a step of 2, so 22 steps pay 44
  // and a last one pays the remaining 1.
  float step = static_cast<float>(static_cast<int>(cost) / kSteps);
  float remaining = cost - openedPart;
  // A full step needs both the balance and the remaining price to allow it. Otherwise the smaller
  // of the two is paid, so neither the balance nor the remaining price goes below zero: with a
  // step of 2 and a balance of 1.5, 1.5 is paid.
  float paid = money->money > step && step <= remaining ? step : std::min(remaining, money->money);
  money->IncreaseMoneyAndWrite(-paid);
  openedPart += paid;
  RefreshSign();
  time = static_cast<float>(now);
  // Comes before the save because Bought() sets openedPart to exactly the cost, and that is the
  // value to be stored.
  if (IsBought()) Bought();
  runtime().prefs().SetFloat(saveKey_, openedPart);
}

void BuyNewThing::Bought() {
  OpenArea();
  ApplyAffectedObjects(true);
  if (Buyable* buyable = FindBuyable()) buyable->NewBought();
  if (onboardingPoint) onboardingPoint->NextTutorial();
  GameComponents* registry = GameComponents::Instance();
  if (registry != nullptr && registry->idleCharacterCollision) registry->idleCharacterCollision->OpenedNewArea();
  Transform* place = transform().Find("PlayerPositionAfterOpened");
  if (place != nullptr && registry != nullptr && registry->player) {
    Transform& player = registry->player->transform();
    Ref<CharacterController> controller = registry->player->GetComponent<CharacterController>();
    // The controller is off while the tween moves the player, so the two don't both drive the
    // position; it is switched on again when the slide completes.
    if (controller) controller->SetEnabled(false);
    Vector3 to = place->position();
    // The player keeps their own height; only x and z come from the marker.
    runtime().tweens().Move(player, Vector3(to.x, player.position().y, to.z), kSlideTime).OnComplete([controller] {
      if (controller) controller->SetEnabled(true);
    });
  }
  // Looked up by child name, separately from the newArea field. Start does not enable this
  // animator, so a launch with the thing already bought skips the reveal from here.
  if (Transform* reveal = transform().Find("NewArea")) {
    if (auto* animator = reveal->gameObject().GetComponent<Animator>()) animator->SetEnabled(true);
  }
  Vibrations::Succes();
  openedPart = cost;
}

}  // namespace gemshaft
