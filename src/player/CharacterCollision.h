// What every carrier's trigger handling shares: its stack, and which stack and item kind the machine it now
// touches takes from (the machine sets both when the carrier walks into it).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Runtime.h"

namespace gemshaft {

class CharacterStack;

class CharacterCollision : public Component {
 public:
  enum class MachineSetType { Hand = 0, Back = 1 };

  Ref<CharacterStack> stack;  // found when it starts
  MachineSetType machineSetType = MachineSetType::Hand;
  std::string tagMachineWant;
  static void StateFields(auto& f) {
    f("machineSetType", &CharacterCollision::machineSetType)("tagMachineWant", &CharacterCollision::tagMachineWant);
  }

  void ChangeMachineSetType(MachineSetType setType) { machineSetType = setType; }
  void ChangeTagMachineWant(std::string_view tag) { tagMachineWant = tag; }

 protected:
  void Start() override;
};

template <>
struct EnumNames<CharacterCollision::MachineSetType> {
  static constexpr std::pair<CharacterCollision::MachineSetType, const char*> values[] = {
      {CharacterCollision::MachineSetType::Hand, "Hand"}, {CharacterCollision::MachineSetType::Back, "Back"}};
};

}  // namespace gemshaft
