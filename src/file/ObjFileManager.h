#pragma once
// Object packs: each object id has one pack ("pl\pl0010.dat") and may need
// the packs of others. The manager chooses the load area of every pack,
// requests a whole set through the file manager as object-pack requests,
// answers readiness questions for the set, and loads the resident packs.

#include "file/ObjPackTables.h"
#include "file/ObjectId.h"

#include <cstdint>

namespace Hw {
class cHeap;
}

// The entry of the substituted id whose variant is -1 or the one asked for;
// null for variant -1 or when there is none.
const cObjDependency* FindObjectDependencies(int id, int variant);
// The own pack's data when loaded, else null (ids without a pack have none).
void* FindLoadedObjectPack(int id);

namespace ObjFileManager {

// What the other subsystems tell the manager; every hook may stay null.
struct cHooks {
    const cObjLoadRecord* (*sceneRecord)(int id); // the scene's own record
    int (*specialTableActive)();                   // the special progress mode
    Hw::cHeap* (*roomArea)(int room);              // area of the room slot holding room
    int (*fileRoom)(int id, int* outRoom);         // placement registry; -1 = current room
    int (*currentRoom)();
    int (*layoutPending)(int id); // the id's layout file is cached and not ready
    void (*requestSuspend)();     // stop the main task for a frame
    void (*endSuspend)();
    void (*waitFrame)(); // default: sleep the task one pass
};
void SetHooks(const cHooks& hooks);
void ResetHooks();
// The heaps behind the named load areas (null: refused).
void SetLoadArea(int area, Hw::cHeap* heap);
Hw::cHeap* GetNamedArea(int area);

int Init();
void Reset();
// The stage table of an area room (the first match); a room without one
// keeps the table chosen before.
void SelectStageTable(int room);
// The chosen stage table, or null.
const cObjStageTable* CurrentStageTable();

// Single packs.
std::uint32_t GetPackSize(int id);
int RequestPack(int id, Hw::cHeap* area, int refKind, int flags);
int RequestPackUnlessStarved(int id, Hw::cHeap* area, int refKind, int flags);
int ReleasePack(int id, int refKind);
int IsPackDone(int id);
int IsPackLoaded(int id);
int IsPackWaitingForMemory(int id);
void* GetPackData(int id, std::uint32_t* outSize = nullptr);
void Pin(int id);
void Unpin(int id);
Hw::cHeap* GetPackArea(int id, int* outTop);
int GetPackRoom(int id);
void GetPackAreaAndRoom(Hw::cHeap** outArea, int* outRoom, int id);
inline void GetLoadArea(Hw::cHeap** outArea, int* outRoom, int id)
{
    GetPackAreaAndRoom(outArea, outRoom, id);
}
// The heap holding the loaded pack, or null.
Hw::cHeap* GetHeap(int id);

// Sets: the own pack and every dependency, and every optional dependency
// whose file exists (an absent one is noted once and left out). The set
// waits for an optional pack it requested, but one that fails to load
// neither fails the set nor keeps it from counting as loaded.
int Request(int id, int variant, int refKind);
inline int Preload(int id, int variant)
{
    return Request(id, variant, 0);
}
int RequestUnlessStarved(int id, int variant);
int RequestAndWait(int id, int variant, int refKind);
void Release(int id, int variant, int refKind);
// A user more, or less, on every request of the set that exists.
void AddRef(int id, int variant);
inline void ReleaseRef(int id, int variant)
{
    Release(id, variant, 0);
}
int IsReady(int id, int variant);
int IsLoaded(int id, int variant);
int IsWaitingForMemory(int id, int variant);
// 1 when a pack of the set is missing or its read failed for good.
int HasFailed(int id, int variant);
void PinWithDependencies(int id, int variant);
void UnpinWithDependencies(int id, int variant);
std::uint32_t GetTotalSize(int id, int variant);

// Main-task loads: the set is requested, the caller's own request only
// keeps it. GetPack does not wait; LoadNow stops the main task until ready.
int GetPack(void** outPack, int id, int variant);
int FindPack(void** outPack, int id);
int LoadNow(void** outData, int id, int variant);
// Once per frame while a suspend is requested.
void CheckPending();
int GetPendingId();

// Requests the resident packs with kind 1 and pumps the file side until
// each is done.
void LoadResident();
void ReleaseResident();

} // namespace ObjFileManager
