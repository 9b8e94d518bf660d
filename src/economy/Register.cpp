#include "economy/Register.h"

#include "economy/GemManager.h"
#include "economy/MoneyInstantiateSystem.h"
#include "economy/MoneyManager.h"
#include "economy/Moneys.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"

namespace gemshaft {

void RegisterEconomy(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<GemManager>();
  components.Register<MoneyManager>();
  components.Register<MoneyInstantiateSystem>();
  components.Register<Moneys>();
}

}  // namespace gemshaft
