// The hand-built player of the expansion tests with a guided sequence of plain steps around it: each step's point
// stands on the floor with a marker that the step switches on, the guide object carries the arrow body and the
// hint display, and the sequence starts only when a test launches it, so a test can write a save first.
#pragma once

#include <string>
#include <vector>

#include "expansion/ExpansionFixture.h"
#include "frame/Key.h"
#include "onboarding/Onboarding.h"
#include "onboarding/Register.h"
#include "platform/render/MeshRenderer.h"

namespace gemshaft {

class OnboardingFixture : public ExpansionFixture {
 protected:
  OnboardingFixture() {
    RegisterOnboarding(runtime);
    Teleport(Vector3(3, 2, -3));
    stairs = &runtime.CreateGameObject("Stairs");
    stairs->transform().SetPosition(Vector3(-8, 2, 9));
  }

  // `count` steps named A, B, C, ... with their points along the floor; the first point at the world's origin.
  void Build(int count) {
    guideObject = &runtime.CreateGameObject("Onboarding");
    guideObject->SetActive(false);
    guideObject->transform().SetPosition(Vector3(0, 2, 0));
    GameObject& body = runtime.CreateGameObject("Cube", &guideObject->transform());
    body.transform().SetLocalPosition(Vector3(0, 0.5f, 0.25f));
    body.AddComponent<MeshRenderer>();
    guide = &guideObject->AddComponent<Onboarding>();
    guide->stairPosition = *stairs;
    GameObject& hint = runtime.CreateGameObject("Hint");
    background = &runtime.CreateGameObject("Background", &hint.transform());
    GameObject& box = runtime.CreateGameObject("Box", &hint.transform());
    hintText = &runtime.CreateGameObject("Text", &box.transform()).AddComponent<Text>();
    guide->onboardingHelperText = *hintText;
    guide->onboardingHelperImage = runtime.CreateGameObject("Icon", &hint.transform()).AddComponent<Image>();
    guide->helperBackground = *background;
    background->SetActive(false);
    box.SetActive(false);
    for (int i = 0; i < count; ++i) {
      std::string name(1, static_cast<char>('A' + i));
      GameObject& point = runtime.CreateGameObject(name);
      point.transform().SetPosition(i == 0 ? Vector3(0) : Vector3(2.0f * static_cast<float>(i), 2, 4));
      points.emplace_back(point.AddComponent<OnboardingPoint>());
      GameObject& marker = runtime.CreateGameObject("Marker" + name);
      markers.push_back(&marker);
      Onboardings step;
      step.transform = point;
      step.openGameObjects = {marker};
      step.helperText = "Do " + name;
      guide->onboardings.push_back(step);
    }
    registry->onboardingManager = *guide;
    guideRef = *guideObject;
  }

  // Clears the table for the next case of a test: the guide (unless it ended itself), the back, the save.
  void Forget() {
    if (guideRef) runtime.Destroy(*guideRef);
    stack->backStackingList.clear();
    runtime.prefs().DeleteAll();
    points.clear();
    markers.clear();
    Frames(1);
  }

  // The game starts: the guide is created and started, and its points start with it.
  void Launch() {
    guideObject->SetActive(true);
    Frames(1);
  }

  // Gameplay reports step i's point done (nothing once the point is gone).
  void Report(int i) {
    if (points[static_cast<size_t>(i)]) points[static_cast<size_t>(i)]->NextTutorial();
  }
  Onboardings& Step(int i) { return guide->onboardings[static_cast<size_t>(i)]; }
  GameObject& Body() { return guideObject->transform().Find("Cube")->gameObject(); }
  bool ArrowShown() { return Body().activeSelf(); }
  int Showed(const std::string& name) { return runtime.prefs().GetInt(Key::IsShowed(name)); }
  int Finished(const std::string& name) { return runtime.prefs().GetInt(Key::TutorialFinished(name)); }
  bool HintShown() { return background->activeSelf(); }
  // Where the arrow points, flat on the floor.
  Vector3 ArrowHeading() {
    Vector3 f = guideObject->transform().forward();
    return glm::normalize(Vector3(f.x, 0, f.z));
  }
  static Vector3 Flat(Vector3 from, Vector3 to) { return glm::normalize(Vector3(to.x - from.x, 0, to.z - from.z)); }

  GameObject* stairs = nullptr;
  GameObject* guideObject = nullptr;
  Ref<GameObject> guideRef;
  GameObject* background = nullptr;
  Text* hintText = nullptr;
  Onboarding* guide = nullptr;
  std::vector<Ref<OnboardingPoint>> points;  // read as none once a step's point is gone
  std::vector<GameObject*> markers;
};

}  // namespace gemshaft
