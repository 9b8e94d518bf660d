/*
 * Keeps released routine frames in one free list per size class, linked through the blocks
 * themselves, and hands them out again last in, first out.
 */
#include "platform/routine/FramePool.h"

#include <array>
#include <new>

namespace gemshaft::frame_pool {
namespace {

constexpr std::array<size_t, 7> kClasses = {128, 256, 512, 1024, 2048, 4096, 8192};

struct FreeBlock {
  FreeBlock* next;
};

// One list per size class. Routines run on the game thread only.
std::array<FreeBlock*, kClasses.size()> freeLists{};

int ClassOf(size_t size) {
  for (size_t i = 0; i < kClasses.size(); ++i) {
    if (size <= kClasses[i]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void* Allocate(size_t size) {
  int c = ClassOf(size);
  if (c < 0) return ::operator new(size);
  if (FreeBlock* b = freeLists[static_cast<size_t>(c)]) {
    freeLists[static_cast<size_t>(c)] = b->next;
    return b;
  }
  // Takes the full class size, not the requested one: a 300-byte frame gets 512 bytes, so the
  // block can later serve other requests of its class.
  return ::operator new(kClasses[static_cast<size_t>(c)]);
}

// size must be the one given to Allocate(), since it alone decides between a list and the heap.
void Release(void* block, size_t size) {
  int c = ClassOf(size);
  if (c < 0) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = freeLists[static_cast<size_t>(c)];
  freeLists[static_cast<size_t>(c)] = b;
}

void Reserve(size_t largest, size_t count) {
  for (size_t c = 0; c < kClasses.size() && kClasses[c] <= largest; ++c) {
    size_t free = 0;
    for (FreeBlock* b = freeLists[c]; b != nullptr && free < count; b = b->next) ++free;
    for (; free < count; ++free) Release(::operator new(kClasses[c]), kClasses[c]);
  }
}

}  // namespace gemshaft::frame_pool
