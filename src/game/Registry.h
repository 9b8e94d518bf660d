// Every game component the level files may name, registered under its class name. Each subsystem adds its
// classes here as it lands.
#pragma once

namespace gemshaft {

class ComponentRegistry;

void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace gemshaft
