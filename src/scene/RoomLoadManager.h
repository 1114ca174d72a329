#pragma once
// Up to three room load slots that follow a list of wanted rooms: each
// reconcile marks the slots whose room is no longer wanted for release and
// hands every wanted room without a slot to the first free one (a room with
// no free slot waits for a later frame). An inactive manager does nothing
// and answers every query with its default (yes).
//
// Queries name one room (the slot that holds it; none: no) or, with
// kAllSlots, every slot in use (a slot without a file room always passes).
// Flag operations act on the slot of the room or on every slot in use.

#include "scene/RoomLoadSlot.h"

#include <cstddef>

class RoomLoadManager {
public:
    static constexpr int kSlots = 3;
    static constexpr int kAllSlots = -2;

    RoomLoadManager() = default;
    RoomLoadManager(const RoomLoadManager&) = delete;
    RoomLoadManager& operator=(const RoomLoadManager&) = delete;

    // Inactive; count > 3 fails; count 0 stays inactive and succeeds; else
    // slots 0 to count-1 make their heaps (any failure fails) and it is active.
    int Create(std::size_t slotSize, int count, Hw::cHeap* parent);
    // Every slot drops its files and heap; inactive.
    void Destroy();
    // The wanted list (count <= 3, the rest -1), then the reconcile.
    void Request(const int* ids, int count);
    // Request, then one Update of every slot in slot order.
    void Update(const int* ids, int count);

    void HoldCreate(int room, int on);
    void HoldStart(int room, int on);
    void HoldRelease(int room, int on);
    void MarkFirstRoom(int room);

    int IsLoaded(int room) const;
    int IsReady(int room) const;
    int IsStarted(int room) const;
    int IsReleaseHeld(int room) const;
    int IsEmpty(int room) const;
    // The slot holding the room is past loading (4 to 7); yes when inactive.
    int IsRoomLoaded(int room) const;

    int IsActive() const { return active_; }
    // The slot holding the room, or null.
    RoomLoadSlot* FindSlot(int room);
    RoomLoadSlot& Slot(int i) { return slots_[i]; }
    const RoomLoadSlot& Slot(int i) const { return slots_[i]; }
    int GetWanted(int i) const { return wanted_[i]; }

private:
    void SetWanted(const int* ids, int count);
    void Reconcile();
    void SetFlag(int room, std::uint32_t bits, int on);
    // Whether the slot of the room (or every slot in use) passes.
    template <typename Pass>
    int Query(int room, Pass pass) const;

    int active_ = 0;
    int wanted_[kSlots] = {-1, -1, -1};
    RoomLoadSlot slots_[kSlots];
};
