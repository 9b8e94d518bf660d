// The hand-built player of the player tests with what a purchase needs around it: the scene registry, the money
// manager with a balance, the panel switcher, and the expansion's hub zones registered.
#pragma once

#include <string>

#include "economy/MoneyManager.h"
#include "expansion/Register.h"
#include "frame/CanvasManager.h"
#include "frame/GameComponents.h"
#include "frame/Key.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerFixture.h"

namespace gemshaft {

class ExpansionFixture : public PlayerFixture {
 protected:
  ExpansionFixture() {
    RegisterExpansion(runtime);
    Floor(2);
    GameObject& managers = runtime.CreateGameObject("Managers");
    managers.SetActive(false);
    registry = &managers.AddComponent<GameComponents>();
    registry->player = *player;
    registry->idleCharacterCollision = *collision;
    registry->jControl = *control;
    money = &managers.AddComponent<MoneyManager>();
    managers.AddComponent<CanvasManager>();
    managers.SetActive(true);
    Frames(1);
  }

  void SetBalance(float balance) {
    money->money = 0;
    money->IncreaseMoneyAndWrite(balance);
  }

  // A sign's "Canvas" with its fill "Image", price "TextMP" and "NotEnough" under `sign`.
  GameObject& SignCanvas(GameObject& sign) {
    GameObject& canvas = runtime.CreateGameObject("Canvas", &sign.transform());
    Image& fill = runtime.CreateGameObject("Image", &canvas.transform()).AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillAmount = 0;
    runtime.CreateGameObject("TextMP", &canvas.transform()).AddComponent<Text>();
    runtime.CreateGameObject("NotEnough", &canvas.transform()).SetActive(false);
    runtime.CreateGameObject("ImageBg", &canvas.transform()).AddComponent<Image>();
    return canvas;
  }

  static BoxCollider& Volume(GameObject& on, std::string_view tag) {
    on.SetTag(std::string(tag));
    auto& box = on.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vector3(2, 2, 2));
    return box;
  }

  // Walks the player into the volume at (x, z) and lets go of the stick.
  void StandAt(float x, float z) {
    Teleport(Vector3(x, 2, z));
    Release();
  }

  float StoredMoney() { return runtime.prefs().GetFloat(Key::Money); }

  GameComponents* registry = nullptr;
  MoneyManager* money = nullptr;
};

}  // namespace gemshaft
