// Readable class names for level-data messages ("has no CharacterAnimation component"), from the compiler's
// type information, without the namespace.
#pragma once

#include <string>
#include <typeinfo>

namespace gemshaft {

std::string TypeName(const std::type_info& type);

}  // namespace gemshaft
