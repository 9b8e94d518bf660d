#include "economy/OfflineRewardManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include "economy/MoneyManager.h"
#include "frame/CanvasManager.h"
#include "frame/Key.h"
#include "platform/clock/DeviceClock.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

namespace {
constexpr float kCloseDelay = 0.5f;
// The last tick of 31 December 9999: a stored moment beyond it was never written by a clock.
constexpr int64_t kLastTick = 3'155'378'975'999'999'999;

// The stored moment, or false when it is absent or not the number it should be.
bool StoredTicks(const PrefStore& prefs, int64_t& ticks) {
  if (!prefs.HasKey(Key::LastOfflineRewardTime)) return false;
  const std::string text = prefs.GetString(Key::LastOfflineRewardTime);
  int64_t binary = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (clock::FromBinary(binary) > kLastTick) return false;
  ticks = clock::FromBinary(binary);
  return true;
}
}  // namespace

int OfflineRewardManager::AmountFor(int64_t minutesAway, int perFiveMinutes) {
  const int64_t periods = std::max<int64_t>(minutesAway, 0) / 5;
  if (perFiveMinutes <= 0 || periods == 0) return 0;
  const int64_t limit = std::numeric_limits<int32_t>::max();
  if (periods > limit / perFiveMinutes) return static_cast<int>(limit);
  return static_cast<int>(periods * perFiveMinutes);
}

void OfflineRewardManager::Awake() {
  Transform* panel = transform().Find("Canvas");
  if (panel == nullptr) return;
  openableCanvas = panel->gameObject();
  if (Transform* b = panel->Find("ClaimButton")) claimBtn = b->gameObject().GetComponent<Button>();
  if (Transform* t = panel->Find("ReardAmountBg/RewardAmountText"))
    rewardAmountText = t->gameObject().GetComponent<Text>();
  if (claimBtn) claimBtn->onClick.AddListener([this] { OnClickClaimBtn(); });
}

void OfflineRewardManager::Start() {
  PrefStore& prefs = runtime().prefs();
  DeviceClock& clock = runtime().clock();
  // Nothing stores the first day of play, so this only holds for a save that was given one.
  if (clock.LocalDayOfYear() == prefs.GetInt(Key::FirstOpenGameDay)) {
    gameObject().SetActive(false);
    return;
  }
  const int64_t now = clock.UtcTicks();
  int64_t stored = now;
  StoredTicks(prefs, stored);  // absent or damaged: taken as now, nothing away
  lastMoment_ = stored;
  lastMomentAt_ = runtime().time().unscaledTime;
  // A clock behind the stored moment pays nothing: the player was not away for that span, and the stored moment
  // stays, so that once the clock is put right the time really away is paid once.
  if (now < stored) TellClockBehind(stored - now);
  const int64_t minutes = std::max<int64_t>(now - stored, 0) / clock::kTicksPerSecond / 60;
  rewardAmount = AmountFor(minutes, rewardAmountPer5Minutes);
  if (rewardAmountText) rewardAmountText->SetText(std::to_string(rewardAmount) + "$");
  if (rewardAmount > 0) {
    onOffer = true;
    if (CanvasManager* canvases = CanvasManager::Instance(); canvases != nullptr && openableCanvas) {
      canvases->OpenCanvas(*openableCanvas);
    }
  } else {
    StoreNow();
  }
}

void OfflineRewardManager::Update() {
  if (!onOffer && runtime().time().unscaledTime - lastStored_ >= kStoreSeconds) StoreNow();
}

void OfflineRewardManager::OnApplicationPause(bool paused) {
  if (paused && !onOffer) StoreNow();
}

void OfflineRewardManager::OnApplicationQuit() {
  if (!onOffer) StoreNow();
}

void OfflineRewardManager::TellClockBehind(int64_t behind) {
  if (toldClockBehind_) return;
  toldClockBehind_ = true;
  const int64_t minutes = behind / clock::kTicksPerSecond / 60;
  const std::string span = minutes >= 2 * 24 * 60 ? std::to_string(minutes / (24 * 60)) + " days"
                           : minutes >= 2 * 60    ? std::to_string(minutes / 60) + " hours"
                                                  : std::to_string(minutes) + " minutes";
  std::fprintf(stderr,
               "The device's clock is %s behind the last time the game was running: no money is paid for that span, "
               "and the time away counts from the later moment.\n",
               span.c_str());
}

void OfflineRewardManager::StoreNow() {
  // A clock set backwards never moves the stored moment back: while it is behind, the moment moves on from the
  // stored one by the time the game has run since.
  const double now = runtime().time().unscaledTime;
  int64_t moment = runtime().clock().UtcTicks();
  if (moment < lastMoment_) {
    TellClockBehind(lastMoment_ - moment);
    moment = lastMoment_ + static_cast<int64_t>((now - lastMomentAt_) * clock::kTicksPerSecond);
  }
  lastMoment_ = moment;
  lastMomentAt_ = now;
  // Written every so often in steady frames: into a buffer of its own, as the store keeps the key's text buffer.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, clock::ToBinary(moment));
  runtime().prefs().SetString(Key::LastOfflineRewardTime, std::string_view(text, result.ptr - text));
  lastStored_ = now;
}

void OfflineRewardManager::OnClickClaimBtn() {
  if (!onOffer) return;
  if (claimBtn) claimBtn->interactable = false;
  // The amount the panel showed is paid whole, also when it is not a whole number of coins (10$ for five minutes).
  if (MoneyManager* money = MoneyManager::Instance()) {
    const Vector3 at = rewardAmountText ? rewardAmountText->transform().position() : transform().position();
    money->CreateMoneyWorth(static_cast<float>(rewardAmount), true, at);
  }
  onOffer = false;
  StoreNow();
  StartCoroutine(CloseAfterAWhile());
}

Routine OfflineRewardManager::CloseAfterAWhile() {
  co_await WaitForSeconds{kCloseDelay};
  if (CanvasManager* canvases = CanvasManager::Instance(); canvases != nullptr && openableCanvas) {
    canvases->CloseCanvas(*openableCanvas);
  }
  co_await WaitForSeconds{kCloseDelay};
}

}  // namespace gemshaft
