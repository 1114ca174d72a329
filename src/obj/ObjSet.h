#pragma once
// The placement registry's interface: the scene flow starts and ends it,
// adds and removes the rooms' placements and runs its two passes each
// frame; room scripts, cut-scene code, gimmicks and items find, change,
// hold, release and pin the placed objects by key.
//
// A key (id, number, room) names the entries of the used list whose record
// has that object id and entry number and whose room is the one given; room
// -2 is the current area room. Queries answer for the first such entry,
// changes act on every one. A key that matches nothing does nothing and
// answers 0, null or -1.

#include "obj/ObjSetEntry.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cDatPack;
class cObj;
struct ObjSpawnInfo;
namespace Hw {
class cHeap;
}

constexpr int kObjSetCurrentRoom = -2;

// What the registry asks of the scene and of later subsystems. Unset
// entries behave as a game without them: the scene manager's area room, no
// player start position, no break-pieces operation, no stage-object set-up.
struct cObjSetServices {
    int (*areaRoom)() = nullptr;
    bool (*playerStart)(D3DXVECTOR4* out) = nullptr;
    // The breakable's break-pieces operation (piece -1: every piece).
    void (*breakPieces)(cObj* object, int piece) = nullptr;
    // Its release-pieces operation: the pieces back whole (-1: every one).
    void (*releasePieces)(cObj* object, int piece) = nullptr;
    // A new background object: its part word and the stage-object switches
    // (0x10, 0x20) its record asks for.
    void (*stageObject)(cObj* object, std::uint16_t partWord, std::uint32_t switches) = nullptr;
};
void ObjSetSetServices(const cObjSetServices& services);

// ---- life cycle and frame ----
// The pools come from parent (null: the object manager's heap); 1, or 0
// with nothing made.
int ObjSetStart(Hw::cHeap* parent = nullptr);
void ObjSetShutdown();
int ObjSetIsStarted();
// Adds a loaded room's placements: the room id, the load area that holds
// the room's pack, and the pack.
void ObjSetLoadRoom(int room, Hw::cHeap* area, const cDatPack& pack);
int ObjSetIsRoomReady(int room);
// One frame pass and one load pass for the entries of the room.
void ObjSetStartRoom(int room);
void ObjSetUnloadRoom(int room);
void ObjSetBeginEntry();
int ObjSetIsEntryDone();
void ObjSetEndEntry();
// The frame pass and the load pass; both take the registry's lock.
void ObjSetUpdate();
void ObjSetUpdateLoads();

// ---- queries ----
cObj* ObjSetFindObj(std::uint32_t id, int number, int room);
cObj* ObjSetFindObjByLabel(std::uint32_t id, int label, int room);
int ObjSetGetNumberOfObj(const cObj* object);
int ObjSetExists(std::uint32_t id, int number, int room);
int ObjSetExistsByLabel(std::uint32_t id, int label, int room);
int ObjSetIsConsumed(std::uint32_t id, int number, int room);
int ObjSetGetPosition(D3DXVECTOR4* out, std::uint32_t id, int number, int room);
inline int ObjSetGetEntryPosition(D3DXVECTOR4* out, std::uint32_t id, int number, int room)
{
    return ObjSetGetPosition(out, id, number, room);
}
int ObjSetApply(ObjSpawnInfo* spawn, std::uint32_t id, int number, int room);
int ObjSetIsPinned(std::uint32_t id, int number, int room);
int ObjSetGetFileRoom(int id);
// The object file manager's hook form: 1 and the room (-1: the current
// area room) when the current area's file-room table has the id.
int ObjSetFileRoomHook(int id, int* outRoom);
int ObjSetAreRequestsReady();
int ObjSetChestsTotal();
int ObjSetChestsLoaded();
int ObjSetChestsOpened();
int ObjSetChestsOpenedInChapter();
// Treasures found (statistics word 46) x 100 / the treasures placed, the
// product in 64 bits; 0 without any placed.
int TreasurePercent();
inline int ObjSetChestPercent() { return TreasurePercent(); }

// ---- changes by key ----
using ObjSetObjectFunc = void (*)(cObj* object);
void ObjSetSetActive(std::uint32_t id, int number, int active, int room);
void ObjSetSetPosition(std::uint32_t id, int number, const D3DXVECTOR4& position, int room);
void ObjSetSetPositionXyz(std::uint32_t id, int number, float x, float y, float z, int room);
void ObjSetSetPlacement(std::uint32_t id, int number, const D3DXVECTOR4& position, const D3DXMATRIX& matrix,
                        std::uint32_t word, int room);
