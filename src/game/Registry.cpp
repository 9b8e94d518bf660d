/*
 * Runs the registration step of each game folder on one runtime. Boot calls it before it reads
 * asset files or begins a scene, so the components are known by the time level data names them.
 */
#include "game/Registry.h"

#include "customers/Register.h"
#include "economy/Register.h"
#include "expansion/Register.h"
#include "feedback/Register.h"
#include "frame/Register.h"
#include "mine/MineZones.h"
#include "onboarding/Register.h"
#include "player/Register.h"
#include "production/Register.h"

namespace gemshaft {

void RegisterGame(Runtime& runtime) {
  RegisterFrame(runtime);
  RegisterFeedback(runtime);
  RegisterEconomy(runtime);
  RegisterPlayer(runtime);
  RegisterMine(runtime);
  RegisterProduction(runtime);
  RegisterExpansion(runtime);
  RegisterCustomers(runtime);
  RegisterOnboarding(runtime);
}

}  // namespace gemshaft
