/*
 * Runs the rows of an upgrade panel on top of the saved preferences, which hold the level and
 * price of each row and the balance they are compared with. InitObjects fills in missing values
 * and writes the texts, SetUpgradesSystem sets the look of the rows from the balance, and Purchase
 * changes the saved values and then calls SetUpgradesSystem again. Rows are numbered from 1 in the
 * save keys and in the methods' arguments, but from 0 in the vector.
 */
#include "expansion/UpgradeSystemBaseManager.h"

#include <charconv>

#include "economy/MoneyManager.h"
#include "frame/CanvasManager.h"
#include "frame/Key.h"
#include "platform/prefs/PrefStore.h"
#include "platform/text/Format.h"

namespace gemshaft {

namespace {
const Color kPressedTint{0.76f, 0.76f, 0.76f, 1.0f};
const Color kBright{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDimmed{1.0f, 1.0f, 1.0f, 0.6f};

// Falls back to "F0", whole amounts, when there is no money manager.
std::string MoneyFormat() {
  MoneyManager* money = MoneyManager::Instance();
  return money != nullptr ? money->moneyFormat : std::string("F0");
}

// "F0", "F2", ...: the price as the money manager's format prints it.
std::string FormatPrice(float price) {
  std::string format = MoneyFormat();
  int decimals = 0;
  // The digits after the letter give the decimals: "F2" prints 150 as "150.00". A format that does
  // not begin with F, or has no number after it, leaves decimals at 0.
  if (format.size() > 1 && (format[0] == 'F' || format[0] == 'f')) {
    std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
  }
  return text::Fixed(price, decimals);
}

std::string LevelText(int level) {
  return "LVL " + std::to_string(level);
}
}  // namespace

std::string UpgradeSystemBaseManager::GetButtonLevelSaveName(int buttonCount) {
  return Key::ButtonLevel(buttonCount);
}

std::string UpgradeSystemBaseManager::GetButtonMoneySaveName(int buttonCount) {
  return Key::ButtonMoney(buttonCount);
}

void UpgradeSystemBaseManager::Start() {
  InitObjects();
  SetUpgradesSystem();
}

// Turns a row number from 1 up into its entry, so row 1 is upgrades[0]. Numbers outside the list
// give null, which is how CanBuy turns them down.
UpgradeSystemBaseManager::Upgrades* UpgradeSystemBaseManager::Row(int buttonCount) {
  if (buttonCount < 1 || buttonCount > static_cast<int>(upgrades.size())) return nullptr;
  return &upgrades[static_cast<size_t>(buttonCount - 1)];
}

float UpgradeSystemBaseManager::StoredBalance() const {
  return runtime().prefs().GetFloat(Key::Money);
}

float UpgradeSystemBaseManager::StoredPrice(int buttonCount) const {
  return runtime().prefs().GetFloat(GetButtonMoneySaveName(buttonCount));
}

int UpgradeSystemBaseManager::StoredLevel(int buttonCount) const {
  return runtime().prefs().GetInt(GetButtonLevelSaveName(buttonCount));
}

void UpgradeSystemBaseManager::InitObjects() {
  PrefStore& prefs = runtime().prefs();
  for (int n = 1; n <= static_cast<int>(upgrades.size()); ++n) {
    Upgrades& row = upgrades[static_cast<size_t>(n - 1)];
    // A stored 0 means the row was never set up. Writing the defaults before the texts are made
    // lets the texts be read back from the same saved values that later purchases use.
    if (StoredLevel(n) == 0) prefs.SetInt(GetButtonLevelSaveName(n), 1);
    if (row.levelText) row.levelText->SetText(LevelText(StoredLevel(n)));
    if (StoredPrice(n) == 0) prefs.SetFloat(GetButtonMoneySaveName(n), static_cast<float>(row.beginMoney));
    if (row.moneyText) row.moneyText->SetText(FormatPrice(StoredPrice(n)));
  }
}

void UpgradeSystemBaseManager::Update() {
  // Comparing with the balance of the last refresh avoids walking the rows in frames where nothing
  // changed. A closed panel is skipped, and catches up in the first update after it opens if the
  // balance has moved.
  if (upgradeCanvas && upgradeCanvas->activeSelf() && StoredBalance() != shownBalance_) SetUpgradesSystem();
}

void UpgradeSystemBaseManager::SetUpgradesSystem() {
  // Read once, so that the rows are judged against the same amount and shownBalance_ matches what
  // they show.
  float balance = StoredBalance();
  shownBalance_ = balance;
  for (int n = 1; n <= static_cast<int>(upgrades.size()); ++n) {
    Upgrades& row = upgrades[static_cast<size_t>(n - 1)];
    bool affordable = balance >= StoredPrice(n);
    if (row.button) {
      row.button->interactable = affordable;
      // A row that cannot be paid for gets the plain white as its pressed colour, so pressing it
      // does not tint it.
      row.button->pressedColor = affordable ? kPressedTint : kBright;
    }
    Color tint = affordable ? kBright : kDimmed;
    if (row.gameObject) {
      if (auto* rowImage = row.gameObject->GetComponent<Image>()) rowImage->color = tint;
    }
    if (row.image) row.image->color = tint;
  }
}

bool UpgradeSystemBaseManager::CanBuy(int buttonCount) {
  Upgrades* row = Row(buttonCount);
  if (row == nullptr) return false;
  // The price as the row shows it, in whole amounts.
  float shown = StoredPrice(buttonCount);
  if (row->moneyText) {
    const std::string& text = row->moneyText->text();
    int whole = 0;
    // Parsing stops at the first character that is not part of a whole number. If the text does
    // not begin with a number, the stored price stays in use.
    if (std::from_chars(text.data(), text.data() + text.size(), whole).ec == std::errc()) shown = whole;
  }
  return StoredBalance() >= shown;
}

bool UpgradeSystemBaseManager::Purchase(int buttonCount, bool free) {
  if (!CanBuy(buttonCount)) return false;
  // Row cannot return null here, because CanBuy has already refused numbers outside the list.
  Upgrades& row = *Row(buttonCount);
  PrefStore& prefs = runtime().prefs();
  int level = StoredLevel(buttonCount) + 1;
  prefs.SetInt(GetButtonLevelSaveName(buttonCount), level);
  // The charge has to come before the new price is stored, since StoredPrice reads the saved
  // value. With a first price of 100 and a step of 50, the first purchase takes 100 and saves 150,
  // the second takes 150 and saves 200.
  SetMoney(free ? 0.0f : StoredPrice(buttonCount));
  float price = StoredPrice(buttonCount) + static_cast<float>(row.increasingMoneyAmountPerLevel);
  prefs.SetFloat(GetButtonMoneySaveName(buttonCount), price);
  if (row.moneyText) row.moneyText->SetText(FormatPrice(price));
  if (row.levelText) row.levelText->SetText(LevelText(level));
  // Called directly because a free purchase raises the price without moving the balance, which
  // Update would not notice.
  SetUpgradesSystem();
  return true;
}

void UpgradeSystemBaseManager::SetMoney(float number) {
  if (MoneyManager* money = MoneyManager::Instance()) money->IncreaseMoneyAndWrite(-number);
}

void UpgradeSystemBaseManager::OnClickCloseButton() {
  CanvasManager* canvases = CanvasManager::Instance();
  if (canvases != nullptr && upgradeCanvas && upgradeCanvas->activeSelf()) canvases->CloseCanvas(*upgradeCanvas);
}

}  // namespace gemshaft
