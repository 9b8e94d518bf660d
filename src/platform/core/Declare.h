// How a class declares what level data may set and the runtime may ask: its fields (the member's name is the name
// level files write), the names of an enumeration's values, and for a component class that others derive from,
// its place in the family. Light on purpose: every component header includes it.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

// One field a line inside `static void Fields(auto& f)` (level data) or `static void StateFields(auto& f)` (run-time
// state that dumps and play-script expectations show):
//   static void Fields(auto& f) {
//     MachineBase::Fields(f);  // a base's fields first
//     FIELD(processTime);
//   }
// A private member behind a setter may end in "_": level data names `value_` as "value".
// A numeric field names its natural range with it, checked when level data is read (every number of a vector or
// a list alike): FIELD(volume, kUnit), FIELD(processTime, kPositive), FIELD(fieldOfView, Between(1, 179)).
#define FIELD(member, ...) f(#member, &std::remove_cvref_t<decltype(f)>::Class::member __VA_OPT__(, ) __VA_ARGS__)

// The names of an enumeration's values as level data writes them, each named once, at namespace scope in
// gemshaft:   ENUM_NAMES(JoystickControl::State, inGround, inStairs, inBetweenGroundAndStair);
#define ENUM_NAMES(E, ...)                                                       \
  template <>                                                                    \
  struct EnumNames<E> {                                                          \
    static constexpr auto values = ::gemshaft::NameEnumValues(#__VA_ARGS__, [] { \
      using enum E;                                                              \
      return std::array{__VA_ARGS__};                                            \
    }());                                                                        \
  }

// A component class that other component classes derive from names itself and its parent component class, so
// that "is this component a MachineBase?" is answered from the registry without the class being complete:
//   class MachineBase : public Component {
//    public:
//     COMPONENT_BASE(MachineBase, Component);
// A class nothing derives from needs nothing.
#define COMPONENT_BASE(Self, Parent)                                    \
  using ComponentSelf = Self;                                           \
  using ComponentParent = Parent;                                       \
  static_assert(std::is_same_v<typename Parent::ComponentSelf, Parent>, \
                "the parent component class must itself be declared a base")

namespace gemshaft {

template <class E>
struct EnumNames;

// The values level data may give a number: from `min` to `max`, `min` itself left out when `aboveMin`.
struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool aboveMin = false;
  constexpr bool Holds(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
  constexpr bool Bounded() const {
    return min > -std::numeric_limits<double>::infinity() || max < std::numeric_limits<double>::infinity();
  }
};
constexpr Range Between(double min, double max) {
  return {min, max};
}
constexpr Range AtLeast(double min) {
  return {.min = min};
}
constexpr Range Above(double min) {
  return {.min = min, .aboveMin = true};
}

inline constexpr Range kNonNegative = AtLeast(0);   // sizes, times, speeds, distances, prices
inline constexpr Range kPositive = Above(0);        // what is divided by or must be there to work at all
inline constexpr Range kUnit = Between(0, 1);       // volumes, alphas, colour channels, fractions
inline constexpr Range kCount = Between(0, 10000);  // things the game makes or holds at once; more is a typo

// Pairs each value with its name from the macro's text ("inGround, inStairs, ...").
template <class E, size_t N>
constexpr std::array<std::pair<E, std::string_view>, N> NameEnumValues(std::string_view text, std::array<E, N> values) {
  std::array<std::pair<E, std::string_view>, N> named{};
  for (size_t i = 0; i < N; ++i) {
    size_t comma = text.find(',');
    std::string_view name = text.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    named[i] = {values[i], name};
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return named;
}

}  // namespace gemshaft
