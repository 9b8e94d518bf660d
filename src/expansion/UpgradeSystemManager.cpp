/*
 * Ties the rows of the upgrade panel to what they do for the player. Start prepares the rows,
 * shows as many as the level asks for and finds the player's upgrade component; InitObjects
 * connects the buttons. A click first has to get through the base class's Purchase, and then the
 * bought count is raised and its effect applied. The oxygen row takes a detour that handles the
 * free guided purchase.
 */
#include "expansion/UpgradeSystemManager.h"

#include "expansion/IdleCharacterUpgrade.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "platform/prefs/PrefStore.h"

namespace gemshaft {

namespace {
// Row numbers start at 1 and have to agree with the order of the rows in the level data and of the
// handlers in InitObjects, since the save keys are built from them too.
constexpr int kSpeedRow = 1;
constexpr int kOxygenRow = 2;
constexpr int kStackRow = 3;
constexpr int kPlainRow = 4;
}  // namespace

void UpgradeSystemManager::Check(const UpgradeSystemManager& panel, LevelChecks& problems) {
  if (panel.upgrades.size() != kRows) {
    problems.push_back({"upgrades", "must list the four rows (speed, oxygen, stack, plain), got " +
                                        std::to_string(panel.upgrades.size())});
  }
}

void UpgradeSystemManager::Start() {
  if (runtime().prefs().GetInt(Key::UpgradeOxygenTutorialFinished) == 0 && handTutorial) handTutorial->SetActive(true);
  // The missing first prices must be stored before the rows are judged, or a price still at 0
  // would count as affordable.
  InitObjects();
  SetUpgradesSystem();
  // A count outside 1 to 4 activates no row. Rows beyond the count are not hidden here; they keep
  // the state the level gave them.
  if (upgradeButtonCount >= 1 && upgradeButtonCount <= kRows) {
    for (int n = 1; n <= upgradeButtonCount && n <= static_cast<int>(upgrades.size()); ++n) {
      if (Ref<GameObject>& row = upgrades[static_cast<size_t>(n - 1)].gameObject) row->SetActive(true);
    }
  }
  if (GameComponents* registry = GameComponents::Instance(); registry != nullptr && registry->player)
    idleCharacterUpgrade = registry->player->GetComponent<IdleCharacterUpgrade>();
}

void UpgradeSystemManager::InitObjects() {
  UpgradeSystemBaseManager::InitObjects();
  using Click = void (UpgradeSystemManager::*)();
  constexpr Click clicks[kRows] = {&UpgradeSystemManager::OnClickUpgrade1, &UpgradeSystemManager::OnClickUpgrade2,
                                   &UpgradeSystemManager::OnClickUpgrade3, &UpgradeSystemManager::OnClickUpgrade4};
  // The listeners hold a Ref and test it, so a click that arrives after the panel is gone does
  // nothing.
  Ref<UpgradeSystemManager> self(this);
  for (size_t i = 0; i < upgrades.size() && i < kRows; ++i) {
    if (!upgrades[i].button) continue;
    upgrades[i].button->onClick.AddListener([self, click = clicks[i]] {
      if (self) (self.get()->*click)();
    });
  }
  if (closeButton)
    closeButton->onClick.AddListener([self] {
      if (self) self->OnClickCloseButton();
    });
}

void UpgradeSystemManager::OnClickUpgrade1() {
  // The count and the effect follow only a purchase that went through, so a refused click changes
  // neither.
  if (!Purchase(kSpeedRow, false) || !idleCharacterUpgrade) return;
  idleCharacterUpgrade->IncreaseSpeedUpgrade();
  idleCharacterUpgrade->CheckCharacterSpeed(false);
}

void UpgradeSystemManager::OnClickUpgrade2() {
  if (!OnClickUpgradeWithOnboarding(kOxygenRow) || !idleCharacterUpgrade) return;
  idleCharacterUpgrade->IncreaseOxygenUpgrade();
  idleCharacterUpgrade->CheckOxygen(false);
}

void UpgradeSystemManager::OnClickUpgrade3() {
  if (!Purchase(kStackRow, false) || !idleCharacterUpgrade) return;
  idleCharacterUpgrade->IncreaseStackCountUpgrade();
  idleCharacterUpgrade->CheckCharacterStack(false);
}

void UpgradeSystemManager::OnClickUpgrade4() {
  Purchase(kPlainRow, false);
}

bool UpgradeSystemManager::OnClickUpgradeWithOnboarding(int buttonCount) {
  if (!CanBuy(buttonCount)) return false;
  // Guided and free are separate: with the point still standing but the row at level 2 or more,
  // the purchase is charged, yet the hint is hidden and the point reported all the same.
  bool guided = static_cast<bool>(oxygenonboardingPoint);
  // One free upgrade only: should the guided step's report not count (its point then stays), a row that has
  // already been bought is charged as usual.
  bool free = guided && StoredLevel(buttonCount) == 1;
  // Stored before Purchase, which adds the row's step to it: with oxygenBeginMoney at 80 and a
  // step of 50, the next upgrade costs 130.
  if (free) runtime().prefs().SetFloat(GetButtonMoneySaveName(buttonCount), oxygenBeginMoney);
  Purchase(buttonCount, free);
  if (guided) {
    if (handTutorial) handTutorial->SetActive(false);
    oxygenonboardingPoint->NextTutorial();
  }
  return true;
}

}  // namespace gemshaft
