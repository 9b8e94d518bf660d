/*
 * Maps component names to their types and back, and fills a registry with the platform's own
 * components. Two maps are kept in step: one finds a type by name, the other a name by the type's
 * address. Types are stored by address, so a registered type has to outlive the registry's use of
 * it.
 */
#include "platform/level/ComponentRegistry.h"

#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/level/ComponentTypes.h"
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
  // Both directions are looked up before anything is stored, so a refused registration leaves the
  // two maps as they were.
  const ComponentType* named = Find(name);
  const std::string* existing = NameOf(type);
  // Registering the same pair again does nothing. A taken name, or a second name for a known type,
  // throws below.
  if (named == &type && existing != nullptr && *existing == name) return;
  if (named != nullptr) throw std::logic_error("component name \"" + name + "\" is already registered");
  if (existing != nullptr) throw std::logic_error("component already registered as \"" + *existing + "\"");
  // The name is copied here and moved into the other map on the next line, so the order matters.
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

// Needs the full definition of the listed classes, hence the includes above. A new platform
// component needs its header there and a line here.
void RegisterPlatformComponents(ComponentRegistry& registry) {
  // More land here as the runtime grows them (physics volumes, UI widgets).
  registry.Register<Animator>();
  registry.Register<AudioSource>();
  registry.Register<BoxCollider>();
  registry.Register<Button>();
  registry.Register<Camera>();
  registry.Register<Canvas>();
  registry.Register<CanvasGroup>();
  registry.Register<CapsuleCollider>();
  registry.Register<CharacterController>();
  registry.Register<FloatingJoystick>();
  registry.Register<Image>();
  registry.Register<Light>();
  registry.Register<MeshRenderer>();
  registry.Register<NavMeshAgent>();
  registry.Register<ParticleEffect>();
  registry.Register<RectTransform>();
  registry.Register<Rigidbody>();
  registry.Register<Slider>();
  registry.Register<Text>();
}

}  // namespace gemshaft
