/*
 * Runs a state machine that turns the current room into lists of wanted rooms and has two load
 * managers load, create, start and release them. CaptureRooms, BeginReleaseAll and FinishRelease
 * only set the state; the work happens in Update, where one call can pass through several states.
 * CaptureRooms has to precede the set-up state, which relies on the rooms and the linked flag it
 * stores. During play the progress record is read again on each update, so a room change needs no
 * call here.
 */
#include "scene/StageFlow.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "state/GameProgress.h"
#include "scene/RoomTables.h"
#include "scene/SceneManager.h"

namespace StageFlow {
namespace {

constexpr int kSceneWord = 2;
constexpr int kFrameWord = 3;
constexpr std::uint32_t kPauseMode = 0x4000000;
constexpr std::uint32_t kReducedFrame = 0x80000000;
constexpr int kAll = RoomLoadManager::kAllSlots;

struct cFlow {
    int state = kStateIdle;
    int linked = 0;
    int areaRoom = -1;
    int currentRoom = -1;
    // The wanted lists the managers are given; -1 marks an entry that wants no room.
    int common[1] = {-1};
    int divided[3] = {-1, -1, -1};
    cLayout layout;
};

cFlow gFlow;
RoomLoadManager gCommon;
RoomLoadManager gDivided;

int CurrentFromProgress()
{
    const int override = gGameProgress.checkpoint.roomOverride;
    // An override wins over the room the player is in: with override 0x210 and nextRoom 0x120 the
    // flow follows 0x210, and with -1 it follows 0x120.
    return override != -1 ? override : gGameProgress.checkpoint.nextRoom;
}

void ClearWanted()
{
    gFlow.common[0] = -1;
    gFlow.divided[0] = gFlow.divided[1] = gFlow.divided[2] = -1;
}

void RequestBoth()
{
    gCommon.Request(gFlow.common, 1);
    gDivided.Request(gFlow.divided, 3);
}

void UpdateBoth()
{
    gCommon.Update(gFlow.common, 1);
    gDivided.Update(gFlow.divided, 3);
}

// The member pointer picks which hold is set (1) or lifted (0), so both managers get the same
// change on all their slots.
void HoldAll(void (RoomLoadManager::*hold)(int, int), int on)
{
    (gCommon.*hold)(kAll, on);
    (gDivided.*hold)(kAll, on);
}

// The room whose create and start come first: the area room in the common
// manager when the stage is linked, else the current room.
RoomLoadManager& FirstManager()
{
    return gFlow.linked ? gCommon : gDivided;
}
int FirstRoom()
{
    return gFlow.linked ? gFlow.areaRoom : gFlow.currentRoom;
}

int MakeManagers()
{
    const cLayout& l = gFlow.layout;
    Hw::cHeap* parent = l.parent != nullptr ? l.parent : Hw::GetGameHeap(Hw::kHeapStageRooms);
    // Both Create calls run even when the first fails, because &= does not short-circuit; one
    // failure is enough to make the result 0.
    int ok = 1;
    if (gFlow.linked) {
        ok &= gCommon.Create(l.commonSlotSize, l.commonSlots, parent);
        ok &= gDivided.Create(l.dividedSlotSize, l.dividedSlots, parent);
    } else {
        // An unlinked stage has no common room, so the common manager gets no slots and the
        // divided one a single larger slot.
        ok &= gCommon.Create(0, 0, parent);
        ok &= gDivided.Create(l.singleSlotSize, 1, parent);
    }
    if (ok == 0)
        HwDebugPrint("[StageFlow] the room heaps cannot all be made: rooms without one never load\n");
    return ok;
}

// One state; 1 runs the next in the same call.
int RunState()
{
    switch (gFlow.state) {
    case kStateSetUp:
        // On failure the start rooms are not requested and no holds are set; the next call goes on
        // from state 2.
        if (MakeManagers() == 0) {
            gFlow.state = 2;
            return 0;
        }
        GetStartRooms(&gFlow.common[0], gFlow.divided, gFlow.currentRoom);
        RequestBoth();
        // Both holds go on before the first update, so the rooms can load but none is created or
        // started before its turn.
        HoldAll(&RoomLoadManager::HoldCreate, 1);
        HoldAll(&RoomLoadManager::HoldStart, 1);
        FirstManager().MarkFirstRoom(FirstRoom());
        gFlow.state = 2;
        return 1;
    case 2:
    // One wait serves two steps: state 2 waits for the start rooms and leads to 3, state 4 waits
    // for the full sets and leads to 5.
    case 4:
        UpdateBoth();
        if (gCommon.IsLoaded(kAll) == 0 || gDivided.IsLoaded(kAll) == 0)
            return 0;
        gFlow.state = gFlow.state == 2 ? 3 : 5;
        return 1;
    case 3:
        // The full sets are asked for only after the start rooms have loaded, which gives the
        // start rooms the first use of loading.
        GetWantedRooms(&gFlow.common[0], gFlow.divided, gFlow.currentRoom);
        RequestBoth();
        HoldAll(&RoomLoadManager::HoldCreate, 1);
        HoldAll(&RoomLoadManager::HoldStart, 1);
        gFlow.state = 4;
        return 1;
    case 5:
        // Only the first room may be created now. State 6 waits until it is ready and state 7 then
        // lets the others follow; the start hold stays on for all of them.
        FirstManager().HoldCreate(FirstRoom(), 0);
        gFlow.state = 6;
        return 1;
    case 6:
        UpdateBoth();
        if (FirstManager().IsReady(FirstRoom()) == 0)
            return 0;
        gFlow.state = 7;
        return 1;
    case 7:
        HoldAll(&RoomLoadManager::HoldCreate, 0);
        gFlow.state = 8;
        return 1;
    case 8:
        UpdateBoth();
        if (gCommon.IsReady(kAll) == 0 || gDivided.IsReady(kAll) == 0)
            return 0;
        // This state has no handler, so Update stops here until RequestChange moves the flow on to
        // the start.
        gFlow.state = kStateFirstRoomsReady;
        return 1;
    case kStateStart:
        if (FirstManager().IsReady(FirstRoom()) == 0)
            return 0;
        UpdateBoth();
        gFlow.state = 11;
        return 1;
    case 11:
        // The start holds must be lifted before this update so that the slots are stepped without
        // them. Returning 1 lets the play state run in the same call.
        HoldAll(&RoomLoadManager::HoldStart, 0);
        UpdateBoth();
        gFlow.state = kStatePlay;
        return 1;
    case kStatePlay:
        // The linked flag is not worked out again here: it keeps the value from CaptureRooms,
        // which the managers' slots were made for. The handler must return 0, since the state does
        // not change and Update would otherwise loop forever.
        gFlow.currentRoom = CurrentFromProgress();
        // The leading :: is needed because this namespace has its own GetAreaRoom, without a
        // parameter, which would hide the table lookup.
        gFlow.areaRoom = ::GetAreaRoom(gFlow.currentRoom);
        GetWantedRooms(&gFlow.common[0], gFlow.divided, gFlow.currentRoom);
        UpdateBoth();
        return 0;
    case kStateReleaseAll:
        // Empty wanted lists leave no room to keep, while the release hold stops each slot at its
        // release point. The flow then rests in the held state until FinishRelease is called.
        ClearWanted();
        HoldAll(&RoomLoadManager::HoldRelease, 1);
        UpdateBoth();
        if (gCommon.IsReleaseHeld(kAll) == 0 || gDivided.IsReleaseHeld(kAll) == 0)
            return 0;
        gFlow.state = kStateReleaseHeld;
        return 1;
    case kStateFinishRelease:
        // With the hold lifted the slots can finish their release; the flow waits until both
        // managers are empty.
        ClearWanted();
        HoldAll(&RoomLoadManager::HoldRelease, 0);
        UpdateBoth();
        if (gCommon.IsEmpty(kAll) == 0 || gDivided.IsEmpty(kAll) == 0)
            return 0;
        gFlow.state = kStateReleased;
        return 1;
    default:
        return 0;
    }
}

} // namespace

void SetLayout(const cLayout& layout)
{
    gFlow.layout = layout;
}

void ResetLayout()
{
    gFlow.layout = cLayout();
}

void Init()
{
    gFlow.state = kStateIdle;
}

void End()
{
    ReleaseAll();
    gFlow.state = kStateIdle;
}

void CaptureRooms()
{
    gFlow.areaRoom = SceneManager::GetRoomId();
    gFlow.currentRoom = CurrentFromProgress();
    // Depends on the current room read just above, so the order of these lines matters.
    gFlow.linked = IsRoomLinked(gFlow.currentRoom);
    ClearWanted();
    gFlow.state = kStateSetUp;
}

// StageFlow::Update. In: the state set by the scene manager's calls, the
// progress record's current room. State: the state, the wanted lists, the
// two managers. Out: the slots stepped; handlers run until one waits.
void Update()
{
    while (RunState() != 0) {
    }
}

void UpdateFrame()
{
    // Only a scene in its play state is stopped by these flags; entry loading and release go on
    // even when one is set.
    if (SceneManager::GetState() == SceneManager::kStatePlay &&
        (GameFlags::Test(kSceneWord, kPauseMode) || GameFlags::Test(kFrameWord, kReducedFrame)))
        return;
    Update();
}

void RequestChange()
{
    gFlow.state = kStateStart;
    UpdateFrame();
}

void BeginReleaseAll()
{
    gFlow.state = kStateReleaseAll;
}

void FinishRelease()
{
    gFlow.state = kStateFinishRelease;
}

int AreFirstRoomsReady()
{
    return gFlow.state == kStateFirstRoomsReady ? 1 : 0;
}

int IsPlaying()
{
    return gFlow.state == kStatePlay ? 1 : 0;
}

int IsReleaseHeld()
{
    return gFlow.state == kStateReleaseHeld ? 1 : 0;
}

int IsReleased()
{
    return gFlow.state == kStateReleased ? 1 : 0;
}

int GetState()
{
    return gFlow.state;
}

int GetAreaRoom()
{
    return gFlow.areaRoom;
}

int GetCurrentRoom()
{
    return gFlow.currentRoom;
}

int IsLinked()
{
    return gFlow.linked;
}

Hw::cHeap* GetRoomHeap(int room)
{
    RoomLoadSlot* s = gCommon.IsActive() ? gCommon.FindSlot(room) : nullptr;
    if (s == nullptr && gDivided.IsActive())
        s = gDivided.FindSlot(room);
    return s != nullptr ? s->GetHeap() : nullptr;
}

namespace {
Hw::cHeap* SlotHeap(RoomLoadManager& m, int i)
{
    return i >= 0 && i < RoomLoadManager::kSlots ? m.Slot(i).GetHeap() : nullptr;
}
} // namespace

Hw::cHeap* GetCommonRoomHeap(int i)
{
    return SlotHeap(gCommon, i);
}

Hw::cHeap* GetDividedRoomHeap(int i)
{
    return SlotHeap(gDivided, i);
}

const cDatPack* GetRoomPack(int room)
{
    RoomLoadSlot* s = gCommon.IsActive() ? gCommon.FindSlot(room) : nullptr;
    if (s == nullptr && gDivided.IsActive())
        s = gDivided.FindSlot(room);
    return s != nullptr ? &s->GetPack() : nullptr;
}

int IsRoomLoaded(int room)
{
    // StageRoomState also uses this as its test for whether a stall region's room has arrived.
    return gCommon.IsRoomLoaded(room) != 0 || gDivided.IsRoomLoaded(room) != 0 ? 1 : 0;
}

int AreWantedRoomsReady()
{
    for (RoomLoadManager* m : {&gCommon, &gDivided}) {
        if (!m->IsActive())
            continue;
        for (int i = 0; i < RoomLoadManager::kSlots; ++i) {
            const int w = m->GetWanted(i);
            if (w == -1)
                continue;
            const RoomLoadSlot* s = m->FindSlot(w);
            // A wanted room that no slot has taken yet counts as not ready.
            if (s == nullptr)
                return 0;
            const int state = s->GetState();
            // A slot without a file passes in any state. With a file, states 2 to 5 and 8 to 13
            // mean there is still work to do: state 4 answers 0, while state 6 passes.
            if (s->GetFileRoom() != -1 && ((state >= 2 && state <= 5) || (state >= 8 && state <= 13)))
                return 0;
        }
    }
    return 1;
}

void ClearRoomHeapFlags(std::uint32_t bits)
{
    for (RoomLoadManager* m : {&gCommon, &gDivided})
        for (int i = 0; i < RoomLoadManager::kSlots; ++i)
            if (m->Slot(i).IsInUse() != 0)
                if (Hw::cHeap* heap = m->Slot(i).GetHeap(); heap != nullptr && heap->TestFlags(bits) != 0)
                    heap->SetFlags(bits, 0);
}

void ReleaseAll()
{
    // The flow state is left as it was, so End sets it to idle itself after this call.
    gCommon.Destroy();
    gDivided.Destroy();
}

RoomLoadManager& CommonManager()
{
    return gCommon;
}

RoomLoadManager& DividedManager()
{
    return gDivided;
}

} // namespace StageFlow
