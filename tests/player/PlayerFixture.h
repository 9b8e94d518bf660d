// A hand-built player for the player tests: the components of the shipped Player object on a runtime of its own,
// a stick driven like a finger, a top floor at y = 2, and a few helpers for items and frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/level/ComponentTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/IdleCharacterAnimation.h"
#include "player/IdleCharacterCameraChanging.h"
#include "player/IdleCharacterCollision.h"
#include "player/IdleCharacterStack.h"
#include "player/JoystickControl.h"
#include "player/Register.h"
#include "support/TestSupport.h"

namespace gemshaft {

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture() {
    runtime.MakeCurrent();
    RegisterPlayer(runtime);
    GameObject& stickObject = runtime.CreateGameObject("Joystick");
    stickObject.SetTag("FloatingJoystick");
    stick = &stickObject.AddComponent<FloatingJoystick>();

    topCamera = &runtime.CreateGameObject("TopCamera");
    mineCamera = &runtime.CreateGameObject("MineCamera");
    mineCamera->SetActive(false);

    player = &runtime.CreateGameObject("Player");
    player->SetActive(false);
    player->transform().SetPosition(Vector3(0, 2, 0));
    controller = &player->AddComponent<CharacterController>();
    controller->SetCenter(Vector3(0, 1, 0));  // the object stands at the feet
    player->AddComponent<IdleCharacterAnimation>();
    stack = &player->AddComponent<IdleCharacterStack>();
    collision = &player->AddComponent<IdleCharacterCollision>();
    control = &player->AddComponent<JoystickControl>();
    cameras = &player->AddComponent<IdleCharacterCameraChanging>();
    cameras->topCamera = *topCamera;
    cameras->mineCamera = *mineCamera;
    GameObject& back = runtime.CreateGameObject("BackStackPoint", &player->transform());
    back.transform().SetLocalPosition(Vector3(0, 1, -0.5f));
    GameObject& hand = runtime.CreateGameObject("HandStackPoint", &player->transform());
    hand.transform().SetLocalPosition(Vector3(0, 1, 0.5f));
    GameObject& door = runtime.CreateGameObject("DoorCollider", &player->transform());
    auto& doorCollider = door.AddComponent<CapsuleCollider>();
    doorCollider.SetTrigger(true);
    stack->doorPhysicCollider = doorCollider;
    fullText = &runtime.CreateGameObject("FullText", &player->transform());
    fullText->SetActive(false);
    stack->fullText = *fullText;
    stack->maxObjectCountInHand = 5;
    stack->maxObjectCountInBack = 5;
    player->SetActive(true);
  }

  // A solid slab whose top is at `top`, around (x, z).
  GameObject& Floor(float top, float x = 0, float z = 0, Vector3 size = Vector3(40, 1, 40)) {
    GameObject& floor = runtime.CreateGameObject("Floor");
    floor.transform().SetPosition(Vector3(x, top - size.y / 2, z));
    floor.AddComponent<BoxCollider>().SetSize(size);
    return floor;
  }

  GameObject& Item(const char* tag, Vector3 at = Vector3(3, 2, 3)) {
    GameObject& item = runtime.CreateGameObject(tag);
    item.SetTag(tag);
    item.transform().SetPosition(at);
    return item;
  }

  // Holds the stick at (x, y), as a finger dragged that far from where it landed.
  void Stick(float x, float y) {
    stick->PointerUp();
    stick->PointerDown(Vector2(500, 500));
    stick->Drag(Vector2(500 + x * stick->radius, 500 + y * stick->radius));
  }
  void Release() { stick->PointerUp(); }

  void Frames(int n) { testing::Frames(runtime, n); }
  void Seconds(double s) { testing::Seconds(runtime, s); }

  // Sizes the player as the shipped level does, its model far smaller than the level's units (the stack's collider
  // radii are in the model's units). The player is left inactive, for the caller to finish it.
  void SizeAsTheLevel() {
    player->SetActive(false);
    player->transform().SetLocalScale(Vector3(0.04749f));
    controller->SetHeight(37.903f);
    controller->SetRadius(7.37f);
    controller->SetCenter(Vector3(0, 18.951f, 0));
  }

  // A pool on the object `holder` with one inactive template, `model`, that `build` fills in; the test initialises it.
  template <class P, class Build>
  P& PoolOf(const std::string& holder, const std::string& model, Build build) {
    GameObject& holderObject = runtime.CreateGameObject(holder);
    auto& pool = holderObject.AddComponent<P>();
    GameObject& item = runtime.CreateGameObject(model, &holderObject.transform());
    build(item);
    item.SetActive(false);
    pool.poolObjects.emplace_back(item);
    pool.parent = holderObject;
    return pool;
  }

  void Teleport(Vector3 p) {
    controller->SetEnabled(false);
    player->transform().SetPosition(p);
    controller->SetEnabled(true);
  }

  Runtime runtime;
  FloatingJoystick* stick = nullptr;
  GameObject* player = nullptr;
  GameObject* topCamera = nullptr;
  GameObject* mineCamera = nullptr;
  GameObject* fullText = nullptr;
  CharacterController* controller = nullptr;
  IdleCharacterStack* stack = nullptr;
  IdleCharacterCollision* collision = nullptr;
  JoystickControl* control = nullptr;
  IdleCharacterCameraChanging* cameras = nullptr;
};

}  // namespace gemshaft
