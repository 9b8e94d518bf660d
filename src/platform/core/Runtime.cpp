#include "platform/core/Runtime.h"

#include <algorithm>

#include "platform/analytics/Analytics.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/Audio.h"
#include "platform/clock/DeviceClock.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/level/Fields.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace gemshaft {
namespace {

thread_local Runtime* current = nullptr;

// Fixed steps are counted against game time; a step due at exactly this frame's time must not be lost to rounding.
constexpr double kFixedStep = 0.02;
constexpr double kStepEpsilon = 1e-9;

}  // namespace

Runtime* Runtime::Current() {
  return current;
}
void Runtime::MakeCurrent() {
  current = this;
}

Runtime::Scope::Scope(Runtime& runtime) : saved_(current) {
  current = &runtime;
}
Runtime::Scope::~Scope() {
  current = saved_;
}

Runtime::Runtime()
    : assets_(std::make_unique<Assets>()),
      random_(std::make_unique<Random>()),
      scheduler_(std::make_unique<Scheduler>(time_)),
      tweens_(std::make_unique<Tweens>(*random_)),
      prefs_(std::make_unique<MemoryPrefStore>()),
      clock_(std::make_unique<SystemClock>()),
      analytics_(std::make_unique<NullAnalytics>()),
      animation_(std::make_unique<AnimationSystem>()),
      audio_(std::make_unique<Audio>(time_, *assets_)),
      haptics_(std::make_unique<Haptics>(time_)),
      screen_(std::make_unique<Screen>()),
      input_(std::make_unique<Input>(*this)),
      physics_(std::make_unique<Physics>()),
      survivors_(std::make_unique<Scene>()),
      sceneManager_(std::make_unique<SceneManager>(*this)) {
  scenes_.push_back(std::make_unique<Scene>());
  scenes_.back()->name = "Untitled";
  survivors_->name = "DontDestroyOnLoad";
  if (current == nullptr) current = this;
}

Runtime::~Runtime() {
  {
    Scope scope(*this);
    for (const auto& o : objects_) {
      if (!o->destroyPending_) {
        o->destroyPending_ = true;
        destroyQueue_.emplace_back(o.get());
      }
    }
    SweepDestroyed();
  }
  if (current == this) current = nullptr;
}

void Runtime::SetPrefs(std::unique_ptr<PrefStore> store) {
  prefs_ = std::move(store);
}
void Runtime::SetClock(std::unique_ptr<DeviceClock> clock) {
  clock_ = std::move(clock);
}
void Runtime::SetAnalytics(std::unique_ptr<Analytics> analytics) {
  analytics_ = std::move(analytics);
}

Component* Runtime::SingleOf(TypeKey type) const {
  auto it = singles_.find(type);
  return it == singles_.end() ? nullptr : it->second.get();
}
void Runtime::SetSingleOf(TypeKey type, Component* instance) {
  singles_[type] = Ref<Component>(instance);
}

// ---- objects -------------------------------------------------------------------------------------------------

GameObject& Runtime::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  object.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  Register(object, parent);
  return object;
}

void Runtime::Register(GameObject& object, Transform* parent) {
  static_cast<Object&>(object).table_ = &handles_;
  static_cast<Object&>(object).handle_ = handles_.Add(&object);
  object.transform_.parent_ = parent;
  if (parent != nullptr) {
    object.scene_ = parent->gameObject().scene_;
    parent->children_.push_back(&object.transform_);
  } else {
    object.scene_ = &activeScene();
    object.scene_->roots.push_back(&object.transform_);
  }
  ++hierarchyVersion_;
  bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy();
  object.activeInHierarchy_ = parentActive && object.activeSelf_;
  if (batchDepth_ > 0) batchObjects_.emplace_back(&object);
}

