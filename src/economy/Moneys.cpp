/*
 * Fills a pile of laid-out notes as payments come in and empties it into the money balance.
 * SetMoney starts Drop, which takes one place per note; GetMoney starts Collect, which clears the
 * pile and asks MoneyManager for one coin flight per note. The two coroutines meet through
 * openMoneyCount and isOnGetProcess: while a collection runs, payments skip the pile and are
 * credited at once. A floating text sums the collected amounts until its fade ends and resets the
 * sum.
 */
#include "economy/Moneys.h"

#include <algorithm>
#include <string>

#include "economy/MoneyManager.h"
#include "frame/Vibrations.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"

namespace gemshaft {

namespace {

// The collect zone keeps its height and depth; its width follows the filled places, three at a time, along the
// pile's local x axis.
constexpr float kZoneCentreY = -0.2495712f;
constexpr float kZoneCentreZ = 0.01608309f;
constexpr float kZoneSizeY = 0.5008576f;
constexpr float kZoneSizeZ = 1.267736f;

constexpr float kNoteInterval = 0.15f;  // between two dropped notes, divided by the payment's speed
constexpr float kDropHeight = 3;        // a note appears this far above its payer
const Vector3 kNoteStartScale(120, 18, 60);
const Vector3 kNoteScale(180.4588f, 44.25546f, 101.1079f);
constexpr float kCollectInterval = 0.05f;
constexpr float kCollectCooldown = 1;  // the pile stays "being collected" this long after its last note

std::string Floating(float value) {
  return "+" + text::General(value) + "$";
}

}  // namespace

void Moneys::TakeRoom() {
  // Most piles wake first when the thing they stand by is bought, in the frame of the payment.
  moneys.reserve(moneysInScene.size());
  positions.reserve(moneysInScene.size());
}

// Both lists run parallel to moneysInScene, so an empty slot still gets an entry and a place
// number means the same note in all three. The recorded local positions are where Drop lands the
// notes and where FadeOut returns them.
void Moneys::Awake() {
  moneys.clear();
  positions.clear();
  for (const Ref<GameObject>& note : moneysInScene) {
    Money money{note, nullptr};
    if (note) {
      money.renderer = note->GetComponent<MeshRenderer>();
      if (!money.renderer) money.renderer = note->GetComponentInChildren<MeshRenderer>(true);
    }
    moneys.push_back(money);
    positions.push_back(note ? note->transform().localPosition() : Vector3(0.0f));
  }
  if (Transform* trigger = transform().Find("Trigger"))
    collectTrigger = trigger->gameObject().GetComponent<BoxCollider>();
  openMoneyCount = std::clamp(startingMoneyCount, 0, capacity());
  for (int i = 0; i < capacity(); ++i)
    if (moneys[static_cast<size_t>(i)].note) moneys[static_cast<size_t>(i)].note->SetActive(i < openMoneyCount);
  ArrangeCollider(openMoneyCount);
}

// The zone's left edge stays near x = -0.61 while its right edge moves out with the count: 5 notes
// give the second width, 10 or more the full one. An empty pile parks a zero-sized box far above.
void Moneys::ArrangeCollider(int count) {
  BoxCollider* box = collectTrigger.get();
  if (box == nullptr) return;
  if (count <= 0) {
    box->SetCenter(Vector3(-10, 100, 0));
    box->SetSize(Vector3(0.0f));
    return;
  }
  float centreX = -0.03862121f, sizeX = 1.14227f;
  if (count <= 3) {
    centreX = -0.4522446f, sizeX = 0.3150226f;
  } else if (count <= 6) {
    centreX = -0.3122097f, sizeX = 0.5950927f;
  } else if (count <= 9) {
    centreX = -0.1612067f, sizeX = 0.8970985f;
  }
  box->SetCenter(Vector3(centreX, kZoneCentreY, kZoneCentreZ));
  box->SetSize(Vector3(sizeX, kZoneSizeY, kZoneSizeZ));
}

void Moneys::CreditAtOnce(int notes, bool shown) {
  MoneyManager* manager = MoneyManager::Instance();
  if (manager == nullptr || notes <= 0) return;
  float amount = manager->moneyObjectValue * static_cast<float>(notes);
  manager->IncreaseMoneyAndWrite(amount);
  if (!shown) return;
  uiMoneyValue += amount;
  if (uiMoneyValueText) uiMoneyValueText->SetText(Floating(uiMoneyValue));
}

void Moneys::SetMoney(int moneyCount, Transform& aiSpendMoney, int speed) {
  if (isOnGetProcess) {
    CreditAtOnce(moneyCount);
    return;
  }
  ArrangeCollider(moneyCount);
  // A speed below 1 is raised to 1, since Drop divides its interval by it; speed 3 drops a note
  // every 0.05 s.
  StartCoroutine(
      Drop(moneyCount, Ref<GameObject>(aiSpendMoney.gameObject()), aiSpendMoney.position(), std::max(speed, 1)));
}

// The payer may be gone before its last note drops (a customer walks off and vanishes): the notes then keep
// coming from where it was last seen, so every note of the payment still lands.
Routine Moneys::Drop(int moneyCount, Ref<GameObject> payer, Vector3 from, int speed) {
  openMoneyCount = std::max(openMoneyCount, 0);
  Tweens& tweens = runtime().tweens();
  for (int i = 0; i < moneyCount; ++i) {
    // A full pile has no place for the note, but the payer has paid: it goes straight to the balance.
    if (openMoneyCount >= capacity()) {
      CreditAtOnce(1, false);
      continue;
    }
    if (isOnGetProcess) {
      // A collection began between two notes. Note i and those after it have not been dropped: a
      // payment of 10 stopped at i = 4 credits 6 here.
      CreditAtOnce(moneyCount - i);
      for (int place = openMoneyCount - 1; place >= 0; --place) StartCoroutine(FadeOut(place));
      openMoneyCount = 0;
      co_return;
    }
    // Taken before the wait below, so two payments dropping at the same time never share a place.
    const int place = openMoneyCount++;
    if (payer) from = payer->transform().position();
    if (GameObject* note = moneys[static_cast<size_t>(place)].note.get()) {
      Transform& t = note->transform();
      t.SetPosition(from + Vector3(0, kDropHeight, 0));
      t.SetLocalScale(kNoteStartScale);
      note->SetActive(true);
      tweens.Scale(t, kNoteScale, 0.2f);
      tweens.ShakeRotation(t, 0.7f, Vector3(50), 10, 50, true);
      tweens.LocalJump(t, positions[static_cast<size_t>(place)], 5, 1, 0.7f);
    }
    co_await WaitForSeconds{kNoteInterval / static_cast<float>(speed)};
  }
  ArrangeCollider(openMoneyCount);
}

void Moneys::GetMoney() {
  if (openMoneyCount <= 0) return;
  Vibrations::Soft();
  StartCoroutine(Collect());
}

Routine Moneys::Collect() {
  isOnGetProcess = true;
  const int n = openMoneyCount;
  // Emptied before the first wait, so a Drop still running finds no open notes left to count
  // twice; n keeps the number to pay out.
  openMoneyCount = 0;
  MoneyManager* manager = MoneyManager::Instance();
  const float coin = manager != nullptr ? manager->moneyObjectValue : 0.0f;
  // The text shows the full sum at once, while the balance follows coin by coin as the flights
  // land.
  uiMoneyValue += coin * static_cast<float>(n);
  if (uiMoneyValueText) uiMoneyValueText->SetText(Floating(uiMoneyValue));
  StartCoroutine(TextPopIn());
  StartCoroutine(TextFadeOut(static_cast<float>(n) * kCollectInterval));
  ArrangeCollider(0);
  if (collectTrigger) collectTrigger->SetEnabled(false);
  for (int place = n - 1; place >= 0; --place) {
    StartCoroutine(FadeOut(place));
    GameObject* note = moneys[static_cast<size_t>(place)].note.get();
    if (MoneyManager* m = MoneyManager::Instance(); m != nullptr && note != nullptr)
      m->CreateMoney(1, true, note->transform().position(), false, false, 0);
    co_await WaitForSeconds{kCollectInterval};
  }
  if (collectTrigger) collectTrigger->SetEnabled(true);
  // The last FadeOut needs 0.68 s, so this wait outlasts it: the notes are hidden and back in
  // their places before a payment may use them again.
  co_await WaitForSeconds{kCollectCooldown};
  isOnGetProcess = false;
}

Routine Moneys::FadeOut(int place) {
  const Money money = moneys[static_cast<size_t>(place)];
  if (!money.note) co_return;
  Transform* mark = money.note->transform().childCount() > 0 ? money.note->transform().GetChild(0) : nullptr;
  if (mark != nullptr) mark->gameObject().SetActive(false);
  if (money.renderer) runtime().tweens().Fade(*money.renderer, 0, 0.5f);
  // Longer than the 0.5 s fade, so the tween is over before the alpha is set back to 1 for the
  // next use.
  co_await WaitForSeconds{0.68f};
  if (!money.note) co_return;
  money.note->SetActive(false);
  if (money.renderer) {
    Color c = money.renderer->GetColor();
    c.a = 1;
    money.renderer->SetColor(c);
  }
  money.note->transform().SetLocalPosition(positions[static_cast<size_t>(place)]);
  if (mark != nullptr) mark->gameObject().SetActive(true);
}

Routine Moneys::TextPopIn() {
  Text* text = uiMoneyValueText.get();
  if (text == nullptr) co_return;
  text->transform().SetLocalScale(Vector3(0.8f));
  co_await WaitForSeconds{0.5f};
  // The text may have been destroyed during the wait; the Ref can tell, the raw pointer cannot.
  if (!uiMoneyValueText) co_return;
  text->gameObject().SetActive(true);
  runtime().tweens().Scale(text->transform(), 1.1679f, 0.5f);
}

Routine Moneys::TextFadeOut(float time) {
  co_await WaitForSeconds{1};
  // A collection of 60 notes passes 3 s here; 40 notes or fewer get the 2 s minimum.
  time = std::max(time, 2.0f);
  Text* text = uiMoneyValueText.get();
  if (text == nullptr) co_return;
  const Color remembered = text->color;
  for (int i = 0; i < 10; ++i) {
    if (!uiMoneyValueText) co_return;
    // Halfway, at alpha 0.5, the text starts moving to height 3. The move lasts the whole `time`,
    // so it ends after the fade, and its callback then puts the text back.
    if (i == 5) {
      Ref<Text> moving = text;
      runtime()
          .tweens()
          .LocalMove(text->transform(),
                     Vector3(text->transform().localPosition().x, 3, text->transform().localPosition().z), time)
          .OnComplete([moving] {
            if (moving) moving->transform().SetLocalPosition(Vector3(0, 0, -3.22f));
          });
    }
    Color c = remembered;
    c.a = 1 - 0.1f * static_cast<float>(i);
    text->color = c;
    co_await WaitForSeconds{time / 10};
  }
  if (!uiMoneyValueText) co_return;
  text->gameObject().SetActive(false);
  // The next collection starts its sum from zero; amounts added before this point joined the
  // running one.
  uiMoneyValue = 0;
  text->SetText(text::General(0));
  Color c = remembered;
  c.a = 1;
  text->color = c;
  text->transform().SetLocalScale(Vector3(0.8f));
}

}  // namespace gemshaft
