#include "platform/level/ComponentRegistry.h"

#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gemshaft {

void ComponentRegistry::Add(const ComponentType& type, std::string name) {
  const ComponentType* named = Find(name);
  const std::string* existing = NameOf(type);
  if (named == &type && existing != nullptr && *existing == name) return;
  if (named != nullptr) throw std::logic_error("component name \"" + name + "\" is already registered");
  if (existing != nullptr) throw std::logic_error("component already registered as \"" + *existing + "\"");
  names_[&type] = name;
  byName_.emplace(std::move(name), &type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const std::string* ComponentRegistry::NameOf(const ComponentType& type) const {
  auto it = names_.find(&type);
  return it == names_.end() ? nullptr : &it->second;
}

void RegisterPlatformComponents(ComponentRegistry& registry) {
  // More land here as the runtime grows them (physics volumes, UI widgets).
  registry.Register<Animator>("Animator");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<Button>("Button");
  registry.Register<Camera>("Camera");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<CharacterController>("CharacterController");
  registry.Register<FloatingJoystick>("FloatingJoystick");
  registry.Register<Image>("Image");
  registry.Register<Light>("Light");
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<NavMeshAgent>("NavMeshAgent");
  registry.Register<ParticleEffect>("ParticleEffect");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<Slider>("Slider");
  registry.Register<Text>("Text");
}

}  // namespace gemshaft
