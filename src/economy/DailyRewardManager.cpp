/*
 * Runs the reward panel at level start: it switches its own object off when today's claim is
 * already stored, otherwise it opens the panel and paints the day tiles from the stored counter.
 * Claim pays the reward at that counter, advances it and stores it together with today's day
 * number, and a coroutine closes the panel shortly after. The next start reads both values, so
 * they are written in the same call.
 */
#include "economy/DailyRewardManager.h"

#include "economy/GemManager.h"
#include "economy/MoneyManager.h"
#include "frame/CanvasManager.h"
#include "frame/Key.h"
#include "frame/Vibrations.h"
#include "platform/clock/DeviceClock.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gemshaft {

namespace {
constexpr float kCloseDelay = 0.5f;
const Color kClaimedDay = Color(61 / 255.0f, 114 / 255.0f, 0.0f, 1.0f);
const Color kComingDay = Color(198 / 255.0f, 94 / 255.0f, 0.0f, 1.0f);

// A tile that lacks the named child is left as it is, so tiles may differ in their parts.
void Show(GameObject& tile, const char* child, bool shown) {
  if (Transform* t = tile.transform().Find(child)) t->gameObject().SetActive(shown);
}
}  // namespace

void DailyRewardManager::Start() {
  if (Transform* panel = transform().Find("Canvas")) openableCanvas = panel->gameObject();
  if (claim) claim->onClick.AddListener([this] { Claim(); });

  PrefStore& prefs = runtime().prefs();
  // A day counter outside the week (a 7 written after the last day, or a damaged value) starts the week over.
  lastCollectedDay = prefs.GetInt(Key::LastCollectedDayText);
  if (lastCollectedDay < 0 || lastCollectedDay >= kDays) lastCollectedDay = 0;

  if (runtime().clock().LocalDayOfYear() == prefs.GetInt(Key::LastDayOfTimeText)) {
    gameObject().SetActive(false);  // claimed today already
    return;
  }
  if (CanvasManager* canvases = CanvasManager::Instance(); canvases != nullptr && openableCanvas) {
    canvases->OpenCanvas(*openableCanvas);
  }
  if (claim) claim->interactable = true;

  // With a counter of 2, tiles 0 and 1 look claimed, tile 2 glows and tiles 3 to 6 look locked. An
  // empty slot is skipped but keeps its index, so tiles and rewards stay paired.
  for (size_t i = 0; i < days.size(); ++i) {
    if (!days[i]) continue;
    const int index = static_cast<int>(i);
    SetDay(*days[i], index < lastCollectedDay    ? DaysType::beforeDay
                     : index == lastCollectedDay ? DaysType::currentDay
                                                 : DaysType::nextDay);
    if (i >= rewards.size()) continue;
    const Reward& reward = rewards[i];
    if (Transform* t = days[i]->transform().Find("RewardImageSize")) {
      if (auto* image = t->gameObject().GetComponent<Image>()) image->sprite = reward.sprite;
    }
    if (Transform* t = days[i]->transform().Find("RewardName")) {
      if (auto* text = t->gameObject().GetComponent<Text>()) {
        text->SetText(std::to_string(reward.value) + (reward.rewardType == RewardType::money ? "$" : ""));
      }
    }
  }
}

// The current day shares its background and text colour with the claimed days; the glow alone sets
// it apart.
void DailyRewardManager::SetDay(GameObject& day, DaysType type) {
  Show(day, "DailyLockedBg", type == DaysType::nextDay);
  Show(day, "DailyLockedGlow", type == DaysType::currentDay);
  Show(day, "DailyUnLockedBg", type != DaysType::nextDay);
  if (Transform* t = day.transform().Find("Day")) {
    if (auto* text = t->gameObject().GetComponent<Text>())
      text->color = type == DaysType::nextDay ? kComingDay : kClaimedDay;
  }
}

void DailyRewardManager::Claim() {
  // Switched off before anything is paid, so a second tap while the panel waits to close cannot
  // claim the next day.
  if (claim) claim->interactable = false;
  Vibrations::Selection();
  const int d = lastCollectedDay;
  lastCollectedDay = d + 1;
  if (static_cast<size_t>(d) < rewards.size()) {
    const Reward& reward = rewards[static_cast<size_t>(d)];
    Vector3 at = static_cast<size_t>(d) < days.size() && days[static_cast<size_t>(d)]
                     ? days[static_cast<size_t>(d)]->transform().position()
                     : transform().position();
    // The whole reward the tile shows is paid: 250 in coins of 20 is twelve coins and one of 10.
    CurrencyBaseManager* currency = reward.rewardType == RewardType::money
                                        ? static_cast<CurrencyBaseManager*>(MoneyManager::Instance())
                                        : static_cast<CurrencyBaseManager*>(GemManager::Instance());
    if (currency != nullptr) currency->CreateCurrencyWorth(static_cast<float>(reward.value), true, at);
  }
  StartCoroutine(CloseAfterAWhile());
  // Claiming day 7 has d = 6: the counter becomes 7 and is stored as 0, the first day of a new
  // week.
  if (lastCollectedDay > kDays - 1) lastCollectedDay = 0;
  PrefStore& prefs = runtime().prefs();
  prefs.SetInt(Key::LastDayOfTimeText, runtime().clock().LocalDayOfYear());
  prefs.SetInt(Key::LastCollectedDayText, lastCollectedDay);
}

// The canvas manager is looked up after the wait rather than carried across it, as it may be gone
// by then.
Routine DailyRewardManager::CloseAfterAWhile() {
  co_await WaitForSeconds{kCloseDelay};
  if (CanvasManager* canvases = CanvasManager::Instance(); canvases != nullptr && openableCanvas) {
    canvases->CloseCanvas(*openableCanvas);
  }
}

}  // namespace gemshaft
