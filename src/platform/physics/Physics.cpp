#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace gemshaft {
namespace {

constexpr float kFriction = 0.6f;
constexpr int kBodyIterations = 3;
// How near a change must come to a sleeping body to wake it.
constexpr float kSleepMargin = 0.05f;

// Takes `slot` out of a cell's list (the order of a cell's list is of no account).
void Take(CellMap::Cell& cell, int slot) {
  *std::find(cell.begin(), cell.end(), slot) = cell.back();
  cell.pop_back();
}

uint64_t PairKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return uint64_t(uint32_t(a)) << 32 | uint32_t(b);
}

}  // namespace

Physics::Physics() {
  // Room for a busy level's volumes, pairs, messages and query lists, taken as the physics is made: a frame that
  // first meets a crowd at the counters or a heap of finds on the mine floor grows none of them.
  records_.Reserve(512);
  bodies_.reserve(128);
  pairs_.reserve(1024);
  found_.reserve(1024);
  messages_.reserve(1024);
  changed_.reserve(256);
  moved_.reserve(256);
  scratch_.reserve(64);
  waking_.reserve(64);
}
Physics::~Physics() = default;

// ---- registration ------------------------------------------------------------------------------------------------

void Physics::Add(Collider& collider) {
  if (collider.slot_ >= 0) return;
  const int slot = static_cast<int>(records_.Add(Record{}));
  collider.slot_ = slot;
  Record& r = records_[static_cast<size_t>(slot)];
  r.collider = &collider;
  r.object = &collider.gameObject();
  r.controller = ComponentCast<CharacterController>(&collider) != nullptr;
  if (r.controller) controllers_.push_back(slot);
  ++r.object->transform().volumes_;
  Rigidbody* body = r.object->GetComponent<Rigidbody>();
  if (body != nullptr && body->registered_) {
    SetAsleep(*body, false);  // a sleeper's volumes are all filed as sleeping or none is
    r.body = body;
    body->slots_.push_back(slot);
  }
  Update(r);
  File(slot);
  Wake(r.bounds);
  // Fields set right after the component was added (the usual way to make one) are read at the next step.
  Moved(r.object->transform());
}

void Physics::Remove(Collider& collider) {
  int slot = collider.slot_;
  if (slot < 0) return;
  Record& r = records_[static_cast<size_t>(slot)];
  Wake(r.bounds);  // while still filed
  if (r.body != nullptr) SetAsleep(*r.body, false);
  Unfile(slot);
  if (r.body != nullptr) std::erase(r.body->slots_, slot);
  if (r.controller) std::erase(controllers_, slot);
  Transform& t = r.object->transform();
  if (--t.volumes_ == 0 && t.movedListed_) {
    t.movedListed_ = false;
    std::erase(moved_, &t);
  }
  std::erase_if(pairs_, [slot](uint64_t key) { return int(key >> 32) == slot || int(uint32_t(key)) == slot; });
  records_.Remove(static_cast<uint32_t>(slot));
  collider.slot_ = -1;
}

void Physics::Add(Rigidbody& body) {
  if (body.registered_) return;
  body.registered_ = true;
  body.asleep_ = false;
  bodies_.push_back(&body);
  for (const auto& c : body.gameObject().components()) {
    auto* collider = ComponentCast<Collider>(c.get());
    if (collider == nullptr || collider->slot_ < 0) continue;
    Record& r = records_[static_cast<size_t>(collider->slot_)];
    r.body = &body;
    MarkChanged(r);  // a mover now: its volumes may make pairs they could not make before
    body.slots_.push_back(collider->slot_);
  }
}

void Physics::Remove(Rigidbody& body) {
  if (!body.registered_) return;
  SetAsleep(body, false);
  body.registered_ = false;
  std::erase(bodies_, &body);
  for (int slot : body.slots_) records_[static_cast<size_t>(slot)].body = nullptr;
  body.slots_.clear();
  // Pairs that no longer have a mover on either side end like a volume leaving: silently.
  std::erase_if(pairs_,
                [this](uint64_t key) { return !Mover(records_[key >> 32]) && !Mover(records_[uint32_t(key)]); });
}

// ---- the grid ----------------------------------------------------------------------------------------------------

void Physics::Update(Record& r) {
  Update(r, r.collider->Describe());
}

void Physics::Update(Record& r, const LocalShape& local) {
  const Transform& t = r.object->transform();
  r.stamp = t.ChangeStamp();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  // Compared bit for bit, so the shape is exactly the one made afresh.
  auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; };
  if (r.placed && local.kind == Shape::Kind::Box && local == r.local && same(rotation, r.rotation) &&
      same(scale, r.scale)) {
    r.shape.centre = t.position() + rotation * (scale * local.center);
    r.bounds = {r.shape.centre - r.reach, r.shape.centre + r.reach};
  } else {
    r.local = local;
    r.rotation = rotation;
    r.scale = scale;
    r.placed = true;
    r.shape = Collider::Place(local, t.position(), rotation, scale);
    r.bounds = r.shape.Bounds();
    if (local.kind == Shape::Kind::Box) r.reach = r.shape.BoxReach();
  }
  MarkChanged(r);
}

