#pragma once
// Heaps the application creates besides the game heap set of
// hw/memory/HwHeapLayout.h.

#include "hw/memory/HwHeapLayout.h"

// The "PRI " heap for primitive commands; its owner (start-up's frame
// geometry step) creates and destroys it.
int CreatePrimitiveHeap();
void DestroyPrimitiveHeap();
Hw::cHeap* PrimitiveHeap();
