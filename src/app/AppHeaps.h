#pragma once
// The heap set created at start-up: the root "ALL " and its 18 children.

#include <cstdint>

namespace Hw {
class cHeap;
}

int InitHeaps();
void ShutdownHeaps();
// Clears bits in the flag word of the 8 MiB child of "CORE", "CORE",
// "PL F", "OBJ ", "SCR " and "DBG ".
void ClearGameHeapFlags(std::uint32_t mask);

// The "PRI " heap for primitive commands; its owner (start-up's frame
// geometry step) creates and destroys it.
int CreatePrimitiveHeap();
void DestroyPrimitiveHeap();

// Heap handles for the code that names them; null while not created.
enum class eAppHeap {
    Root, Global, PlayerWork, Sound, Stage, Debug, Core, PlayerFiles, Drop, Obj, Scroll, IdFiles, Rign,
    Hud, IdWork, CoreChild, Save, TargetsLarge, TargetsSmall, Scene, Primitive, Count
};
void* AppHeap(eAppHeap which);
// Root size; a test may lower it to make a child fail.
void SetRootHeapSize(std::uint64_t bytes);
// The heap as the thread library takes it (job queues, task lists).
// STAND-IN: the heaps above are budgets, not Hw::cHeap objects, so this is
// null and the thread library takes its blocks from the global allocator.
Hw::cHeap* AppThreadHeap(eAppHeap which);
