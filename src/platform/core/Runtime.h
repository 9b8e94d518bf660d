// One running game: owns the scene objects, the services and the frame loop. Tick(frameSeconds) runs one frame:
//   0. input reported since the last frame (taps, clicks, the joystick)
//   1. fixed steps (FixedUpdate, physics, fixed-step waits) while fixedTime + 0.02 <= time
//   2. Start of newly enabled components, then Update
//   3. delayed calls and routines waiting for a frame, seconds or a condition
//   4. tweens   5. LateUpdate, animation, UI layout, the host's render hook   6. end-of-frame waits
//   7. destroys, then the save commits the frame's changes
// Services are reached through the runtime, never through globals, so two runtimes never see each other. The
// few process-wide-looking things of the game (single instances, game events) reach Runtime::Current().
// This header names the services only; a file that uses one includes its header ("platform/physics/Physics.h").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/InplaceFunction.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeKey.h"
#include "platform/math/Math.h"
#include "platform/time/Time.h"

namespace gemshaft {

class Analytics;
class AnimationSystem;
class Assets;
class Audio;
class Component;
class DeviceClock;
class GameObject;
class Haptics;
class Input;
class Physics;
class PrefStore;
class Random;
class SceneManager;
class Scheduler;
struct Screen;
class Transform;
class Tweens;

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime whose frame, load or set-up is under way on this thread.
  static Runtime* Current();
  void MakeCurrent();
  // Makes a runtime current for its lifetime and puts back the one before: every entry into a runtime's work
  // (a frame, a load, a copy, its destruction) goes through one of these.
  class Scope {
   public:
    explicit Scope(Runtime& runtime);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Runtime* saved_;
  };

  void Tick(double frameSeconds);
  // The host's word that the application goes to the background or comes back (`paused`), or quits in an orderly
  // way: OnApplicationPause / OnApplicationQuit of every enabled component of an active object, in creation order,
  // then the save commits, since the system may end a backgrounded game before another frame.
  void ApplicationPause(bool paused);
  void ApplicationQuit();

