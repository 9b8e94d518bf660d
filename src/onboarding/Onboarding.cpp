#include "onboarding/Onboarding.h"

#include "economy/MoneyManager.h"
#include "economy/Moneys.h"
#include "expansion/BuyNewThing.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "player/IdleCharacterCollision.h"
#include "player/IdleCharacterStack.h"
#include "player/JoystickControl.h"
#include "production/MeltedJewelleryMachine.h"

namespace gemshaft {

namespace {
constexpr float kNextCheckDelay = 0.5f;  // SetNext looks at the back this long after it is asked
constexpr float kArrowLow = 0.5f;        // the arrow body's height over the floor the player walks on
constexpr float kArrowHigh = 2.2f;       // over the player's head, seen from the mine camera above
constexpr float kTexturePerLength = 3;   // world units of arrow per repeat of its chevrons
constexpr std::string_view kMeltedWaitPoint = "WaitForMeltedDiamond2";

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& o : objects) {
    if (o) o->SetActive(active);
  }
}

void EnableAll(const std::vector<Ref<Collider>>& volumes, bool enabled) {
  for (const Ref<Collider>& v : volumes) {
    if (v) v->SetEnabled(enabled);
  }
}

std::string_view NameOf(const Ref<GameObject>& object) {
  return object ? std::string_view(object->name()) : std::string_view();
}
}  // namespace

void Onboarding::Check(const Onboarding& o, LevelChecks& problems) {
  if (o.onboardings.empty()) problems.push_back({"onboardings", "must list at least one step"});
}

void Onboarding::Awake() {
  if (Transform* body = transform().Find("Cube")) {
    arrow = body->gameObject();
    arrowRenderer = body->gameObject().GetComponent<MeshRenderer>();
    arrowWidth_ = body->localScale().x;
  }
  PrefStore& prefs = runtime().prefs();
  // A finished sequence stays finished, whatever a step's own flag says: the flag is written only once every
  // step is done.
  const bool finished = prefs.GetInt(Key::AllTutorialsDone) != 0;

  // A launch resumes at the first step not done, and plays again the earlier steps it names: their actions
  // happened in a run that ended before the step after them was done.
  showedKeys_.clear();
  for (const Onboardings& step : onboardings) showedKeys_.push_back(Key::IsShowed(NameOf(step.transform)));
  int resume = -1;
  for (size_t i = 0; !finished && i < onboardings.size(); ++i) {
    if (prefs.GetInt(showedKeys_[i]) == 0) {
      resume = static_cast<int>(i);
      break;
    }
  }
  if (resume >= 0) {
    Onboardings& step = onboardings[static_cast<size_t>(resume)];
    for (const Ref<GameObject>& replayed : step.resetIfLastPointOnBegin) {
      if (!replayed) continue;
      prefs.SetInt(Key::IsShowed(replayed->name()), 0);
      prefs.SetInt(Key::TutorialFinished(replayed->name()), 0);
    }
    prefs.SetInt(Key::IsShowed(NameOf(step.transform)), 0);
    prefs.SetInt(Key::TutorialFinished(NameOf(step.transform)), 0);
  }

  // Every step before the first one not done is done, and its point goes; the later ones wait their turn even if
  // their own flags were written.
  for (Onboardings& step : onboardings) {
    if (!finished && prefs.GetInt(Key::IsShowed(NameOf(step.transform))) == 0) break;
    step.isShowed = true;
    currentOnboardingNumber += 1;
    if (step.transform) runtime().Destroy(*step.transform);
  }

  for (Onboardings& step : onboardings) {
    if (step.transform) {
      if (auto* point = step.transform->GetComponent<OnboardingPoint>()) point->isShowed = step.isShowed;
    }
    ShowAll(step.openGameObjects, step.isShowed);
    ShowAll(step.openGameObjectsAfter, step.isShowed);
    EnableAll(step.openColliders, step.isShowed);
    EnableAll(step.openCollidersAfter, step.isShowed);
    if (step.isShowed && step.camera) runtime().Destroy(*step.camera);
  }
  ShowArrow(false);
}

