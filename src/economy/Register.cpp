/*
 * Registers the component classes of this folder with the registry that the runtime's scene loader
 * holds.
 */
#include "economy/Register.h"

#include "economy/DailyRewardManager.h"
#include "economy/GemManager.h"
#include "economy/MoneyInstantiateSystem.h"
#include "economy/MoneyManager.h"
#include "economy/Moneys.h"
#include "economy/OfflineRewardManager.h"
#include "economy/TimerCanvas.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {

void RegisterEconomy(Runtime& runtime) {
  // Taken by reference, so the registrations land in the loader's own registry and not in a copy
  // that ends with this function.
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<DailyRewardManager>();
  components.Register<GemManager>();
  components.Register<MoneyManager>();
  components.Register<MoneyInstantiateSystem>();
  components.Register<Moneys>();
  components.Register<OfflineRewardManager>();
  components.Register<TimerCanvas>();
}

}  // namespace gemshaft
