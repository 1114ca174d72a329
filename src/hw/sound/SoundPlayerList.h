#pragma once
// The list of sound player records: records added at any time wait in a
// pending list until the frame end merges them into the list the frame walks;
// finished records are purged there.

#include <cstddef>

#include "hw/thread/HwCriticalSection.h"

namespace Hw {
class cHeap;
}

// Base of the sound subsystem's player record. Records are allocated from
// the list's heap through the class's own new (null when the list is not
// started or the heap is full) and delete.
class cSoundListRecord {
public:
    virtual ~cSoundListRecord() = default;
    virtual void Update() = 0;
    // State step, run at frame end before the freed test.
    virtual void StateStep() = 0;
    // True once the record is to be unlinked and deleted.
    virtual bool IsFreed() const = 0;
    // Frees what the record holds before it is deleted.
    virtual void FreeParts() = 0;

    // Null when the heap is exhausted (the new-expression then gives null).
    static void* operator new(std::size_t bytes) noexcept;
    static void operator delete(void* block) noexcept;

    cSoundListRecord* next = nullptr;
};

constexpr std::size_t kSoundListHeapSize = 0x30000;

// Lock order of the sound players, above the ranks of HwCriticalSection.h:
// a record's own lock, then the list lock (then the cue runtime's locks).
constexpr int kLockRankSoundPlayer = kLockRankGroupSets + 1;
constexpr int kLockRankSoundList = kLockRankGroupSets + 2;

int SoundListStartup(std::size_t heapSize, Hw::cHeap* parent);
// Deletes every record left in either list, then the heap and the lock.
void SoundListShutdown();
// The heap of new player records.
Hw::cHeap* SoundListGetHeap();
// Appends to the pending list; any thread.
void SoundListAdd(cSoundListRecord* record);
void SoundListEnter();
void SoundListLeave();
// The frame's walk over the active list.
void SoundListUpdate();
// Frame end: saves the update time, merges the pending list, purges.
void SoundListFrameEnd();
float SoundListLastUpdateTime();

// Equal-power gains of the four surround speakers for an angle in degrees
// (positive to the right) and a positional amount 0..1. out: left, right,
// centre, low-frequency, surround left, surround right; centre and
// low-frequency are left as they were.
void QuadPan(float* out, float angle, float amount);
