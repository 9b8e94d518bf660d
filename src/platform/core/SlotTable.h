// Slots with generations: the one store behind every id of the runtime that may go stale (objects, routines,
// delayed calls, physics volumes, tweens). An id is a slot index plus the generation it was made in; removing a
// slot raises its generation, so old ids stop matching instead of reaching whatever reuses the slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace gemshaft {

// Slot 0 is never handed out, so a zero index means none. Freed slots are reused last-freed first, before the
// table grows. Values sit in one array, so walks and lookups are cheap, and Add may move them; with `kStable` they
// live in fixed blocks instead, so a reference into the table stays good while it grows (a running callback that
// starts more tweens).
template <class T, bool kStable = false>
class SlotTable {
 public:
  SlotTable() { Grow(); }
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;

  // Takes a slot for `value` and returns its index; its generation is generation(index).
  uint32_t Add(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (end_ == capacity()) Grow();
      index = end_++;
    }
    Slot& s = At(index);
    s.value = std::move(value);
    s.live = true;
    ++live_;
    return index;
  }

  // Makes room for `count` live slots at once, so a game that keeps within it never grows the table in play.
  void Reserve(size_t count) {
    while (capacity() < count + 1) Grow();  // slot 0 is never handed out
  }

  // Frees the slot: its value is reset (captures and handles let go) and its old ids stop matching.
  void Remove(uint32_t index) {
    Slot& s = At(index);
    if (!s.live) return;
    s.value = T{};
    s.live = false;
    ++s.generation;
    free_.push_back(index);
    --live_;
  }

  bool Live(uint32_t index) const { return index < end_ && At(index).live; }
  bool Matches(uint32_t index, uint32_t generation) const {
    if (index >= end_) return false;
    const Slot& s = At(index);
    return s.live && s.generation == generation;
  }
  // The value of a live slot whose generation matches, else null.
  T* Find(uint32_t index, uint32_t generation) { return Matches(index, generation) ? &At(index).value : nullptr; }
  const T* Find(uint32_t index, uint32_t generation) const {
    return Matches(index, generation) ? &At(index).value : nullptr;
  }
  uint32_t generation(uint32_t index) const { return At(index).generation; }

  T& operator[](uint32_t index) { return At(index).value; }
  const T& operator[](uint32_t index) const { return At(index).value; }

  // Indices run from 1 up to end(); a walk checks Live() (slots freed along the way read as not live).
  uint32_t end() const { return end_; }
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };
  static constexpr uint32_t kBlockShift = 6;
  static constexpr uint32_t kBlockSize = 1u << kBlockShift;

  Slot& At(uint32_t index) {
    if constexpr (kStable) {
      return blocks_[index >> kBlockShift][index & (kBlockSize - 1)];
    } else {
      return slots_[index];
    }
  }
  const Slot& At(uint32_t index) const { return const_cast<SlotTable*>(this)->At(index); }
  size_t capacity() const {
    if constexpr (kStable) {
      return blocks_.size() * kBlockSize;
    } else {
      return slots_.size();
    }
  }
  void Grow() {
    if constexpr (kStable) {
      blocks_.push_back(std::make_unique<Slot[]>(kBlockSize));
    } else {
      slots_.resize(slots_.empty() ? kBlockSize : slots_.size() * 2);
    }
    free_.reserve(capacity());  // every slot may be freed at once: removing never asks the heap
  }

  std::vector<Slot> slots_;                      // unless kStable
  std::vector<std::unique_ptr<Slot[]>> blocks_;  // with kStable
  std::vector<uint32_t> free_;
  uint32_t end_ = 1;
  size_t live_ = 0;
};

}  // namespace gemshaft