void Runtime::Register(Component& c) {
  static_cast<Object&>(c).table_ = &handles_;
  static_cast<Object&>(c).handle_ = handles_.Add(&c);
  c.order_ = componentsMade_++;
  if (auto* rt = ComponentCast<RectTransform>(&c)) rt->Attach();
  if (batchDepth_ > 0) {
    // The batch initialises what was made inside it, including components added to objects made before it.
    batchObjects_.emplace_back(c.gameObject_);
    return;
  }
  if (!c.gameObject_->activeInHierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  if (c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.enabledState_) EnableComponent(c);
}

void Runtime::RefreshActive(GameObject& object, bool parentActive) {
  bool active = parentActive && object.activeSelf_;
  if (active == object.activeInHierarchy_) return;
  if (active) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void Runtime::Activate(GameObject& object) {
  object.activeInHierarchy_ = true;
  if (batchDepth_ == 0) {
    // Hooks may add components or reparent; walk by index and re-check the object's state before each call.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
      Component& c = *object.components_[i];
      if (c.destroyed_) continue;
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      if (c.enabled_ && !c.enabledState_ && object.activeInHierarchy_) EnableComponent(c);
    }
  }
  for (size_t i = 0; i < object.transform_.children_.size() && object.activeInHierarchy_; ++i) {
    GameObject& child = object.transform_.children_[i]->gameObject();
    if (child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
  }
}

void Runtime::Deactivate(GameObject& object) {
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.enabledState_) {
      c.enabledState_ = false;
      Unlist(c);
      c.OnDisable();
    }
    scheduler_->StopAll(c);
  }
  for (size_t i = 0; i < object.transform_.children_.size(); ++i) {
    GameObject& child = object.transform_.children_[i]->gameObject();
    if (child.activeInHierarchy_) Deactivate(child);
  }
}

void Runtime::EnableComponent(Component& c) {
  if (c.enabledState_ || !c.awoken_ || !c.gameObject_->activeInHierarchy_ || batchDepth_ > 0) return;
  c.enabledState_ = true;
  List(c);
  c.OnEnable();
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
  }
}

void Runtime::DisableComponent(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  Unlist(c);
  c.OnDisable();
}

void Runtime::FlushBatch() {
  std::vector<Ref<GameObject>> objects;
  objects.swap(batchObjects_);
  for (const Ref<GameObject>& ref : objects) {
    GameObject* o = ref.get();
    if (o == nullptr || !o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      if (c.enabled_ && o->activeInHierarchy_) EnableComponent(c);
    }
  }
}

Runtime::ActivationBatch::ActivationBatch(Runtime& runtime) : runtime_(runtime) {
  ++runtime_.batchDepth_;
}
Runtime::ActivationBatch::~ActivationBatch() {
  if (--runtime_.batchDepth_ == 0) runtime_.FlushBatch();
}

GameObject& Runtime::CloneTree(const GameObject& src, Transform* parent, RemapTable& map,
                               std::vector<Component*>& made) {
  GameObject& copy = CreateGameObject(src.name_, parent);
  copy.tag_ = src.tag_;
  copy.layer_ = src.layer_;
  copy.activeSelf_ = src.activeSelf_;
  copy.activeInHierarchy_ = (parent == nullptr || parent->gameObject().activeInHierarchy_) && copy.activeSelf_;
  copy.transform_.localPosition_ = src.transform_.localPosition_;
  copy.transform_.localRotation_ = src.transform_.localRotation_;
  copy.transform_.localScale_ = src.transform_.localScale_;
  copy.transform_.Touch();
  map[src.handle().Key()] = &copy;
  for (const auto& c : src.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> clone = c->componentType().Create();
    for (const auto& field : c->componentType().fields()) field->Copy(*c, *clone);
    clone->enabled_ = c->enabled_;
    map[c->handle().Key()] = clone.get();
    made.push_back(clone.get());
    copy.AddComponent(std::move(clone));
  }
  for (Transform* child : src.transform_.children_) CloneTree(child->gameObject(), &copy.transform_, map, made);
  return copy;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent) {
  Scope scope(*this);
  ActivationBatch batch(*this);
  RemapTable map;
  std::vector<Component*> made;
  // The copy is built as a root and placed afterwards, so a parent inside the original's own tree cannot make the
  // copy part of what is being copied.
  GameObject& copy = CloneTree(original, nullptr, map, made);
  copy.name_ += "(Clone)";
  if (parent == nullptr) {
    copy.transform_.localPosition_ = original.transform_.position();
    copy.transform_.localRotation_ = original.transform_.rotation();
    copy.transform_.Touch();
  } else {
    copy.transform_.SetParent(parent, false);
  }
  for (Component* c : made) {
    for (const auto& field : c->componentType().fields()) field->Remap(*c, map);
  }
  for (Component* c : made) c->TakeRoom();
  TakeListRoom();
  return copy;
}

void Runtime::TakeRoomIn(GameObject& tree) {
  // What a TakeRoom adds (a canvas's rectangle, the copies a spawner keeps in stock under itself) is made with its
  // own room taken, and is not visited again: the lists are walked as they stood.
  const size_t components = tree.components().size();
  const int children = tree.transform().childCount();
  for (size_t i = 0; i < components; ++i) tree.components()[i]->TakeRoom();
  for (int i = 0; i < children; ++i) TakeRoomIn(tree.transform().GetChild(i)->gameObject());
  TakeListRoom();
}

