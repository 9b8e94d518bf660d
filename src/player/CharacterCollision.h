// What every carrier's trigger handling shares: its stack, and which stack and item kind the machine it now
// touches takes from (the machine sets both when the carrier walks into it).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

class CharacterStack;

class CharacterCollision : public Component {
 public:
  COMPONENT_BASE(CharacterCollision, Component);
  enum class MachineSetType { Hand = 0, Back = 1 };

  Ref<CharacterStack> stack;  // found when it starts
  MachineSetType machineSetType = MachineSetType::Hand;
  std::string tagMachineWant;
  static void StateFields(auto& f) {
    FIELD(machineSetType);
    FIELD(tagMachineWant);
  }

  void ChangeMachineSetType(MachineSetType setType) { machineSetType = setType; }
  void ChangeTagMachineWant(std::string_view tag) { tagMachineWant = tag; }

 protected:
  void Start() override;
};

ENUM_NAMES(CharacterCollision::MachineSetType, Hand, Back);

}  // namespace gemshaft
