// Identity and name of a class that need only its declaration: a reference field to a class of a higher folder
// (`Ref<MineManager>` next to `class MineManager;`) still knows which class it wants and what to call it in a
// message, while only the folder that defines the class needs its header.
#pragma once

#include <string_view>

namespace gemshaft {

using TypeKey = const void*;

template <class T>
struct TypeTag {
  static constexpr char key = 0;
};

// One address per class, the same in every file of the program.
template <class T>
constexpr TypeKey KeyOf() {
  return &TypeTag<T>::key;
}

// The class's own name without its namespaces or enclosing classes ("MineManager"), read from the compiler's
// name of this function, so it works for a class that is only declared.
template <class T>
constexpr std::string_view ClassNameOf() {
  std::string_view signature = __PRETTY_FUNCTION__;
  size_t start = signature.find("T = ") + 4;
  size_t end = signature.find_first_of(";]", start);
  std::string_view name = signature.substr(start, end - start);
  size_t depth = 0;  // a "::" inside template arguments is not the class's own scope
  for (size_t i = name.size(); i-- > 1;) {
    if (name[i] == '>') ++depth;
    if (name[i] == '<') --depth;
    if (depth == 0 && name[i] == ':' && name[i - 1] == ':') return name.substr(i + 1);
  }
  return name;
}

}  // namespace gemshaft
