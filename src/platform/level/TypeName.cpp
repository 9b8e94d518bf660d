/*
 * Demangles a type's name and drops everything through the last "::", so gemshaft::GameObject
 * reads GameObject.
 */
#include "platform/level/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace gemshaft {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, hence free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  // On failure the pointer is null; the raw name stands in.
  std::string name = status == 0 ? demangled.get() : type.name();
  if (size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

}  // namespace gemshaft