void Runtime::TakeListRoom() {
  const auto room = [made = static_cast<size_t>(componentsMade_)](std::vector<Component*>& list) {
    if (list.capacity() < made) list.reserve(std::max(made, 2 * list.capacity()));
  };
  for (HookList& list : hookLists_) room(list.items);
  room(pendingStart_);
}

GameObject& Runtime::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  Scope scope(*this);
  ActivationBatch batch(*this);
  GameObject& copy = Instantiate(original, parent);
  copy.transform_.SetPosition(position);
  copy.transform_.SetRotation(rotation);
  return copy;
}

void Runtime::Destroy(GameObject& object, float delay) {
  if (object.destroyPending_) return;
  if (delay > 0) {
    delayedDestroy_.push_back({Ref<GameObject>(object), time_.time + delay});
    return;
  }
  object.destroyPending_ = true;
  ++hierarchyVersion_;  // no longer in the drawn scene
  destroyQueue_.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
  if (component.destroyed_) return;
  componentDestroyQueue_.emplace_back(&component);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.transform_.root();
  GameObject& top = root.gameObject();
  // Asked of the scene the tree is in now: a tree kept once may have been moved back into the scene since.
  if (top.scene_ == survivors_.get()) return;
  auto& roots = top.scene_->roots;
  roots.erase(std::find(roots.begin(), roots.end(), &root));
  survivors_->roots.push_back(&root);
  ++hierarchyVersion_;
  // Every object of the tree now belongs to the survivors' scene.
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject_->scene_ = survivors_.get();
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

bool Runtime::SceneOrderBefore(const Transform& a, const Transform& b) const {
  auto depth = [](const Transform* t) {
    int d = 0;
    for (; t->parent() != nullptr; t = t->parent()) ++d;
    return d;
  };
  const int depthA = depth(&a), depthB = depth(&b);
  const Transform *x = &a, *y = &b;
  for (int d = depthA; d > depthB; --d) x = x->parent();
  for (int d = depthB; d > depthA; --d) y = y->parent();
  if (x == y) return depthA < depthB;  // one holds the other, and the holder comes first
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  // x and y are siblings now: the one met first in their list comes first.
  auto first = [x, y](const std::vector<Transform*>& siblings) {
    for (const Transform* t : siblings) {
      if (t == x || t == y) return t == x;
    }
    return false;
  };
  if (x->parent() != nullptr) return first(x->parent()->children());
  const Scene* sceneX = x->gameObject().scene_;
  const Scene* sceneY = y->gameObject().scene_;
  if (sceneX == sceneY) return first(sceneX->roots);
  bool xFirst = false;
  ForEachScene([&](const Scene& s) {
    xFirst = &s == sceneX;
    return &s == sceneX || &s == sceneY;
  });
  return xFirst;
}

void Runtime::DestroyComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.enabledState_) {
    c.enabledState_ = false;
    Unlist(c);
    c.OnDisable();
  }
  c.destroyed_ = true;
  if (c.awoken_) c.OnDestroy();
  scheduler_->StopAll(c);
  scheduler_->CancelInvokes(c);
}

void Runtime::DestroyNow(GameObject& object) {
  if (object.activeInHierarchy_) Deactivate(object);
  std::vector<GameObject*>& tree = sweep_.tree;
  std::vector<Transform*>& stack = sweep_.stack;
  tree.clear();
  stack.assign(1, &object.transform_);
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(t->gameObject_);
    for (Transform* c : t->children_) stack.push_back(c);
  }
  for (GameObject* o : tree) {
    o->destroyPending_ = true;
    for (const auto& c : o->components_) DestroyComponent(*c);
  }
}

void Runtime::Free(GameObject& object) {
  // Children first, so every pointer up the tree stays valid while its subtree goes.
  while (!object.transform_.children_.empty()) Free(object.transform_.children_.back()->gameObject());
  auto& siblings = object.transform_.Siblings();
  siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
  for (const auto& c : object.components_) handles_.Remove(c->handle());
  handles_.Remove(object.handle());
  size_t slot = object.slot_;
  if (slot != objects_.size() - 1) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->slot_ = slot;
  }
  objects_.pop_back();
}

