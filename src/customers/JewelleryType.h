// The three kinds of jewellery sold at the counters. A product's tag is its kind's name ("Ring"), so a counter
// and a customer recognise what they want by comparing tags.
#pragma once

#include <string_view>
#include <utility>

#include "frame/Tags.h"
#include "platform/level/Fields.h"

namespace gemshaft {

enum class JewelleryType { Necklace = 0, Ring = 1, Earring = 2 };

constexpr std::string_view TagOf(JewelleryType type) {
  switch (type) {
    case JewelleryType::Necklace:
      return Tags::Necklace;
    case JewelleryType::Ring:
      return Tags::Ring;
    case JewelleryType::Earring:
      return Tags::Earring;
  }
  return "";
}

ENUM_NAMES(JewelleryType, Necklace, Ring, Earring);

}  // namespace gemshaft
