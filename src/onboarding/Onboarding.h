// The guided first-time sequence: an ordered list of steps, each shown in turn with an arrow from the player to
// its point, an optional camera shot, a line of the hint display and the objects it needs switched on. Gameplay
// reports a step done through the step's point; progress is saved step by step, and once every step is done the
// sequence records it and removes itself for good.
#pragma once

#include <string>
#include <vector>

#include "frame/OnboardingPoint.h"
#include "onboarding/Onboardings.h"
#include "platform/core/Runtime.h"
#include "platform/level/Fields.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class IdleCharacterCollision;
class IdleCharacterStack;
class JoystickControl;
class Moneys;

class Onboarding final : public Component {
 public:
  // Level data.
  std::vector<Onboardings> onboardings;       // in the order they are played
  float transitionTimeBetweenSteps = 1.5f;    // from a step's turn to its display
  float transitionTimeBetweenCameras = 1.5f;  // how long a step's camera shot shows
  Ref<GameObject> stairPosition;     // the arrow shows the stairs when the step and the player are on different floors
  Ref<Image> onboardingHelperImage;  // the hint display, hidden whenever a step is done
  Ref<Text> onboardingHelperText;
  Ref<GameObject> helperBackground;
  std::vector<Ref<Moneys>> moneyPiles;  // where the arrow may send a player short of a step's price
  // The arrow body's width while it runs over the player's head in the mine, where the camera is far closer than
  // over the floor: at the floor's width it would cover the shaft. 0 keeps the width it is laid out with.
  float mineArrowWidth = 0;
  static void Fields(auto& f) {
    FIELD(onboardings);
    FIELD(transitionTimeBetweenSteps, kNonNegative);
    FIELD(transitionTimeBetweenCameras, kNonNegative);
    FIELD(stairPosition);
    FIELD(onboardingHelperImage);
    FIELD(onboardingHelperText);
    FIELD(helperBackground);
    FIELD(moneyPiles);
    FIELD(mineArrowWidth, kNonNegative);
  }
  static void Check(const Onboarding& o, LevelChecks& problems);

  // Found on creation and at start.
  Ref<GameObject> arrow;  // the arrow body, the child "Cube"
  Ref<MeshRenderer> arrowRenderer;
  Ref<IdleCharacterStack> stack;
  Ref<JoystickControl> joystickControl;
  Ref<IdleCharacterCollision> collision;
  float arrowTopY = 0;
  float distanceOfPlyaerAndArrowY = 0;

  // Run-time state. The arrow points at `currentTarget` only while `hasTarget` is set, so a point at the world's
  // origin is a target like any other.
  Vector3 currentTarget{0.0f};
  bool hasTarget = false;
  bool isInTransitioProcess = false;  // from a step's completion until the next step is shown
  bool isWaitForMoney = false;
  bool isWaitForItem = false;
  bool isWaitForAnObjectOpened = false;
  int currentOnboardingNumber = 0;  // steps done
  static void StateFields(auto& f) {
    FIELD(currentTarget);
    FIELD(hasTarget);
    FIELD(isInTransitioProcess);
    FIELD(isWaitForMoney);
    FIELD(isWaitForItem);
    FIELD(isWaitForAnObjectOpened);
    FIELD(currentOnboardingNumber);
  }

  // A point has reported completion (its key is written): completes its step when that step is current or
  // earlier steps allow it. A report that arrives while the sequence moves between steps is kept and applied as
  // soon as the next step is shown.
  void SetOnboardingShowed(GameObject& point);
  // Half a second from now, reports `point` done if the player then carries anything on the back.
  void SetNext(OnboardingPoint& point);
  // The first step not yet done: waits for its condition, completes it or shows it.
  void SetOnboardingStep();
  // The index of the first step not done, or -1 when every step is done.
  int CurrentStep() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  // Step dispatch; true when it started the step's display.
  bool Dispatch();
  Routine TransitionToNextStep(int step);
  Routine CameraShot(Ref<GameObject> camera);
  Routine ReportIfCarrying(Ref<OnboardingPoint> point);
  void Complete(int step);
  void EndTransition();
  void ShowHint(const Onboardings& step);
  // What the step's hint says for what the player carries now.
  const std::string& HintOf(const Onboardings& step) const;
  bool SendsBackToDig(const Onboardings& step) const;
  // The step waits for money and says where it lies.
  bool SendsForMoney(const Onboardings& step) const;
  bool ShortOfMoney(const Onboardings& step) const;
  // The nearest pile of `moneyPiles` on show that holds notes, or null.
  const Moneys* NearestMoney() const;
  void HideHint();
  void SetArrow();
  void SetLineArrow(Vector3 target, bool tutorialInsideMine);
  void ShowArrow(bool shown);
  int StepOf(const GameObject& point) const;
  bool AllDone() const;
  float Balance() const;

  float arrowWidth_ = 0;                   // the arrow body's width as laid out, over the floor
  std::vector<int> reportedInTransition_;  // steps whose points reported while the sequence was between steps
  std::vector<std::string> showedKeys_;    // each step's "done" key in the save, built once when the level loads
};

}  // namespace gemshaft
