// Storage for routine frames: size-classed free lists, so starting a routine during play reuses memory instead of
// asking the heap once the pool has warmed up. Frames larger than the biggest class go to the heap.
#pragma once

#include <cstddef>

namespace gemshaft::frame_pool {

void* Allocate(size_t size);
void Release(void* block, size_t size);
// Sees that each size class up to `largest` bytes has at least `count` free blocks, so the routines a game starts
// together in play find their frames waiting.
void Reserve(size_t largest, size_t count);

}  // namespace gemshaft::frame_pool