void Runtime::SweepDestroyed() {
  for (size_t i = 0; i < delayedDestroy_.size();) {
    if (!delayedDestroy_[i].object) {
      delayedDestroy_[i] = delayedDestroy_.back();
      delayedDestroy_.pop_back();
    } else if (delayedDestroy_[i].due <= time_.time + kStepEpsilon) {
      Destroy(*delayedDestroy_[i].object);
      delayedDestroy_[i] = delayedDestroy_.back();
      delayedDestroy_.pop_back();
    } else {
      ++i;
    }
  }
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;

  // OnDisable/OnDestroy may queue more destroys; keep going until nothing is left. Each queue is swapped with its
  // emptied working list, so both keep their room for the next sweep.
  std::vector<GameObject*>& dead = sweep_.dead;
  std::vector<Component*>& deadComponents = sweep_.deadComponents;
  dead.clear();
  deadComponents.clear();
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<GameObject>>& queue = sweep_.queue;
    queue.clear();
    queue.swap(destroyQueue_);
    for (const Ref<GameObject>& ref : queue) {
      if (GameObject* o = ref.get()) {
        DestroyNow(*o);
        dead.push_back(o);
      }
    }
    std::vector<Ref<Component>>& components = sweep_.components;
    components.clear();
    components.swap(componentDestroyQueue_);
    for (const Ref<Component>& ref : components) {
      Component* c = ref.get();
      if (c == nullptr || c->destroyed_) continue;
      DestroyComponent(*c);
      deadComponents.push_back(c);
    }
  }

  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });

  for (Component* c : deadComponents) {
    if (c->gameObject_->destroyPending_) continue;  // goes with its object below
    auto& list = c->gameObject_->components_;
    handles_.Remove(c->handle());
    list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
  }
  // Free only trees whose root is not itself going with a destroyed ancestor.
  std::vector<Ref<GameObject>>& roots = sweep_.roots;
  roots.clear();
  for (GameObject* o : dead) {
    Transform* p = o->transform_.parent_;
    if (p == nullptr || !p->gameObject_->destroyPending_) roots.emplace_back(o);
  }
  for (const Ref<GameObject>& r : roots) {
    if (GameObject* o = r.get()) Free(*o);
  }
}

// ---- the frame ---------------------------------------------------------------------------------------------------

void Runtime::RunPendingStarts() {
  // Starts may enable more components; those start in this pass too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    c->startQueued_ = false;
    if (c->enabledState_ && !c->started_ && !c->destroyed_) {
      c->started_ = true;
      c->Start();
    }
  }
  pendingStart_.clear();
}

void Runtime::List(Component& c) {
  auto before = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
  for (HookList& list : hookLists_) {
    if (((c.unusedHooks_ | c.listedHooks_) & list.hook) != 0) continue;
    c.listedHooks_ |= list.hook;
    auto at = std::lower_bound(list.items.begin(), list.items.end(), &c, before);
    // One that joins behind the walk's position waits for the next frame, as it would on a full list.
    if (list.walking && static_cast<size_t>(at - list.items.begin()) < list.next) ++list.next;
    list.items.insert(at, &c);
  }
}

void Runtime::Unlist(Component& c) {
  auto before = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
  for (HookList& list : hookLists_) {
    if ((c.listedHooks_ & list.hook) == 0) continue;
    if (list.walking) {
      // A walk skips the disabled and drops them when it ends, so the positions it walks stay put.
      list.stale = true;
      continue;
    }
    c.listedHooks_ &= static_cast<uint8_t>(~list.hook);
    list.items.erase(std::lower_bound(list.items.begin(), list.items.end(), &c, before));
  }
}

void Runtime::Walk(HookList& list) {
  // Components made during the walk are not started yet, so they wait for the next frame.
  const uint64_t madeBefore = componentsMade_;
  const Hook hook = list.hook;
  list.walking = true;
  for (list.next = 0; list.next < list.items.size();) {
    Component* c = list.items[list.next++];
    if (c->order_ >= madeBefore) break;
    if (!c->started_ || !c->enabledState_) continue;
    switch (hook) {
      case kFixed:
        c->FixedUpdate();
        break;
      case kUpdate:
        c->Update();
        break;
      case kLate:
        c->LateUpdate();
        break;
    }
    if ((c->unusedHooks_ & hook) != 0) list.stale = true;
  }
  list.walking = false;
  if (list.stale) {
    list.stale = false;
    std::erase_if(list.items, [hook](Component* c) {
      const bool off = (c->unusedHooks_ & hook) != 0 || !c->enabledState_;
      if (off) c->listedHooks_ &= static_cast<uint8_t>(~hook);
      return off;
    });
  }
}