void Physics::MarkChanged(Record& r) {
  if (r.changed) return;
  r.changed = true;
  changed_.push_back(r.collider->slot_);
}

void Physics::File(int slot) {
  Record& r = records_[static_cast<size_t>(slot)];
  const CellRange range = CellRange::Of(r.bounds);
  r.big = range.Count() > kMaxCells;
  if (r.big) {
    big_.push_back(slot);
    return;
  }
  r.cells = range;
  r.cells.ForEach([&](uint64_t key) { grid_[key].push_back(slot); });
}

void Physics::Unfile(int slot) {
  Record& r = records_[static_cast<size_t>(slot)];
  if (r.big) {
    std::erase(big_, slot);
    r.big = false;
    return;
  }
  r.cells.ForEach([&](uint64_t key) { Take(grid_[key], slot); });
  r.cells = CellRange{};
}

void Physics::Moved(Transform& transform) {
  if (transform.movedListed_) return;
  transform.movedListed_ = true;
  moved_.push_back(&transform);
}

void Physics::Refresh() {
  // Bringing a volume up to date moves no transform, so the list does not grow while it is read.
  for (Transform* t : moved_) {
    t->movedListed_ = false;
    for (const auto& c : t->gameObject().components()) {
      const Collider* collider = ComponentCast<Collider>(c.get());
      if (collider != nullptr && collider->slot_ >= 0) Refresh(collider->slot_);
    }
  }
  moved_.clear();
}

void Physics::Refresh(int slot) {
  Record& r = records_[static_cast<size_t>(slot)];
  const LocalShape local = r.collider->Describe();
  // The body's own step has already placed a volume it moved.
  if (r.object->transform().ChangeStamp() == r.stamp && local == r.local) return;
  // Only a solid volume holds a body up or pushes it: a trigger that moves leaves the sleepers around it asleep
  // (a solid turned trigger was solid where it stood, and what rested on it falls).
  if (!r.local.trigger) Wake(r.bounds);
  Update(r, local);
  if (!r.local.trigger) Wake(r.bounds);
  Refile(slot);
}

template <class F>
void Physics::QuerySleepers(const Aabb& box, F&& visit) {
  for (int slot : bigSleepers_) visit(slot);
  const CellRange range = CellRange::Of(box);
  if (range.Count() > kMaxCells) {
    sleepers_.ForEachCell([&](const CellMap::Cell& cell) {
      for (int slot : cell) visit(slot);
    });
    return;
  }
  range.ForEach([&](uint64_t key) {
    if (const CellMap::Cell* cell = sleepers_.Find(key)) {
      for (int slot : *cell) visit(slot);
    }
  });
}

void Physics::Wake(const Aabb& around) {
  // A body wakes when one of its volumes, grown by the margin, overlaps `around`. The grid finds the candidates near
  // `around` (grown a little more, so rounding cannot lose one); each is then tested exactly so.
  Aabb near = around;
  near.min -= Vector3(2 * kSleepMargin);
  near.max += Vector3(2 * kSleepMargin);
  if (asleepCount_ == 0) return;
  waking_.clear();
  auto consider = [&](int slot) {
    const Record& r = records_[static_cast<size_t>(slot)];
    Aabb mine = r.bounds;
    mine.min -= Vector3(kSleepMargin);
    mine.max += Vector3(kSleepMargin);
    if (mine.Overlaps(around)) waking_.push_back(r.body);
  };
  QuerySleepers(near, consider);
  // Waking takes volumes out of the cells just read, so it waits until they are read.
  for (Rigidbody* body : waking_) SetAsleep(*body, false);
}

void Physics::SetAsleep(Rigidbody& body, bool asleep) {
  if (body.asleep_ == asleep) return;
  body.asleep_ = asleep;
  if (asleep) {
    ++asleepCount_;
  } else {
    --asleepCount_;
  }
  for (int slot : body.slots_) {
    Record& r = records_[static_cast<size_t>(slot)];
    if (asleep) {
      const CellRange range = CellRange::Of(r.bounds);
      r.sleepBig = range.Count() > kMaxCells;
      if (r.sleepBig) {
        bigSleepers_.push_back(slot);
      } else {
        r.sleepCells = range;
        r.sleepCells.ForEach([&](uint64_t key) { sleepers_[key].push_back(slot); });
      }
    } else if (r.sleepBig) {
      std::erase(bigSleepers_, slot);
      r.sleepBig = false;
    } else {
      r.sleepCells.ForEach([&](uint64_t key) { Take(sleepers_[key], slot); });
      r.sleepCells = CellRange{};
    }
  }
}