void Onboarding::Start() {
  GameComponents* registry = GameComponents::Instance();
  GameObject* player = registry != nullptr ? registry->player.get() : nullptr;
  if (player != nullptr) {
    stack = player->GetComponent<IdleCharacterStack>();
    joystickControl = player->GetComponent<JoystickControl>();
    collision = player->GetComponent<IdleCharacterCollision>();
  }
  const bool firstPending = !onboardings.empty() && !onboardings.front().isShowed;
  // The very first step is shown from the start even when it waits for something: it is how a new player learns
  // where to begin.
  if (!Dispatch() && firstPending) StartCoroutine(TransitionToNextStep(0));
  arrowTopY = transform().position().y;
  distanceOfPlyaerAndArrowY = player != nullptr ? player->transform().position().y - arrowTopY : 0.0f;
}

int Onboarding::CurrentStep() const {
  for (size_t i = 0; i < onboardings.size(); ++i) {
    if (!onboardings[i].isShowed) return static_cast<int>(i);
  }
  return -1;
}

bool Onboarding::AllDone() const {
  return CurrentStep() < 0;
}

int Onboarding::StepOf(const GameObject& point) const {
  for (size_t i = 0; i < onboardings.size(); ++i) {
    if (onboardings[i].transform.get() == &point) return static_cast<int>(i);
  }
  return -1;
}

float Onboarding::Balance() const {
  MoneyManager* money = MoneyManager::Instance();
  return money != nullptr ? money->money : 0.0f;
}

void Onboarding::SetOnboardingStep() {
  Dispatch();
}

bool Onboarding::Dispatch() {
  const int current = CurrentStep();
  if (current < 0) return false;
  Onboardings& step = onboardings[static_cast<size_t>(current)];
  bool shown = false;
  auto waitThenShow = [&](bool ready, bool& flag) {
    flag = !ready;
    if (ready) StartCoroutine(TransitionToNextStep(current));
    shown = ready;
  };
  // A step that is done by carrying enough has nothing to show: its turn ends the move between steps at once.
  auto waitThenReport = [&](bool ready) {
    isWaitForItem = !ready;
    if (!ready) return;
    auto* point = step.transform ? step.transform->GetComponent<OnboardingPoint>() : nullptr;
    if (point == nullptr) return;
    isInTransitioProcess = false;
    if (point->Done()) {
      SetOnboardingShowed(*step.transform);
    } else {
      point->NextTutorial();
    }
  };
  if (step.needMoney || step.buyScript) {
    const bool ready = !ShortOfMoney(step);
    // The line that sent the player for money has done its work once the money is there.
    if (ready && isWaitForMoney && !step.moneyHelperText.empty()) HideHint();
    waitThenShow(ready, isWaitForMoney);
  } else if (step.needMine) {
    waitThenReport(stack && stack->backCount() >= step.mineCountNeed);
  } else if (step.needDiamond) {
    waitThenReport(stack && stack->handCount() >= step.diamondCountNeed);
  } else if (step.needMeltedDiamond) {
    waitThenReport(collision && collision->meltedDiamondCount >= step.meltedDiamondNeedCountNeed);
  } else if (step.needObjectOpened) {
    waitThenShow(step.needObjectOpened->activeInHierarchy(), isWaitForAnObjectOpened);
  } else {
    StartCoroutine(TransitionToNextStep(current));
    shown = true;
  }
  return shown;
}

Routine Onboarding::TransitionToNextStep(int index) {
  co_await WaitForSeconds{transitionTimeBetweenSteps};
  Onboardings& step = onboardings[static_cast<size_t>(index)];
  // Done meanwhile (reported out of turn): the step after it is already on its way.
  if (step.isShowed) co_return;
  if (step.transform) {
    currentTarget = step.transform->transform().position();
    hasTarget = true;
  }
  if (step.camera) {
    step.camera->SetActive(true);
    StartCoroutine(CameraShot(step.camera));
  }
  ShowAll(step.openGameObjects, true);
  EnableAll(step.openColliders, true);
  ShowHint(step);
  isInTransitioProcess = false;
  if (NameOf(step.transform) == kMeltedWaitPoint) {
    if (GameComponents* registry = GameComponents::Instance(); registry && registry->meltedDiamondMachine)
      registry->meltedDiamondMachine->CheckIfThereIsProcessedWhenWorkerAreaOpened();
  }
  // A report that came while the sequence was moving here was kept by the point itself: it counts now.
  if (!step.isShowed && step.transform) {
    if (auto* point = step.transform->GetComponent<OnboardingPoint>(); point != nullptr && point->Done())
      SetOnboardingShowed(*step.transform);
  }
}

