/*
 * Loads the rooms' trigger areas into a fixed set of slots, steps them against a point and answers
 * queries by flag number or key. LoadRoom builds a slot's array, UpdateAt steps the state bits,
 * and Test and TestKey read those stored bits, while TestAt and TestKeyAt run the volume test
 * afresh. Flag lookups stop at the first match; key operations reach each area of the room with
 * that key. Init forgets the slots without freeing their arrays, so ReleaseAll belongs before it,
 * while the heap still exists.
 */
#include "scene/SceneFlagStore.h"

#include "camera/CameraSystemCalls.h"
#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/RoomContext.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "state/MemberVolume.h"
#include "scene/SceneManager.h"
#include "scene/StageRoomState.h"

#include <new>

namespace SceneFlagStore {
namespace {

// A slot is free while room is -1. The count covers built areas only and may be lower than the
// number allocated.
struct cSlot {
    cSceneFlagArea* areas = nullptr;
    int room = -1;
    int count = 0;
};

struct cStore {
    cSlot slots[kSlots];
    Hw::cHeap* heap = nullptr;
};

cStore gStore;

Hw::cHeap* AreaHeap()
{
    return gStore.heap != nullptr ? gStore.heap : Hw::GetGameHeap(Hw::kHeapScene);
}

int RoomOf(int room)
{
    return room == -1 ? SceneManager::GetRoomId() : room;
}

cSlot* SlotOf(int room)
{
    room = RoomOf(room);
    // Still -1 here means there is no current room; without this test, -1 would match a free slot.
    if (room == -1)
        return nullptr;
    for (cSlot& s : gStore.slots)
        if (s.room == room)
            return &s;
    return nullptr;
}

template <typename Visit>
void ForKey(int key, int room, Visit visit)
{
    if (cSlot* s = SlotOf(room))
        for (int i = 0; i < s->count; ++i)
            if (s->areas[i].key == key)
                visit(s->areas[i]);
}

cSceneFlagArea* FindFlag(int flag, int room)
{
    if (cSlot* s = SlotOf(room))
        for (int i = 0; i < s->count; ++i)
            if (s->areas[i].flag == flag)
                return &s->areas[i];
    return nullptr;
}

// Builds the areas of the member; the number kept.
int BuildAreas(cSlot& s, const void* member, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(member);
    if (bytes == nullptr || size < kHeaderSize) {
        HwDebugPrint("[SceneFlagStore] sca member of room %03x too small (%zu bytes)\n", s.room, size);
        return 0;
    }
    std::uint32_t n = ByteLoad::LE16(bytes + 8);
    // Whole records that fit behind the header: a 100-byte member gives (100 - 12) / 44 = 2, so a
    // stated count of 5 is cut to 2 and no read passes the end.
    const std::size_t fit = (size - kHeaderSize) / kRecordSize;
    if (n > fit) {
        HwDebugPrint("[SceneFlagStore] sca of room %03x: %u areas, only %zu fit its %zu bytes\n", s.room, n, fit, size);
        n = static_cast<std::uint32_t>(fit);
    }
    if (n == 0)
        return 0;
    // Sized for n records before their volumes are checked, so left-out records just leave spare
    // space at the end.
    void* block = AreaHeap() != nullptr ? AreaHeap()->Alloc(sizeof(cSceneFlagArea) * n, 32, Hw::kAllocNormal)
                                        : nullptr;
    if (block == nullptr) {
        HwDebugPrint("[SceneFlagStore] no memory for the %u areas of room %03x\n", n, s.room);
        return 0;
    }
    s.areas = static_cast<cSceneFlagArea*>(block);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t* r = bytes + kHeaderSize + kRecordSize * i;
        std::size_t volumeSize = 0;
        const void* volume = MemberVolume(member, size, ByteLoad::LE32(r + 8), &volumeSize);
        if (volume == nullptr) {
            HwDebugPrint("[SceneFlagStore] sca of room %03x: area %u has no whole volume; left out\n", s.room, i);
            continue;
        }
        // The count rises only for a kept record, so areas lie without gaps and their index can be
        // lower than i. The block is raw memory, hence the placement new, which also zeroes state
        // and previous.
        cSceneFlagArea* a = new (&s.areas[s.count++]) cSceneFlagArea{};
        // The member's flags are taken whole, so an area can start out disabled.
        a->flags = ByteLoad::LE32(r + 4);
        a->room = s.room;
        a->flag = ByteLoad::LE16(r);
        a->key = ByteLoad::LE16(r + 2);
        a->latchFlag = -1;
        a->volume = volume;
        a->volumeSize = volumeSize;
        a->frame.Init();
    }
    return s.count;
}

void Attach(cSceneFlagArea& a, cGameObj* object, int bone)
{
    // A null object hands on a null owner, yet the attached bit is still set, so Contains goes on
    // using the attached test.
    a.frame.Attach(a.volume, a.volumeSize, object != nullptr ? &object->colOwner : nullptr, bone);
    a.flags |= kAttached;
}

} // namespace

void Init(Hw::cHeap* heap)
{
    gStore.heap = heap;
    for (cSlot& s : gStore.slots)
        s = cSlot{};
}

void LoadRoom(const cRoomContext& room)
{
    cSlot* free = nullptr;
    for (cSlot& s : gStore.slots)
        if (s.room == -1) {
            free = &s;
            break;
        }
    // With every slot taken the room gets no areas, without a message, and queries for it answer
    // 0.
    if (free == nullptr)
        return;
    const int member = room.pack.IndexByExt("sca", 0);
    if (member < 0)
        return;
    // The id is set before the build, which copies it into each area. If the build keeps nothing,
    // the slot still stays taken until the room is released.
    free->room = room.roomId;
    free->count = 0;
    BuildAreas(*free, room.pack.GetData(member), room.pack.GetSize(member));
}

