// One step of the guided first-time sequence, as the level designer writes it: the point that names and places the
// step, what it waits for before it is shown, and the objects and volumes it switches on and off.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"

namespace gemshaft {

class BuyNewThing;

struct Onboardings {
  Ref<GameObject> transform;  // the step's point: its name keys the saved flags, its place is the arrow's target
  Ref<GameObject> camera;     // a camera shot shown for a moment when the step is shown; may be absent
  std::vector<Ref<GameObject>> openGameObjects;          // on when the step is shown
  std::vector<Ref<Collider>> openColliders;              // enabled when the step is shown, and again when done
  std::vector<Ref<GameObject>> openGameObjectsAfter;     // on when the step is done
  std::vector<Ref<GameObject>> closeGameObjectsAfter;    // off when the step is done
  std::vector<Ref<Collider>> openCollidersAfter;         // enabled when the step is done
  std::vector<Ref<GameObject>> resetIfLastPointOnBegin;  // earlier points played again when a launch resumes here
  bool needMoney = false;                                // shown once the balance reaches moneyNeed
  int moneyNeed = 0;
  Ref<BuyNewThing> buyScript;  // shown once the balance covers what is left to pay for this thing
  bool needMine = false;       // done once the back holds mineCountNeed items
  int mineCountNeed = 0;
  bool needDiamond = false;  // done once the hand holds diamondCountNeed items
  int diamondCountNeed = 0;
  bool needMeltedDiamond = false;  // done once that many melted diamonds went into machines
  int meltedDiamondNeedCountNeed = 0;
  Ref<GameObject> needObjectOpened;  // shown once this object is active
  bool dontNeedArrow = false;
  bool insideMine = false;  // the point is down in the mine: from the top floor the arrow shows the stairs
  std::string helperText;   // what the hint display says while the step is shown; empty shows none
  // Said instead while the player's back is empty, with the arrow showing the stairs: a step that sells what was
  // dug sends a player who sold only part of it back down to dig more. Empty keeps helperText throughout.
  std::string emptyBackHelperText;
  // Said while the step waits for its money, with the arrow showing the nearest money pile that holds notes: a
  // player short of the price learns where the money lies. Empty shows nothing until the step is shown.
  std::string moneyHelperText;
  static void Fields(auto& f) {
    FIELD(transform);
    FIELD(camera);
    FIELD(openGameObjects);
    FIELD(openColliders);
    FIELD(openGameObjectsAfter);
    FIELD(closeGameObjectsAfter);
    FIELD(openCollidersAfter);
    FIELD(resetIfLastPointOnBegin);
    FIELD(needMoney);
    FIELD(moneyNeed, kNonNegative);
    FIELD(buyScript);
    FIELD(needMine);
    FIELD(mineCountNeed, kCount);
    FIELD(needDiamond);
    FIELD(diamondCountNeed, kCount);
    FIELD(needMeltedDiamond);
    FIELD(meltedDiamondNeedCountNeed, kCount);
    FIELD(needObjectOpened);
    FIELD(dontNeedArrow);
    FIELD(insideMine);
    FIELD(helperText);
    FIELD(emptyBackHelperText);
    FIELD(moneyHelperText);
  }

  // Run-time state: the step is done, in this run or a saved one.
  bool isShowed = false;
};

}  // namespace gemshaft