// Override position and matrix, hold cleared: the entry's object is created
// there (the linked drop of a defeated object).
void ObjSetReleaseAt(std::uint32_t id, int number, const D3DXVECTOR4& position, const D3DXMATRIX& matrix, int room);
void ObjSetSetFollow(std::uint32_t id, int number, int on, int room);
void ObjSetRunRuleCallback(std::uint32_t id, int number, int room);
void ObjSetForEachMatch(std::uint32_t id, int number, ObjSetObjectFunc function, int room);
void ObjSetForEachOfId(std::uint32_t id, ObjSetObjectFunc function, int room);
void ObjSetBreakAll(std::uint32_t id, int number, int room);
// The release-pieces operation with -1 on the live object of every match.
void ObjSetCallReleasePieces(std::uint32_t id, int number, int room);
// The live object of every matching entry: its transform reset (the
// reset operation), or, for an enemy, its notification with -1.
void ObjSetResetObjects(std::uint32_t id, int number, int room);
void ObjSetNotifyObjects(std::uint32_t id, int number, int room);
void ObjSetDisable(std::uint32_t id, int number, int on, int room);
void ObjSetDisableOfId(std::uint32_t id, int on, int room);
void ObjSetDisableWithNumber(int number, int on, int room);
// The disable flag under its other name: a suppressed entry's object may
// not exist, even while its conditions hold.
inline void ObjSetSuppressMatch(std::uint32_t id, int number, int on, int room)
{
    ObjSetDisable(id, number, on, room);
}
inline void ObjSetSuppressOfId(std::uint32_t id, int on, int room)
{
    ObjSetDisableOfId(id, on, room);
}
inline void ObjSetSuppressWithNumber(int number, int on, int room)
{
    ObjSetDisableWithNumber(number, on, room);
}
void ObjSetHold(std::uint32_t id, int number, int on, int room);
void ObjSetHoldOfId(std::uint32_t id, int on, int room);
void ObjSetHoldWithNumber(int number, int on, int room);
inline void ObjSetForEachWithNumber(int number, int hold, int room)
{
    ObjSetHoldWithNumber(number, hold, room);
}
void ObjSetHoldByLabel(std::uint32_t id, int label, int on, int room);
void ObjSetForceNear(std::uint32_t id, int number, int on, int room);
void ObjSetForceNearOfId(std::uint32_t id, int on, int room);
void ObjSetForceNearWithNumber(int number, int on, int room);
void ObjSetForceNearByLabel(std::uint32_t id, int label, int on, int room);
void ObjSetForceNearAround(const D3DXVECTOR4& point);
void ObjSetClearForceNear();
void ObjSetReleaseWithAction(std::uint32_t id, int number, int room);
void ObjSetReleaseWithTag(std::uint32_t id, int number, int room);
// The course's names: an entry moved with its live object (the position
// record made when missing), and an entry's hold cleared with its live
// item tagged.
inline void ObjSetMoveEntry(std::uint32_t id, int number, const D3DXVECTOR4& position, int room)
{
    ObjSetSetPosition(id, number, position, room);
}
inline void ObjSetReleaseEntry(std::uint32_t id, int number, int room)
{
    ObjSetReleaseWithTag(id, number, room);
}
void ObjSetTagDrops(std::uint32_t id, int number, int room);
// The room scripts' name of the same flag (placement flag 0x200000).
inline void SetPlacementFlag200000(std::uint32_t id, int number, int room) { ObjSetTagDrops(id, number, room); }
void ObjSetSetChapterMark(std::uint32_t id, int number, int room);
void ObjSetMark(std::uint32_t id, int number, int room);
// The mark set (on 1) or cleared.
void ObjSetMarkEntry(std::uint32_t id, int number, int on, int room);
void ObjSetPin(std::uint32_t id, int number, int room);
void ObjSetUnpin(std::uint32_t id, int number, int room);
void ObjSetPinIfLive(std::uint32_t id, int number, int room);
void ObjSetUnpinIfLive(std::uint32_t id, int number, int room);

// ---- request points ----
// The point, or ObjSetRequestEnd() when all 60 are in use.
ObjSetRequestPoint* ObjSetAddRequest(const D3DXVECTOR4& position, int key1, int key2);
ObjSetRequestPoint* ObjSetAddRequestXyz(float x, float y, float z, int key1, int key2);
// Key 2 of -1 matches every point of key 1.
void ObjSetCancelRequests(int key1, int key2);
const ObjSetRequestPoint* ObjSetRequestEnd();