void ReleaseRoom(int room)
{
    cSlot* s = SlotOf(room);
    if (s == nullptr)
        return;
    for (int i = 0; i < s->count; ++i)
        SceneFlagRecord::Reset(s->areas[i]);
    if (s->areas != nullptr)
        Hw::Free(s->areas);
    *s = cSlot{};
}

void ReleaseAll()
{
    for (cSlot& s : gStore.slots)
        if (s.room != -1)
            ReleaseRoom(s.room);
}

// SceneFlagStore::Update. In: the player's centre. State: every area's
// state and previous state. Out: inside, entered and left bits; an area
// whose object has been retired is carried no more.
void Update()
{
    D3DXVECTOR3 p;
    // Without a follow point no area is stepped, so all state bits, entered and left included,
    // stay as they were.
    if (StageRoomState::FollowPoint(&p) != 0)
        UpdateAt(p);
}

void UpdateAt(const D3DXVECTOR3& p)
{
    for (cSlot& s : gStore.slots)
        for (int i = 0; i < s.count; ++i) {
            cSceneFlagArea& a = s.areas[i];
            // The frame lies on another cache line: read only when attached.
            if ((a.flags & kAttached) != 0 && a.frame.object != nullptr && a.frame.CheckOwner() == 0)
                a.flags &= ~kAttached;
            // An area that has just lost its object is already tested as an unattached volume in
            // this same step.
            a.Step(p);
        }
}

int Test(int flag, std::uint32_t mask, int room)
{
    const cSceneFlagArea* a = FindFlag(flag, room);
    // Returns the masked bits themselves, not 0 or 1: state 3 with mask 2 gives 2.
    return a != nullptr ? static_cast<int>(mask & a->state) : 0;
}

int TestKey(int key, std::uint32_t mask, int room)
{
    int hit = 0;
    // Any one matching area is enough, and the answer is 0 or 1, unlike that of Test.
    ForKey(key, room, [&](cSceneFlagArea& a) { hit |= (a.state & mask) != 0 ? 1 : 0; });
    return hit;
}

int TestKeyAt(const D3DXVECTOR3& point, int key, int room)
{
    int hit = 0;
    ForKey(key, room, [&](cSceneFlagArea& a) { hit |= a.Contains(point) ? 1 : 0; });
    return hit;
}

int TestAt(const D3DXVECTOR3& point, int flag, int room)
{
    const cSceneFlagArea* a = FindFlag(flag, room);
    return a != nullptr && a->Contains(point) ? 1 : 0;
}

void EnableKey(int key, int room)
{
    ForKey(key, room, [](cSceneFlagArea& a) { a.flags &= ~kDisabled; });
}

void DisableKey(int key, int room)
{
    // The stored state is not touched here. An area with the player inside (state 1) turns to left
    // (4) at its next step, because Contains then fails.
    ForKey(key, room, [](cSceneFlagArea& a) { a.flags |= kDisabled; });
}

void AttachObject(int flag, cGameObj* object, int bone, int room)
{
    if (cSceneFlagArea* a = FindFlag(flag, room))
        Attach(*a, object, bone);
}

void AttachObjectByKey(int key, cGameObj* object, int bone, int room)
{
    ForKey(key, room, [&](cSceneFlagArea& a) { Attach(a, object, bone); });
}

cSceneFlagArea* RoomAreas(int room, int* count)
{
    cSlot* s = SlotOf(room);
    *count = s != nullptr ? s->count : 0;
    return s != nullptr ? s->areas : nullptr;
}

} // namespace SceneFlagStore

bool cSceneFlagArea::Contains(const D3DXVECTOR3& p) const
{
    using namespace SceneFlagStore;
    if ((flags & kDisabled) != 0)
        return false;
    if ((flags & kOneShot) != 0 && IsProgressFlagSet(latchFlag) != 0)
        return false;
    if ((flags & kAttached) == 0)
        return TriggerVolume::ContainsPoint(volume, volumeSize, p) != 0;
    return TriggerVolume::ContainsPointAttached(volume, volumeSize, p, frame) != 0;
}

// Starting from state 0, a player who walks in, stays one step, walks out and stays out gives 3,
// 1, 4, 0. Entered and left are told apart by the inside bit of the previous step.
void cSceneFlagArea::Step(const D3DXVECTOR3& p)
{
    using namespace SceneFlagStore;
    if (Contains(p)) {
        state |= kInside | kEntered;
        if ((previous & kInside) != 0)
            state &= ~kEntered;
        if ((flags & kOneShot) != 0)
            SetProgressFlag(latchFlag);
    } else {
        state &= ~(kInside | kEntered | kLeft);
        if ((previous & kInside) != 0)
            state |= kLeft;
    }
    // Each call counts as one step, so a second call in the same frame would end the entered bit
    // early, turning 3 into 1.
    previous = state;
}

// Flag number, key, volume and frame keep their old values; only the room, the state bytes and the
// flag bits are cleared.
void SceneFlagRecord::Reset(cSceneFlagArea& area)
{
    area.room = -1;
    area.state = 0;
    area.previous = 0;
    area.flags = 0;
}

namespace {

// The camera modes' room flag tests (camera/CameraSystemCalls.h).
[[maybe_unused]] const bool gCameraFlagTests = (CameraSystemCalls().sceneFlagTest = SceneFlagStore::Test, true);

} // namespace