Routine Onboarding::CameraShot(Ref<GameObject> camera) {
  co_await WaitForSeconds{transitionTimeBetweenCameras};
  if (camera) camera->SetActive(false);
  co_await WaitForSeconds{2 * transitionTimeBetweenCameras};
  if (camera) runtime().Destroy(*camera);
}

void Onboarding::SetOnboardingShowed(GameObject& point) {
  HideHint();
  if (runtime().prefs().GetInt(Key::AllTutorialsDone) == 1) {
    hasTarget = false;
    return;
  }
  // Between steps the report waits: the point is marked done, and the step counts when its turn is shown.
  if (isInTransitioProcess) return;
  const int index = StepOf(point);
  if (index < 0 || onboardings[static_cast<size_t>(index)].isShowed) return;
  Complete(index);
}

void Onboarding::Complete(int index) {
  Onboardings& step = onboardings[static_cast<size_t>(index)];
  PrefStore& prefs = runtime().prefs();
  isInTransitioProcess = true;
  step.isShowed = true;
  // The sequence ends with its last step done, not with the last step of the list reported early.
  if (AllDone()) {
    prefs.SetInt(Key::AllTutorialsDone, 1);
    HideHint();
    runtime().Destroy(gameObject());
  }
  ShowAll(step.openGameObjectsAfter, true);
  ShowAll(step.closeGameObjectsAfter, false);
  EnableAll(step.openColliders, true);
  EnableAll(step.openCollidersAfter, true);
  prefs.SetInt(showedKeys_[static_cast<size_t>(index)], 1);
  if (step.transform) runtime().Destroy(*step.transform);
  hasTarget = false;
  SetOnboardingStep();
  currentOnboardingNumber += 1;
}

void Onboarding::SetNext(OnboardingPoint& point) {
  StartCoroutine(ReportIfCarrying(Ref<OnboardingPoint>(point)));
}

Routine Onboarding::ReportIfCarrying(Ref<OnboardingPoint> point) {
  co_await WaitForSeconds{kNextCheckDelay};
  if (point && stack && stack->backCount() >= 1) point->NextTutorial();
}

bool Onboarding::SendsBackToDig(const Onboardings& step) const {
  return !step.emptyBackHelperText.empty() && stack && stack->backCount() == 0;
}

bool Onboarding::ShortOfMoney(const Onboardings& step) const {
  const float balance = Balance();
  return (step.needMoney && balance < static_cast<float>(step.moneyNeed)) ||
         (step.buyScript && balance < step.buyScript->Cost() - step.buyScript->OpenedPart());
}

bool Onboarding::SendsForMoney(const Onboardings& step) const {
  return !step.moneyHelperText.empty() && ShortOfMoney(step);
}

const Moneys* Onboarding::NearestMoney() const {
  GameComponents* registry = GameComponents::Instance();
  GameObject* player = registry != nullptr ? registry->player.get() : nullptr;
  if (player == nullptr) return nullptr;
  const Vector3 at = player->transform().position();
  const Moneys* nearest = nullptr;
  float best = 0;
  for (const Ref<Moneys>& pile : moneyPiles) {
    if (!pile || pile->openMoneyCount <= 0 || !pile->gameObject().activeInHierarchy()) continue;
    const float d = glm::distance(pile->transform().position(), at);
    if (nearest == nullptr || d < best) {
      nearest = pile.get();
      best = d;
    }
  }
  return nearest;
}

const std::string& Onboarding::HintOf(const Onboardings& step) const {
  if (SendsForMoney(step)) return step.moneyHelperText;
  return SendsBackToDig(step) ? step.emptyBackHelperText : step.helperText;
}

void Onboarding::ShowHint(const Onboardings& step) {
  if (HintOf(step).empty() || !onboardingHelperText) return;
  onboardingHelperText->SetText(HintOf(step));
  if (Transform* box = onboardingHelperText->transform().parent()) box->gameObject().SetActive(true);
  if (onboardingHelperImage) onboardingHelperImage->gameObject().SetActive(true);
  if (helperBackground) helperBackground->SetActive(true);
}

void Onboarding::HideHint() {
  if (onboardingHelperImage) onboardingHelperImage->gameObject().SetActive(false);
  if (onboardingHelperText) {
    if (Transform* box = onboardingHelperText->transform().parent()) box->gameObject().SetActive(false);
  }
  if (helperBackground) helperBackground->SetActive(false);
}

