/*
 * Runs each hint as a coroutine that shares the `tutorial` reference with CloseTutorial.
 */
#include "onboarding/TutorialManager.h"

namespace gemshaft {

void TutorialManager::OpenTutorial(std::string_view name, float remainingTime, float startingTime) {
  // Copies the name, because the coroutine lives on after this call while the characters behind
  // the view may not.
  StartCoroutine(OpenTutorialByName(std::string(name), remainingTime, startingTime));
}

void TutorialManager::CloseTutorial() {
  if (!tutorial) return;
  tutorial->SetActive(false);
  tutorial = Ref<GameObject>();
}

Routine TutorialManager::OpenTutorialByName(std::string name, float remainingTime, float startingTime) {
  CloseTutorial();
  // The earlier hint is hidden before this wait, not at its end.
  co_await WaitForSeconds{startingTime};
  // Only the manager's own children are hints: a path would reach into them.
  if (name.find('/') == std::string::npos) {
    if (Transform* hint = transform().Find(name)) {
      tutorial = hint->gameObject();
      tutorial->SetActive(true);
    }
  }
  co_await WaitForSeconds{remainingTime};
  CloseTutorial();
}

}  // namespace gemshaft