  // Services.
  const Time& time() const { return time_; }
  Time& mutableTime() { return time_; }
  Random& random() { return *random_; }
  Scheduler& scheduler() { return *scheduler_; }
  Tweens& tweens() { return *tweens_; }
  PrefStore& prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<PrefStore> store);
  DeviceClock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<DeviceClock> clock);
  Analytics& analytics() { return *analytics_; }
  void SetAnalytics(std::unique_ptr<Analytics> analytics);
  HandleTable& handles() { return handles_; }
  Assets& assets() { return *assets_; }
  AnimationSystem& animation() { return *animation_; }
  Audio& audio() { return *audio_; }
  Haptics& haptics() { return *haptics_; }
  Input& input() { return *input_; }
  Screen& screen() { return *screen_; }
  Physics& physics() { return *physics_; }
  SceneManager& scenes() { return *sceneManager_; }

  // Objects. A new object is active and placed at once (as a root of the active scene unless a parent is given).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Copies `original` with its subtree and components (their level-data fields; references into the copied tree
  // point at the copy). The copy keeps the original's local values under `parent`, or its world values at the root.
  // Awake and OnEnable of the copy run before this returns.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Gives every component of `tree` its TakeRoom, for a loader that has just made and bound it.
  void TakeRoomIn(GameObject& tree);
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  // Destroys at the end of this frame, or after `delay` seconds of game time.
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  size_t ObjectCount() const { return objects_.size(); }

  // Grows whenever an object is made, reparented, moved among its siblings, kept across loads or marked to go at
  // the end of the frame, so a list kept in scene order knows when to sort again (taking objects out leaves the
  // others in order) and one that leaves out what is going knows to look again.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // True when `a` comes before `b` in scene order, the order of every search (see ForEachScene): a parent before
  // its children, siblings in their order. False for the same transform.
  bool SceneOrderBefore(const Transform& a, const Transform& b) const;

  // Lookups over the loaded scenes in scene order.
  GameObject* Find(std::string_view path) const;        // "Root/Child/Grandchild", active or not
  GameObject* FindByName(std::string_view name) const;  // the first active object of that name
  void FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const;  // active objects only

  Scene& activeScene() { return *scenes_[activeScene_]; }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  Scene& survivors() { return *survivors_; }
  // Every loaded scene in load order, then the objects kept across loads: the order of every search of the whole
  // game. `visit(const Scene&)` returns true to stop; so does this when a visit stopped it.
  template <class F>
  bool ForEachScene(F&& visit) const;

  // Defers Awake/OnEnable of objects created inside it until it ends, then runs them in creation order, so a
  // whole tree is built before any of it initialises.
  class ActivationBatch {
   public:
    explicit ActivationBatch(Runtime& runtime);
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

   private:
    Runtime& runtime_;
  };

  // Called in the render slot of the frame (after LateUpdate) by a windowed host.
  void SetRenderHook(InplaceFunction<void()> hook) { renderHook_ = std::move(hook); }

  // Per-runtime single instances, by class (what the game calls "the registered instance").
  template <class T>
  T* Single() const;
  template <class T>
  void SetSingle(T* instance);

  // Per-runtime tables of the game that belong to no object: the hub's zones, the hooks through which a lower
  // folder reaches a higher one. Made empty on first use; they last as long as the runtime.
  template <class T>
  T& Extension();
  // The table if it was ever made, else null; asking makes none.
  template <class T>
  T* FindExtension() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;  // replaces the scene between the frame's hooks and its destroys

  enum Hook : uint8_t { kFixed = 1, kUpdate = 2, kLate = 4 };
  // The components a frame calls one hook of: the enabled ones whose class has it, in the order they were made,
  // so a frame costs nothing for the disabled, the inactive and those without the hook.
  struct HookList {
    Hook hook;
    std::vector<Component*> items;
    bool walking = false;
    size_t next = 0;     // while walking: the position of the next one to call
    bool stale = false;  // holds some that left during a walk or lost the hook; dropped when the walk ends
  };

  void Register(GameObject& object, Transform* parent);
  void Register(Component& component);
  // Room in the hook lists and the starts' list for every component made so far, taken as a level or a copy is
  // made: components first enabled in play (a counter bought, a customer out of the stock) join them in that room.
  void TakeListRoom();
  void RefreshActive(GameObject& object, bool parentActive);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunPendingStarts();
  void Walk(HookList& list);
  // The component's enabled state changed: it joins or leaves the hook lists.
  void List(Component& c);
  void Unlist(Component& c);
  void SweepDestroyed();
  void DestroyNow(GameObject& object);
  void Free(GameObject& object);
  // OnDisable if it is on, then OnDestroy, and its routines and delayed calls end: the one way a component goes.
  void DestroyComponent(Component& c);
  GameObject& CloneTree(const GameObject& src, Transform* parent, RemapTable& map, std::vector<Component*>& made);
  void FlushBatch();
  Component* SingleOf(TypeKey type) const;
  void SetSingleOf(TypeKey type, Component* instance);
  template <class Call>
  void Announce(Call call);

  // Services, made in this order and destroyed in the reverse one.
  HandleTable handles_;
  std::unordered_map<TypeKey, std::shared_ptr<void>> extensions_;  // outlives every object
  std::unique_ptr<Assets> assets_;
  Time time_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<DeviceClock> clock_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  size_t activeScene_ = 0;
  std::unique_ptr<Scene> survivors_;
  uint64_t hierarchyVersion_ = 0;
  std::unique_ptr<SceneManager> sceneManager_;

  HookList hookLists_[3] = {{kFixed, {}}, {kUpdate, {}}, {kLate, {}}};
  uint64_t componentsMade_ = 0;
  std::vector<Component*> pendingStart_;

  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroy_;
  // Working lists of a sweep, kept between frames so destroying during play reuses their room.
  struct Sweep {
    std::vector<Ref<GameObject>> queue, roots;
    std::vector<Ref<Component>> components;
    std::vector<GameObject*> dead, tree;
    std::vector<Component*> deadComponents;
    std::vector<Transform*> stack;
  } sweep_;

  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchObjects_;

  InplaceFunction<void()> renderHook_;
  std::unordered_map<TypeKey, Ref<Component>> singles_;
};

template <class F>
bool Runtime::ForEachScene(F&& visit) const {
  for (const auto& scene : scenes_) {
    if (visit(static_cast<const Scene&>(*scene))) return true;
  }
  return visit(static_cast<const Scene&>(*survivors_));
}

template <class T>
T* Runtime::Single() const {
  return static_cast<T*>(SingleOf(KeyOf<T>()));
}

template <class T>
void Runtime::SetSingle(T* instance) {
  SetSingleOf(KeyOf<T>(), static_cast<Component*>(instance));
}

template <class T>
T& Runtime::Extension() {
  std::shared_ptr<void>& slot = extensions_[KeyOf<T>()];
  if (slot == nullptr) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

template <class T>
T* Runtime::FindExtension() const {
  auto it = extensions_.find(KeyOf<T>());
  return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace gemshaft
