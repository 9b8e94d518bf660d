/*
 * Keeps the shovel's level, sells the next one and shows the result. OpenCanvas chooses between
 * Lock and UnLock; UnLock sets shovelPrice, and Buy charges exactly that amount, then makes the
 * next offer. The level lives both in the field, which picks the model, and in the save, which
 * picks the offer, so Buy must write both. The saved flag CharacterCanDigCurrentSoil is shared
 * with MineManager: the mine writes 0 when a set is too hard, and a purchase writes 1 again.
 */
#include "mine/CharacterShovel.h"

#include <algorithm>
#include <array>
#include <string>

#include "economy/MoneyManager.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "frame/Vibrations.h"
#include "mine/MineHooks.h"
#include "mine/MineManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {

namespace {
// In seconds. The wait of 1.1 outlasts the fade of 1.0, so the pictures are fully clear before the
// short fade back begins; the banner stays open for 2.1 in all.
constexpr float kBannerShown = 1.0f;
constexpr float kBannerFade = 1.0f;
constexpr float kBannerGone = 1.1f;
constexpr float kBannerRestore = 0.01f;

void Show(const Ref<GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
}  // namespace

void CharacterShovel::Check(const CharacterShovel& shovel, LevelChecks& problems) {
  // Three levels dig every set, so a level that offers fewer could leave a player before a set for ever.
  if (shovel.shovels.size() < 3) problems.push_back({"shovels", "must list a model for each of at least 3 levels"});
  // The first shovel is owned from the start, so 3 models need 2 prices. The empty list is tested
  // first because subtracting 1 from an unsigned 0 would wrap to a huge count.
  size_t purchases = shovel.shovels.empty() ? 0 : shovel.shovels.size() - 1;
  if (shovel.prices.size() < purchases)
    problems.push_back({"prices", "must give a price for each shovel after the first (" + std::to_string(purchases) +
                                      "), got " + std::to_string(shovel.prices.size())});
}

int CharacterShovel::StoredLevel() const {
  // A stored level under 1 (a damaged or hand-edited save) is the first shovel.
  return std::max(1, runtime().prefs().GetInt(Key::ShovelLevel));
}

void CharacterShovel::Awake() {
  // The listeners hold a Ref and test it, so a click that arrives after this component is gone
  // does nothing.
  Ref<CharacterShovel> self(this);
  if (closebutton)
    closebutton->onClick.AddListener([self] {
      if (self) self->CloseCanvas();
    });
  if (buybutton)
    buybutton->onClick.AddListener([self] {
      if (self) self->Buy();
    });
  PrefStore& prefs = runtime().prefs();
  if (!prefs.HasKey(Key::ShovelLevel)) prefs.SetInt(Key::ShovelLevel, 1);
  level = StoredLevel();
}

void CharacterShovel::Update() {
  // UnLock records the balance it used, so this makes one new offer per change of balance, not one
  // per frame.
  if (offerOpen_ && canvas && canvas->activeSelf() && buybutton && !buybutton->interactable &&
      Balance() != shownBalance_)
    UnLock();
  if (!needNewShovelWarning) return;
  bool show = shovelCantMine && transform().position().y < kWarningBelow;
  if (needNewShovelWarning->activeSelf() != show) needNewShovelWarning->SetActive(show);
}

float CharacterShovel::Balance() const {
  MoneyManager* money = MoneyManager::Instance();
  return money != nullptr ? money->money : 0.0f;
}

// Can only raise the warning; CheckCurrentSoilForNewShovel is what takes it down.
void CharacterShovel::SetCharacterCanDig() {
  if (runtime().prefs().GetInt(Key::CharacterCanDigCurrentSoil) == 0) shovelCantMine = true;
}

void CharacterShovel::OpenCanvas() {
  Show(canvas, true);
  // Nothing is sold until the player has met a first set that is too hard, nor once the last model
  // is owned: with 3 models the shop locks at level 3.
  if (runtime().prefs().GetInt(Key::SoilChangedOnce) == 0 || level >= static_cast<int>(shovels.size())) {
    Lock();
  } else {
    UnLock();
  }
}

void CharacterShovel::CloseCanvas() {
  Show(canvas, false);
}

int CharacterShovel::OpenRightImageAndPriceForLevelAndReturnPrice(int forLevel) {
  if (prices.empty()) return 0;
  // The price at index 0 belongs to the shovel after level 1. With 2 prices, level 1 gives index
  // 0, level 2 gives index 1, and level 3 stays at index 1, so a fully upgraded player still sees
  // the last price.
  size_t i = static_cast<size_t>(
      std::clamp(std::min(static_cast<int>(prices.size()), forLevel) - 1, 0, static_cast<int>(prices.size()) - 1));
  if (image && i < images.size()) image->sprite = images[i];
  if (moneyAmount) moneyAmount->SetText(std::to_string(prices[i]));
  return prices[i];
}

void CharacterShovel::UnLock() {
  PrefStore& prefs = runtime().prefs();
  shovelPrice = OpenRightImageAndPriceForLevelAndReturnPrice(StoredLevel());
  float balance = Balance();
  offerOpen_ = true;
  shownBalance_ = balance;
  bool enabled = true;
  // With a price of 100 and a balance of 50, the offer is free if the current set cannot be dug
  // and disabled if it can. A balance of 100 is enough and pays the full price even when stuck.
  if (balance >= static_cast<float>(shovelPrice)) {
    enabled = true;
  } else if (prefs.GetInt(Key::CharacterCanDigCurrentSoil) != 1) {
    // Stuck before a set it cannot dig and unable to pay: the next shovel is on the house.
    shovelPrice = 0;
    if (moneyAmount) moneyAmount->SetText("FREE");
  } else {
    enabled = false;
  }
  if (buybutton) buybutton->interactable = enabled;
  Show(lockImage, false);
}

void CharacterShovel::Lock() {
  offerOpen_ = false;
  if (buybutton) buybutton->interactable = false;
  Show(lockImage, true);
  OpenRightImageAndPriceForLevelAndReturnPrice(StoredLevel());
}

void CharacterShovel::Buy() {
  // Bought down in the mine, the new shovel replaces the old one in the character's hands at once.
  GameObject* old = ShovelModel();
  bool inHands = old != nullptr && old->activeSelf();
  // The old model is hidden before the level changes, because ShovelModel picks by level and would
  // no longer find it afterwards.
  if (inHands) old->SetActive(false);
  level = StoredLevel() + 1;
  if (inHands) OpenShovel();
  // Stored before the next offer is made, since UnLock and Lock read the level from the save and
  // not from the field.
  runtime().prefs().SetInt(Key::ShovelLevel, level);
  CheckCurrentSoilForNewShovel();
  // Charged before UnLock below, which overwrites shovelPrice with the price of the following
  // shovel.
  if (MoneyManager* money = MoneyManager::Instance()) money->IncreaseMoneyAndWrite(-static_cast<float>(shovelPrice));
  Show(pointer, false);
  StartCoroutine(OpenBoughtImage());
  Vibrations::Medium();
  if (level < static_cast<int>(shovels.size())) {
    UnLock();
  } else {
    Lock();
  }
}

void CharacterShovel::CheckCurrentSoilForNewShovel() {
  PrefStore& prefs = runtime().prefs();
  // This guard keeps Depth right: MakeCurrentSoilActiveForMining adds one to it, so it may run
  // only for a set that was held back, not for every purchase.
  if (prefs.GetInt(Key::CharacterCanDigCurrentSoil) != 0) return;
  GameComponents* registry = GameComponents::Instance();
  if (registry != nullptr && registry->mineManager) registry->mineManager->MakeCurrentSoilActiveForMining();
  shovelCantMine = false;
  prefs.SetInt(Key::CharacterCanDigCurrentSoil, 1);
}

Routine CharacterShovel::OpenBoughtImage() {
  Ref<GameObject> shown;
  for (size_t i = 0; i < afterBuyUIShovels.size(); ++i) Show(afterBuyUIShovels[i], false);
  if (!afterBuyUIShovels.empty()) {
    // Pictures start at level 2, so level 2 shows index 0 and level 3 index 1; levels past the
    // list keep its last picture.
    size_t i = static_cast<size_t>(std::clamp(level - 2, 0, static_cast<int>(afterBuyUIShovels.size()) - 1));
    shown = afterBuyUIShovels[i];
    Show(shown, true);
  }
  Show(afterBuyUI, true);
  co_await WaitForSeconds{kBannerShown};
  // The banner's two images, its text and the shovel picture fade out together, then come back for next time.
  std::array<Ref<ColorTarget>, 4> faded;
  // The parts are found by their place in the hierarchy: child 0, child 1, and the first child of
  // child 1. Reordering the banner's children changes what fades; a part that is not there stays
  // an empty Ref and is skipped.
  if (afterBuyUI) {
    Transform& banner = afterBuyUI->transform();
    Transform* first = banner.childCount() > 0 ? banner.GetChild(0) : nullptr;
    Transform* second = banner.childCount() > 1 ? banner.GetChild(1) : nullptr;
    Transform* label = second != nullptr && second->childCount() > 0 ? second->GetChild(0) : nullptr;
    if (first != nullptr) faded[0] = first->gameObject().GetComponent<Image>();
    if (second != nullptr) faded[1] = second->gameObject().GetComponent<Image>();
    if (label != nullptr) faded[2] = label->gameObject().GetComponent<Text>();
  }
  if (shown) faded[3] = shown->GetComponent<Image>();
  Tweens& tweens = runtime().tweens();
  for (const Ref<ColorTarget>& target : faded) {
    if (target) tweens.Fade(*target, 0.0f, kBannerFade);
  }
  co_await WaitForSeconds{kBannerGone};
  for (const Ref<ColorTarget>& target : faded) {
    if (target) tweens.Fade(*target, 1.0f, kBannerRestore);
  }
  Show(afterBuyUI, false);
}

GameObject* CharacterShovel::ShovelModel() const {
  if (shovels.empty()) return nullptr;
  // Level 1 is index 0. The clamp lets a saved level above the number of models show the last one.
  size_t i = static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(shovels.size()) - 1));
  return shovels[i].get();
}

void CharacterShovel::OpenShovel() {
  if (GameObject* model = ShovelModel()) model->SetActive(true);
}

void CharacterShovel::CloseShovel() {
  if (GameObject* model = ShovelModel()) model->SetActive(false);
}

void CharacterShovel::OpenPointerToShovelCanvas() {
  Show(pointer, true);
  // The pointer is shown even when there is no place to aim it at; only the aiming is skipped.
  if (!pointer || !tutorialPoint) return;
  if (auto* aim = pointer->GetComponent<TutorialPointer>()) aim->SetItemTransformForTutorials(*tutorialPoint);
}

}  // namespace gemshaft