void Onboarding::LateUpdate() {
  if (isWaitForMoney || isWaitForItem || isWaitForAnObjectOpened) SetOnboardingStep();
  // The hint on display follows what the player carries (the back emptied at the truck, filled again below), and
  // a step waiting for money says where the money lies.
  const int current = CurrentStep();
  if (current >= 0 && onboardingHelperText) {
    const Onboardings& step = onboardings[static_cast<size_t>(current)];
    if (isWaitForMoney && SendsForMoney(step) && !onboardingHelperText->gameObject().activeInHierarchy()) {
      ShowHint(step);
    } else if ((!isInTransitioProcess || isWaitForMoney) && onboardingHelperText->gameObject().activeInHierarchy()) {
      const std::string& hint = HintOf(step);
      if (onboardingHelperText->text() != hint) onboardingHelperText->SetText(hint);
    }
  }
  SetArrow();
}

void Onboarding::ShowArrow(bool shown) {
  if (arrow) arrow->SetActive(shown);
}

void Onboarding::SetArrow() {
  const int current = CurrentStep();
  if (current < 0) {
    ShowArrow(false);
    return;
  }
  const Onboardings& step = onboardings[static_cast<size_t>(current)];
  if (hasTarget && step.dontNeedArrow) return;
  // Short of its price a step shows no way to its point, but the way to money lying on a pile where it says so.
  if (ShortOfMoney(step)) {
    const Moneys* pile = SendsForMoney(step) ? NearestMoney() : nullptr;
    if (pile != nullptr) {
      SetLineArrow(pile->transform().position(), false);
    } else {
      ShowArrow(false);
    }
    return;
  }
  if (!hasTarget) {
    ShowArrow(false);
    return;
  }
  SetLineArrow(currentTarget, step.insideMine || SendsBackToDig(step));
}

void Onboarding::SetLineArrow(Vector3 target, bool tutorialInsideMine) {
  GameComponents* registry = GameComponents::Instance();
  GameObject* player = registry != nullptr ? registry->player.get() : nullptr;
  if (player == nullptr || !joystickControl || !arrow) {
    ShowArrow(false);
    return;
  }
  const Vector3 at = player->transform().position();
  // The arrow starts at the player: it follows the player at the height it was laid out at, without taking on
  // the player model's scale.
  transform().SetPosition(Vector3(at.x, at.y - distanceOfPlyaerAndArrowY, at.z));
  const Vector3 stairs = stairPosition ? stairPosition->transform().position() : target;
  const float ownY = transform().position().y;
  auto layBody = [&](float y, float width) {
    Transform& body = arrow->transform();
    Vector3 local = body.localPosition();
    body.SetLocalPosition(Vector3(local.x, y, local.z));
    Vector3 size = body.localScale();
    body.SetLocalScale(Vector3(width, size.y, size.z));
  };
  using Ground = JoystickControl::GroundStates;
  const Ground ground = joystickControl->groundStates;
  Vector3 aim;
  if (tutorialInsideMine) {
    layBody(kArrowLow, arrowWidth_);
    if (ground != Ground::Top) {
      ShowArrow(false);
      return;
    }
    aim = Vector3(stairs.x, ownY, stairs.z);
  } else if (ground == Ground::Top) {
    layBody(kArrowLow, arrowWidth_);
    aim = Vector3(target.x, ownY, target.z);
  } else if (ground == Ground::Mine) {
    layBody(kArrowHigh, mineArrowWidth > 0 ? mineArrowWidth : arrowWidth_);
    aim = Vector3(stairs.x, at.y - distanceOfPlyaerAndArrowY, stairs.z);
  } else {
    ShowArrow(false);
    return;
  }
  ShowArrow(true);
  transform().LookAt(aim);
  Vector3 scale = transform().localScale();
  scale.z = 2 * glm::distance(aim, at);
  transform().SetLocalScale(scale);
  if (arrowRenderer) {
    Material& material = arrowRenderer->GetMaterial();
    material.textureOffset = Vector2(0, material.textureOffset.y + runtime().time().deltaTime);
    material.textureTiling = Vector2(1, scale.z / kTexturePerLength);
  }
}

}  // namespace gemshaft
