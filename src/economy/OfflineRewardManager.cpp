#include "economy/OfflineRewardManager.h"

#include <charconv>
#include <cmath>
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

// The stored moment, or false when it is absent or not the number it should be.
bool StoredTicks(const PrefStore& prefs, int64_t& ticks) {
  if (!prefs.HasKey(Key::LastOfflineRewardTime)) return false;
  const std::string text = prefs.GetString(Key::LastOfflineRewardTime);
  int64_t binary = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  ticks = clock::FromBinary(binary);
  return true;
}
}  // namespace

int OfflineRewardManager::AmountFor(int64_t minutesAway, int perFiveMinutes) {
  const int64_t periods = std::llabs(minutesAway) / 5;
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
  // A clock set backwards counts the difference as if it had run forward.
  const int64_t minutes = (now >= stored ? now - stored : stored - now) / clock::kTicksPerSecond / 60;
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

void OfflineRewardManager::StoreNow() {
  // Written every so often in steady frames: into a buffer of its own, as the store keeps the key's text buffer.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, clock::ToBinary(runtime().clock().UtcTicks()));
  runtime().prefs().SetString(Key::LastOfflineRewardTime, std::string_view(text, result.ptr - text));
  lastStored_ = runtime().time().unscaledTime;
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
