#pragma once
// The game's heap set: the root heap "ALL " and its children, created at
// start-up and destroyed at shut-down.

#include "hw/memory/HwHeap.h"

#include <cstddef>
#include <cstdint>

namespace Hw {

class cHeapSystem;

// Heaps of the set, in creation order (the root first, the scene heap last).
enum eGameHeap : int {
    kHeapRoot,       // "ALL "
    kHeapGlobal,     // "GLB "
    kHeapPlayerWork, // "PL W"
    kHeapSound,
    kHeapStageRooms,
    kHeapDebug,      // "DBG ", falls back to "OBJ "
    kHeapCore,       // "CORE"
    kHeapPlayerFile, // "PL F"
    kHeapDrop,       // "DROP"
    kHeapObject,     // "OBJ "
    kHeapScroll,     // "SCR "
    kHeapLayoutFile, // "IDFi"
    kHeapRign,       // "RIGN"
    kHeapScreens,
    kHeapLayout,     // "ID  "
    kHeapCoreChild,
    kHeapServices,
    kHeapTargets,
    kHeapTargetsSmall,
    kHeapScene,      // "SCN ", created by the scene manager
    kGameHeapCount
};

struct GameHeapInfo {
    const char* label; // four characters, or "" for an unlabelled heap
    bool variable;     // a variable heap, else a virtual one (the root is OS-backed)
    std::size_t size;
    eGameHeap parent;
};

const GameHeapInfo& GetGameHeapInfo(eGameHeap id);
cHeap* GetGameHeap(eGameHeap id);
cHeapSystem* GetRootHeap();
// The heap with this four-character label, or null.
cHeap* FindHeap(const char* label);

// Creates the root and its 18 children and links "DBG " to "OBJ ": 1, or 0
// at the first heap that cannot be created.
int InitHeaps();
// Destroys the children in shut-down order; the root and the services heap
// stay, as do heaps their owners destroy ("SCN " is destroyed here).
void ShutdownHeaps();
// Destroys what ShutdownHeaps leaves: the services heap and the root.
void DestroyRootHeaps();
// Clears the bits in the flag words of the game heaps that scenes reuse.
void ClearGameHeapFlags(std::uint32_t mask);

} // namespace Hw
