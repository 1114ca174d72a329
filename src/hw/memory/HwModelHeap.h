#pragma once
// The shared heap of the models' bone-matrix arrays and mesh records
// ("PRI ", 4 MiB on "GLB "): created at start-up beside the frame geometry
// buffers, destroyed after every model is released.

#include "hw/memory/HwHeap.h"

#include <cstddef>

namespace Hw {

constexpr std::size_t kModelHeapSize = 0x400000;

// 1, or 0 when it exists already or the parent cannot give it.
int CreateModelHeap(cHeap* parent, std::size_t size = kModelHeapSize);
void DestroyModelHeap();
// Null while the heap is not created.
cHeap* ModelHeap();

} // namespace Hw
