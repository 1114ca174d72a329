/*
 * Turns a list of wanted room ids into work for the load slots. Update stores the list, reconciles
 * it against what the slots hold, then steps the slots, so a newly requested room begins its walk
 * in the same call. Reconciling needs the stored list first, since it reads nothing else. The
 * queries read slot states and change nothing; the holds and marks go through SetFlag into the
 * slots' flag words.
 */
#include "scene/RoomLoadManager.h"

#include "scene/RoomTables.h"

namespace {

bool Between(int s, int low, int high)
{
    return s >= low && s <= high;
}

} // namespace

// A failed heap returns 0 with active_ still 0, while slots made before it keep theirs until the
// next Destroy. With count 2, slot 2 gets size 0 and stays without a heap, so the loops over slots
// in use pass it by.
int RoomLoadManager::Create(std::size_t slotSize, int count, Hw::cHeap* parent)
{
    Destroy();
    if (count < 0 || count > kSlots)
        return 0;
    if (count == 0)
        return 1;
    for (int i = 0; i < kSlots; ++i)
        if (slots_[i].Create(i < count ? slotSize : 0, parent) == 0)
            return 0;
    active_ = 1;
    return 1;
}

void RoomLoadManager::Destroy()
{
    for (RoomLoadSlot& s : slots_)
        s.Destroy();
    for (int& w : wanted_)
        w = -1;
    active_ = 0;
}

void RoomLoadManager::SetWanted(const int* ids, int count)
{
    // A null list counts as empty, which leads the reconcile to ask for the release of the rooms
    // held.
    for (int i = 0; i < kSlots; ++i)
        wanted_[i] = ids != nullptr && i < count ? ids[i] : -1;
}

void RoomLoadManager::Reconcile()
{
    for (RoomLoadSlot& s : slots_) {
        if (!s.IsInUse() || s.GetFileRoom() == -1)
            continue;
        bool wanted = false;
        // The slot keeps the remapped id as its file room, so the wanted id must be remapped
        // before the two are compared.
        for (int w : wanted_)
            wanted = wanted || (w != -1 && RemapRoomId(w) == s.GetFileRoom());
        // Written on both outcomes, so a room wanted again before its slot acted on the request is
        // kept.
        s.SetFlag(RoomLoadSlot::kReleaseRequested, wanted ? 0 : 1);
    }
    for (int w : wanted_) {
        // A slot on its way out still matches here until it forgets its room, which keeps the room
        // from being loaded into a second slot meanwhile.
        if (w == -1 || FindSlot(w) != nullptr)
            continue;
        for (RoomLoadSlot& s : slots_)
            if (s.IsInUse() && s.GetRequestedRoom() == -1) {
                // Request sets the slot's room at once, so the next wanted id sees this slot as
                // taken.
                s.Request(w);
                break;
            }
    }
}

void RoomLoadManager::Request(const int* ids, int count)
{
    if (!active_)
        return;
    SetWanted(ids, count);
    Reconcile();
}

void RoomLoadManager::Update(const int* ids, int count)
{
    if (!active_)
        return;
    Request(ids, count);
    for (RoomLoadSlot& s : slots_)
        s.Update();
}

RoomLoadSlot* RoomLoadManager::FindSlot(int room)
{
    for (RoomLoadSlot& s : slots_)
        if (s.IsInUse() && s.GetRequestedRoom() != -1 && s.GetRequestedRoom() == room)
            return &s;
    return nullptr;
}

void RoomLoadManager::SetFlag(int room, std::uint32_t bits, int on)
{
    if (!active_)
        return;
    if (room != kAllSlots) {
        if (RoomLoadSlot* s = FindSlot(room))
            s->SetFlag(bits, on);
        return;
    }
    for (RoomLoadSlot& s : slots_)
        if (s.IsInUse())
            s.SetFlag(bits, on);
}

void RoomLoadManager::HoldCreate(int room, int on)
{
    SetFlag(room, RoomLoadSlot::kHoldCreate, on);
}

void RoomLoadManager::HoldStart(int room, int on)
{
    SetFlag(room, RoomLoadSlot::kHoldStart, on);
}

void RoomLoadManager::HoldRelease(int room, int on)
{
    SetFlag(room, RoomLoadSlot::kHoldRelease, on);
}

void RoomLoadManager::MarkFirstRoom(int room)
{
    SetFlag(room, RoomLoadSlot::kFirstRoom, 1);
}

template <typename Pass>
int RoomLoadManager::Query(int room, Pass pass) const
{
    if (!active_)
        return 1;
    if (room != kAllSlots) {
        for (const RoomLoadSlot& s : slots_)
            if (s.IsInUse() && s.GetRequestedRoom() != -1 && s.GetRequestedRoom() == room)
                return s.GetFileRoom() == -1 || pass(s.GetState()) ? 1 : 0;
        return 0;
    }
    for (const RoomLoadSlot& s : slots_)
        if (s.IsInUse() && s.GetFileRoom() != -1 && !pass(s.GetState()))
            return 0;
    return 1;
}

int RoomLoadManager::IsLoaded(int room) const
{
    // States 4 to 7 pass: in state 3 the file is still awaited, and from 8 on the room is leaving.
    return Query(room, [](int s) { return !Between(s, 1, 3) && !Between(s, 8, 13); });
}

int RoomLoadManager::IsReady(int room) const
{
    return Query(room, [](int s) { return !Between(s, 1, 5) && !Between(s, 8, 13); });
}

int RoomLoadManager::IsStarted(int room) const
{
    return Query(room, [](int s) { return !Between(s, 1, 6) && !Between(s, 8, 13); });
}

int RoomLoadManager::IsReleaseHeld(int room) const
{
    // State 9 fails and state 10 passes, so the answer turns to yes once the slot has reached its
    // drop step.
    return Query(room, [](int s) { return !Between(s, 2, 9); });
}

int RoomLoadManager::IsEmpty(int room) const
{
    return Query(room, [](int s) { return !Between(s, 1, 13); });
}

int RoomLoadManager::IsRoomLoaded(int room) const
{
    return Query(room, [](int s) { return Between(s, 4, 7); });
}
