#pragma once
// The stage flow: which rooms of the area are loaded. It keeps the area's
// common room in one room load manager and the current room with up to two
// neighbours in another, loads the area's first rooms at scene entry
// (created and readied but not started), starts them all when play begins,
// follows the current room during play, and releases every room when the
// scene ends, holding each at its release point until the objects are gone.
//
// States: 0 idle, 1-8 entry (managers made, first rooms, full sets, create,
// ready), 9 first rooms ready, 10-11 start, 12 play, 13-14 release to the
// hold, 15-16 finish the release. Game task only.

#include "scene/RoomLoadManager.h"

#include <cstddef>
#include <cstdint>

class cDatPack;

namespace StageFlow {

enum eState : int {
    kStateIdle = 0,
    kStateSetUp = 1,
    kStateFirstRoomsReady = 9,
    kStateStart = 10,
    kStatePlay = 12,
    kStateReleaseAll = 13,
    kStateReleaseHeld = 14,
    kStateFinishRelease = 15,
    kStateReleased = 16,
};

// The room heaps: a linked stage has one common slot and three divided
// slots, an unlinked one a single divided slot; all of them children of the
// parent (null: the game's stage-room heap).
struct cLayout {
    std::size_t commonSlotSize = 0x6000000;
    int commonSlots = 1;
    std::size_t dividedSlotSize = 0x4000000;
    int dividedSlots = 3;
    std::size_t singleSlotSize = 0x13ffc000;
    Hw::cHeap* parent = nullptr;
};
// Takes effect at the next set-up (state 1).
void SetLayout(const cLayout& layout);
void ResetLayout();

void Init();
// Game end: every slot released; state 0.
void End();
// Scene entry: the area room, the current room from the progress record;
// state 1.
void CaptureRooms();
void Update();
// Every frame from the game task; not while a playing scene pauses or runs
// its reduced frame.
void UpdateFrame();
// Play begins: state 10, then as UpdateFrame.
void RequestChange();
void BeginReleaseAll();
void FinishRelease();
int AreFirstRoomsReady();
int IsPlaying();
int IsReleaseHeld();
int IsReleased();
int GetState();
int GetAreaRoom();
int GetCurrentRoom();
int IsLinked();

// The heap of the slot holding the room (common manager first), or null.
Hw::cHeap* GetRoomHeap(int room);
// The room's load area as the layout and event tables name it: the same.
inline Hw::cHeap* FindRoomResource(int room)
{
    return GetRoomHeap(room);
}
// The heap of slot i (0-2) while it is in use, else null.
Hw::cHeap* GetCommonRoomHeap(int i);
Hw::cHeap* GetDividedRoomHeap(int i);
// The pack of the slot holding the room (common first), or null.
const cDatPack* GetRoomPack(int room);
// Past loading in both managers (an inactive one says yes).
int IsRoomLoaded(int room);
// Every wanted room is held by a slot that has no file or is ready.
int AreWantedRoomsReady();
void ClearRoomHeapFlags(std::uint32_t bits);
// Scene reset: every slot drops its files and heap; both managers inactive.
void ReleaseAll();

RoomLoadManager& CommonManager();
RoomLoadManager& DividedManager();

} // namespace StageFlow