void Physics::Refile(int slot) {
  const Record& r = records_[static_cast<size_t>(slot)];
  if (!r.big && CellRange::Of(r.bounds) == r.cells) return;
  Unfile(slot);
  File(slot);
}

// ---- the step ----------------------------------------------------------------------------------------------------

void Physics::Step(float dt) {
  Refresh();
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic) continue;
    // A resting body sleeps until it is pushed or moved, or something around it changes.
    if (body->asleep_ && body->velocity == Vector3(0.0f) && body->transform().ChangeStamp() == body->sleepStamp_) {
      continue;
    }
    SetAsleep(*body, false);
    MoveBody(*body, dt);
  }
  FindPairs();
  // Handlers may switch volumes on and off or destroy things; each message re-checks its two volumes.
  for (size_t i = 0; i < messages_.size(); ++i) Send(messages_[i]);
  messages_.clear();
}

void Physics::MoveBody(Rigidbody& body, float dt) {
  if (body.useGravity) body.velocity.y += kGravity * dt;
  Vector3 start = body.transform().position();
  // Calls touch(contact) for each overlap of the body's solid volumes with solid volumes that don't move on
  // their own (no body, or a kinematic one).
  auto contacts = [&](auto&& touch) {
    for (int slot : body.slots_) {
      Record& own = records_[static_cast<size_t>(slot)];
      if (own.collider->isTrigger()) continue;
      scratch_.clear();
      Query(own.shape.Bounds(), [&](int other) { scratch_.push_back(other); });
      for (int other : scratch_) {
        const Record& o = records_[static_cast<size_t>(other)];
        if (o.object == own.object || o.collider->isTrigger() || o.controller) continue;
        if (o.body != nullptr && !o.body->isKinematic) continue;
        Contact contact;
        if (Penetration(own.shape, o.shape, contact)) touch(contact);
      }
    }
  };
  auto translate = [&](Vector3 d) {
    for (int slot : body.slots_) records_[static_cast<size_t>(slot)].shape.Translate(d);
  };

  // Where the step would take it decides the contacts: each takes the speed that would carry the body past
  // touching, and dry friction takes 0.6 of that from the speed along it. Only then does the body move, so a
  // body held by friction stays put.
  Vector3 moved = body.velocity * dt;
  translate(moved);
  contacts([&](const Contact& c) {
    float into = glm::dot(body.velocity, c.normal);
    if (into >= 0) return;
    float taken = std::min(c.depth / dt, -into);
    body.velocity += c.normal * taken;
    Vector3 slide = body.velocity - c.normal * glm::dot(body.velocity, c.normal);
    float speed = glm::length(slide);
    if (speed > 1e-6f) body.velocity -= slide * (std::min(speed, taken * kFriction) / speed);
  });
  translate(body.velocity * dt - moved);
  moved = body.velocity * dt;

  // Then out of whatever it still overlaps.
  for (int iteration = 0; iteration < kBodyIterations; ++iteration) {
    bool touched = false;
    contacts([&](const Contact& c) {
      touched = true;
      Vector3 push = c.normal * c.depth;
      moved += push;
      translate(push);
      float into = glm::dot(body.velocity, c.normal);
      if (into < 0) body.velocity -= c.normal * into;
    });
    if (!touched) break;
  }
  if (glm::length(moved) < 1e-6f && glm::length(body.velocity) < 1e-6f && !body.slots_.empty()) {
    body.velocity = Vector3(0.0f);
    for (int slot : body.slots_) Update(records_[static_cast<size_t>(slot)]);  // undo the trial moves
    SetAsleep(body, true);
    body.sleepStamp_ = body.transform().ChangeStamp();
    return;
  }
  body.transform().SetPosition(start + moved);
  for (int slot : body.slots_) {
    Update(records_[static_cast<size_t>(slot)]);
    Refile(slot);
  }
}

bool Physics::Touching(const Collider& a, const Collider& b) const {
  if (a.slot_ < 0 || b.slot_ < 0) return false;
  return std::binary_search(pairs_.begin(), pairs_.end(), PairKey(a.slot_, b.slot_));
}

bool Physics::TriggerPair(int a, int b) const {
  const Record& ra = records_[static_cast<size_t>(a)];
  const Record& rb = records_[static_cast<size_t>(b)];
  if (ra.object == rb.object || (!ra.collider->isTrigger() && !rb.collider->isTrigger())) return false;
  const bool moverA = Mover(ra), moverB = Mover(rb);
  if (!moverA && !moverB) return false;
  // Tested from the mover's side, the lower slot's when both move, as it always was.
  const bool fromA = moverA && (!moverB || a < b);
  return fromA ? Overlapping(ra.shape, rb.shape) : Overlapping(rb.shape, ra.shape);
}