void Runtime::Tick(double frameSeconds) {
  Scope scope(*this);
  if (frameSeconds < 0) frameSeconds = 0;
  double delta = std::min(frameSeconds, static_cast<double>(Time::kMaximumDeltaTime)) * time_.timeScale;
  time_.unscaledDeltaTime = static_cast<float>(frameSeconds);
  time_.unscaledTime += frameSeconds;
  time_.time += delta;
  ++time_.frameCount;

  // 0. Input.
  input_->BeginFrame();

  // 1. Fixed steps.
  RunPendingStarts();
  time_.inFixedStep = true;
  time_.deltaTime = static_cast<float>(kFixedStep);
  while (time_.fixedTime + kFixedStep <= time_.time + kStepEpsilon) {
    time_.fixedTime += kFixedStep;
    ++time_.fixedStepCount;
    Walk(hookLists_[0]);
    physics_->Step(static_cast<float>(kFixedStep));  // bodies move, overlaps found, trigger messages sent
    scheduler_->ResumeFixedStep();
  }
  time_.inFixedStep = false;
  time_.deltaTime = static_cast<float>(delta);

  // 2. Updates.
  RunPendingStarts();
  Walk(hookLists_[1]);

  // 3. Delayed calls and routines.
  scheduler_->ResumeAfterUpdate();

  // 4. Tweens, by the scaled delta.
  tweens_->Advance(time_.deltaTime);

  // 5. Late updates and rendering.
  Walk(hookLists_[2]);
  animation_->Step(time_.deltaTime);  // poses settle after LateUpdate, before the frame is drawn
  audio_->Update();                   // sounds that ran their length end before the host mixes this frame
  Canvas::LayoutAll(*this);           // the rectangles drawn now are the ones the next frame's taps hit
  if (renderHook_) renderHook_();

  // 6. End of frame.
  scheduler_->ResumeEndOfFrame();

  // 7. A scene load asked for replaces the scene, then destroys, then the save.
  sceneManager_->EndOfFrame();
  SweepDestroyed();
  // A refused level stops the game with the save as it was before that start: what its components wrote is not
  // kept.
  if (sceneManager_->refused()) {
    prefs_->DropPendingChanges();
  } else {
    prefs_->Commit();
  }
}

template <class Call>
void Runtime::Announce(Call call) {
  // A refused level is not played: its components hear of no pause or quit, and save nothing.
  if (sceneManager_->refused()) return;
  Scope scope(*this);
  // Objects a hook creates hear nothing of a moment that came before them.
  const size_t count = objects_.size();
  for (size_t i = 0; i < count; ++i) {
    GameObject& object = *objects_[i];
    if (!object.activeInHierarchy() || object.destroyed()) continue;
    for (size_t c = 0; c < object.components().size(); ++c) {
      Component& component = *object.components()[c];
      if (component.enabledState_ && !component.destroyed_) call(component);
    }
  }
  prefs_->Commit();
}

void Runtime::ApplicationPause(bool paused) {
  Announce([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::ApplicationQuit() {
  Announce([](Component& c) { c.OnApplicationQuit(); });
}

// ---- lookups -----------------------------------------------------------------------------------------------------

namespace {
GameObject* FindActiveByName(Transform& t, std::string_view name) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name && !o.destroyed()) return &o;
  for (Transform* c : t.children()) {
    if (GameObject* found = FindActiveByName(*c, name)) return found;
  }
  return nullptr;
}
void CollectTagged(Transform& t, std::string_view tag, std::vector<GameObject*>& out) {
  GameObject& o = t.gameObject();
  if (!o.activeInHierarchy()) return;
  if (o.CompareTag(tag) && !o.destroyed()) out.push_back(&o);
  for (Transform* c : t.children()) CollectTagged(*c, tag, out);
}
}  // namespace

GameObject* Runtime::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  GameObject* found = nullptr;
  ForEachScene([&](const Scene& scene) {
    for (Transform* root : scene.roots) {
      if (root->gameObject().name() != first || root->gameObject().destroyed()) continue;
      if (Transform* t = rest.empty() ? root : root->Find(rest)) {
        found = &t->gameObject();
        return true;
      }
    }
    return false;
  });
  return found;
}

GameObject* Runtime::FindByName(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachScene([&](const Scene& scene) {
    for (Transform* root : scene.roots) {
      if ((found = FindActiveByName(*root, name)) != nullptr) return true;
    }
    return false;
  });
  return found;
}

void Runtime::FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  ForEachScene([&](const Scene& scene) {
    for (Transform* root : scene.roots) CollectTagged(*root, tag, out);
    return false;
  });
}

}  // namespace gemshaft
