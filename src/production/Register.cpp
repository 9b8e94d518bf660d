#include "production/Register.h"

#include "platform/core/Runtime.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "production/Items.h"
#include "production/JewelleryMachine.h"
#include "production/JewelleryMakers.h"
#include "production/MachineZones.h"
#include "production/MeltedJewelleryMachine.h"

namespace gemshaft {

void RegisterProduction(Runtime& runtime) {
  ComponentRegistry& components = runtime.scenes().loader().components();
  components.Register<JewelleryMachine>();
  components.Register<MeltedJewelleryMachine>();
  components.Register<RingMaker>();
  components.Register<NecklaceMaker>();
  components.Register<EarringMaker>();
  components.Register<Diamond>();
  components.Register<MeltedDiamond>();
  components.Register<Ring>();
  components.Register<Necklace>();
  components.Register<Earring>();
  RegisterMachineZones(runtime);
}

}  // namespace gemshaft