void Physics::FindPairs() {
  found_.clear();
  // Movers that are awake or changed search all around them; sleeping ones that stood still are searched only
  // near the volumes that changed.
  auto searched = [this](const Record& r) { return Mover(r) && (r.changed || r.body == nullptr || !r.body->asleep_); };
  // A pair that no search below looks at again stands as it was.
  for (uint64_t key : pairs_) {
    const Record &a = records_[key >> 32], &b = records_[uint32_t(key)];
    if (!a.changed && !b.changed && !searched(a) && !searched(b)) found_.push_back(key);
  }
  // A pair of two searched volumes is found from both; the sort below keeps one.
  auto search = [this](int slot) {
    Query(records_[static_cast<size_t>(slot)].bounds, [&](int other) {
      if (TriggerPair(slot, other)) found_.push_back(PairKey(slot, other));
    });
  };
  for (const Rigidbody* body : bodies_) {
    if (body->asleep_) continue;
    for (int slot : body->slots_) search(slot);
  }
  for (int slot : controllers_) {
    if (records_[static_cast<size_t>(slot)].body == nullptr) search(slot);  // else searched with its body
  }
  // The sleeping movers that changed (an awake or bodiless one was searched above).
  for (int slot : changed_) {
    const Record& r = records_[static_cast<size_t>(slot)];
    if (r.collider != nullptr && r.changed && r.body != nullptr && r.body->asleep_) search(slot);
  }
  // A changed volume that does not move on its own pairs only with a mover: the awake ones found it above, the
  // sleeping ones have their own grid.
  for (int slot : changed_) {
    Record& r = records_[static_cast<size_t>(slot)];
    if (r.collider == nullptr || !r.changed) continue;  // gone since, or listed twice
    r.changed = false;
    if (Mover(r)) continue;
    QuerySleepers(r.bounds, [&](int other) {
      if (records_[static_cast<size_t>(other)].bounds.Overlaps(r.bounds) && TriggerPair(slot, other)) {
        found_.push_back(PairKey(slot, other));
      }
    });
  }
  changed_.clear();
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());

  auto message = [this](Event e, uint64_t key) {
    messages_.push_back({e, records_[key >> 32].collider, records_[uint32_t(key)].collider});
  };
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < found_.size()) {
    if (j == found_.size() || (i < pairs_.size() && pairs_[i] < found_[j])) {
      message(Event::Exit, pairs_[i++]);
    } else if (i == pairs_.size() || found_[j] < pairs_[i]) {
      message(Event::Enter, found_[j++]);
    } else {
      message(Event::Stay, found_[j++]);
      ++i;
    }
  }
  pairs_.swap(found_);
}

void Physics::Send(const Message& m) {
  auto deliver = [&m](Collider* to, Collider& other) {
    GameObject& object = to->gameObject();
    // By index: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
      Component& c = *object.components()[i];
      if (c.destroyed()) continue;
      switch (m.event) {
        case Event::Enter:
          c.OnTriggerEnter(other);
          break;
        case Event::Stay:
          c.OnTriggerStay(other);
          break;
        case Event::Exit:
          c.OnTriggerExit(other);
          break;
      }
      if (to->slot_ < 0 || other.slot_ < 0) return;
    }
  };
  auto live = [](const Ref<Collider>& r) { return r && r->slot_ >= 0 ? r.get() : nullptr; };
  Collider *a = live(m.a), *b = live(m.b);
  if (a == nullptr || b == nullptr) return;
  deliver(a, *b);
  a = live(m.a), b = live(m.b);
  if (a == nullptr || b == nullptr) return;
  deliver(b, *a);
}

void Physics::SolidsAround(const Aabb& box, const GameObject& self, std::vector<Shape>& out) {
  Refresh();
  Query(box, [&](int slot) {
    const Record& r = records_[static_cast<size_t>(slot)];
    bool loose = r.body != nullptr && !r.body->isKinematic;
    if (r.object != &self && !r.collider->isTrigger() && !loose) out.push_back(r.shape);
  });
}

// ---- queries -----------------------------------------------------------------------------------------------------

void Physics::Overlap(const Shape& shape, std::vector<Collider*>& out) {
  Refresh();
  Query(shape.Bounds(), [&](int slot) {
    const Record& r = records_[static_cast<size_t>(slot)];
    if (Overlapping(shape, r.shape)) out.push_back(r.collider);
  });
}

void Physics::OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out) {
  Overlap(Shape::Capsule(centre, centre, radius), out);
}

void Physics::OverlapBox(Vector3 centre, Vector3 halfExtents, Quaternion rotation, std::vector<Collider*>& out) {
  Overlap(Shape::Box(centre, rotation, halfExtents), out);
}

}  // namespace gemshaft
