/*
 * Builds and tears down the game's set of heaps from one table indexed by eGameHeap. InitHeaps
 * creates the root and then the table rows in order, ShutdownHeaps destroys in an order of its
 * own, and DestroyRootHeaps comes last because the services heap and the root outlive the others.
 * The heap objects are statics, so GetGameHeap answers a pointer whether or not that heap has been
 * created.
 */
#include "hw/memory/HwHeapLayout.h"

#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"

#include <cstring>

namespace Hw {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Rows follow the order of eGameHeap, and a parent must stand before its children because
// InitHeaps creates them by index.
constexpr GameHeapInfo kHeaps[kGameHeapCount] = {
    {"ALL ", false, 0x5CC80000, kHeapRoot},
    {"GLB ", false, 0x3200000, kHeapRoot},
    {"PL W", false, 0x40000, kHeapRoot},
    {"", false, 0x6400000, kHeapRoot},
    {"", true, 0x14000000, kHeapRoot},
    {"DBG ", false, 0, kHeapRoot},
    {"CORE", true, 0x6400000, kHeapRoot},
    {"PL F", true, 0x4000000, kHeapRoot},
    {"DROP", true, 0x400000, kHeapRoot},
    {"OBJ ", true, 0xB400000, kHeapRoot},
    {"SCR ", true, 0xA000000, kHeapRoot},
    {"IDFi", true, 0x3200000, kHeapRoot},
    {"RIGN", false, 0x100000, kHeapRoot},
    {"", false, 0x3200000, kHeapRoot},
    {"ID  ", false, 0x1E00000, kHeapRoot},
    {"", true, 8 * kMiB, kHeapCore},
    {"", false, 10 * kMiB, kHeapRoot},
    {"", false, 0x9600000, kHeapRoot},
    {"", false, 0x1500000, kHeapRoot},
    {"SCN ", false, 0x1800000, kHeapRoot},
};

// kHeapCoreChild goes before kHeapCore, its parent in the table.
constexpr eGameHeap kShutdownOrder[] = {
    kHeapCoreChild, kHeapCore,    kHeapDrop,  kHeapPlayerFile, kHeapObject,     kHeapScroll,
    kHeapLayoutFile, kHeapRign,   kHeapScreens, kHeapLayout,   kHeapDebug,      kHeapScene,
    kHeapStageRooms, kHeapSound,  kHeapPlayerWork, kHeapGlobal, kHeapTargets,   kHeapTargetsSmall,
};

constexpr eGameHeap kSceneReusedHeaps[] = {kHeapCoreChild, kHeapCore, kHeapPlayerFile,
                                           kHeapObject,    kHeapScroll, kHeapDebug};

// Every heap of the set has both kinds of object; the table says which is used.
struct GameHeapSlot {
    cHeapVirtual virtualHeap;
    cHeapVariable variableHeap;
};

// Defined before gSlots, so it is destroyed after them: a virtual heap's destructor may still hand
// its OS heap back to the root.
cHeapSystem gRoot;
GameHeapSlot gSlots[kGameHeapCount];

} // namespace

const GameHeapInfo& GetGameHeapInfo(eGameHeap id)
{
    return kHeaps[id];
}

cHeapSystem* GetRootHeap()
{
    return &gRoot;
}

cHeap* GetGameHeap(eGameHeap id)
{
    if (id < 0 || id >= kGameHeapCount) {
        return nullptr;
    }
    // The root has an object of its own outside gSlots, so the table's flag must not pick one for
    // it.
    if (id == kHeapRoot) {
        return &gRoot;
    }
    return kHeaps[id].variable ? static_cast<cHeap*>(&gSlots[id].variableHeap) : &gSlots[id].virtualHeap;
}

cHeap* FindHeap(const char* label)
{
    if (label == nullptr || label[0] == '\0') {
        return nullptr;
    }
    for (int i = 0; i < kGameHeapCount; ++i) {
        // The whole label must match, padding included: "GLB" does not find "GLB ".
        if (std::strcmp(kHeaps[i].label, label) == 0) {
            return GetGameHeap(static_cast<eGameHeap>(i));
        }
    }
    return nullptr;
}

int InitHeaps()
{
    if (gRoot.Create(kHeaps[kHeapRoot].size) == 0) {
        return 0;
    }
    // Stops before kHeapScene. On failure the heaps created so far stay created.
    for (int i = kHeapGlobal; i < kHeapScene; ++i) {
        const GameHeapInfo& info = kHeaps[i];
        cHeap* parent = GetGameHeap(info.parent);
        const int ok = info.variable ? gSlots[i].variableHeap.Create(info.size, parent)
                                     : gSlots[i].virtualHeap.Create(info.size, parent);
        if (ok == 0) {
            return 0;
        }
    }
    GetGameHeap(kHeapDebug)->SetNext(GetGameHeap(kHeapObject));
    return 1;
}

void ShutdownHeaps()
{
    for (eGameHeap id : kShutdownOrder) {
        cHeap* heap = GetGameHeap(id);
        heap->ClearNext();
        heap->Destroy();
    }
}

void DestroyRootHeaps()
{
    // The services heap gives its OS heap and its budget back to the root, so it goes first.
    GetGameHeap(kHeapServices)->Destroy();
    gRoot.Destroy();
}

void ClearGameHeapFlags(std::uint32_t mask)
{
    for (eGameHeap id : kSceneReusedHeaps) {
        cHeap* heap = GetGameHeap(id);
        if (heap->TestFlags(mask) != 0) {
            heap->SetFlags(mask, 0);
        }
    }
}

} // namespace Hw
