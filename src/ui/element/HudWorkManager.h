#pragma once
// The owner of every live UI element. Elements are made by id through the
// element factory, given their group, priority and layer, updated once a
// frame in creation order (elements made during the pass included) and
// deleted at the end-of-frame sweep once dead.
//
// The lock is re-entrant (elements make elements from their Start, OnOpen
// and Update) and lives from program start: calls before Startup lock too.

#include <cstddef>
#include <cstdint>

class cHudWork;
class HwCriticalSection;

namespace Hw {
class cHeap;
}

namespace HudWorkManager {

constexpr int kCapacity = 1024;
constexpr int kPriorityDefault = 255;
constexpr int kAlwaysRunLayer = 72;

// HudLayerDefaultTable: the layer of a new element by its id.
struct cLayerRow {
    std::uint32_t hudId;
    std::int32_t layer;
    std::int32_t room;  // -1 any room
    std::uint32_t match; // 4 the id, 2 all but the scene digits, 1 the category, 0 any
};
constexpr int kLayerRows = 64;
const cLayerRow* LayerDefaultTable();
// The default layer of an id in the current room, 0 without a row.
int FindDefaultLayer(std::uint32_t hudId);

// 1 once started: the element heap (from `uiHeap`, the "ID  " heap without
// one) and the list pool.
int Startup(Hw::cHeap* uiHeap = nullptr);
// Every element still listed dropped without any of its operations.
void Shutdown();
int IsStarted();

cHudWork* Create(std::uint32_t hudId, int priority, int offsetIndex);
// The first listed element of the id (and the key unless it is -1); dead
// ones until the sweep.
cHudWork* Find(std::uint32_t hudId, int instanceKey = -1);
void Update();
void KillDead();
void SetSoloLayer(int layer);
void ClearSoloLayer();
int GetSoloLayer();

int AcquireGroup(int* handle, std::uint32_t hudId, int priority);
void ReleaseGroup(int* handle);
int HasNoLayout(std::uint32_t hudId);

// Listed elements (dead ones too), and the i-th in list order.
int GetCount();
cHudWork* GetAt(int index);
HwCriticalSection& GetLock();

} // namespace HudWorkManager
