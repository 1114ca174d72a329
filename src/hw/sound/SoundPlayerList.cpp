/*
 * Runs sound player records through two linked lists: SoundListAdd appends to the pending one
 * under the lock, and SoundListFrameEnd splices that onto the active one and then deletes finished
 * records. SoundListUpdate and the purge walk the active list without taking the lock, so they
 * must not overlap each other. QuadPan stands apart and only computes speaker gains.
 */
#include "hw/sound/SoundPlayerList.h"

#include <cmath>

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "platform/os/Clock.h"

namespace {

// The live and pending lists of the player records and their lock; the
// records come from SoundCuePlayerHeap.
struct SoundCuePlayerList {
    cSoundListRecord* pendingHead = nullptr;
    cSoundListRecord* pendingTail = nullptr;
    cSoundListRecord* activeHead = nullptr;
    cSoundListRecord* activeTail = nullptr;
    float lastUpdateTime = 0.0f;
    float updateTime = 0.0f;
    HwCriticalSection lock;
};

SoundCuePlayerList gList;
Hw::cHeapVirtual SoundCuePlayerHeap;

float ElapsedMs()
{
    return static_cast<float>(static_cast<double>(Platform::GetTicks()) * 1000.0 /
                              static_cast<double>(Platform::kTicksPerSecond));
}

// Splices the whole pending chain on in constant time; the caller holds the list lock. With
// nothing pending the active tail must stay as it is, hence the test before it is moved.
void Merge()
{
    if (!gList.activeHead)
        gList.activeHead = gList.pendingHead;
    else
        gList.activeTail->next = gList.pendingHead;
    if (gList.pendingHead)
        gList.activeTail = gList.pendingTail;
    gList.pendingHead = gList.pendingTail = nullptr;
}

void Purge()
{
    cSoundListRecord* previous = nullptr;
    cSoundListRecord* record = gList.activeHead;
    while (record) {
        // Read first, because the record may be deleted below.
        cSoundListRecord* next = record->next;
        record->StateStep();
        if (record->IsFreed()) {
            if (previous)
                previous->next = next;
            else
                gList.activeHead = next;
            record->FreeParts();
            delete record;
        } else {
            previous = record;
        }
        record = next;
    }
    // The last record kept becomes the tail, or null when none is left, so the next merge never
    // links onto a deleted record.
    gList.activeTail = previous;
}

void DeleteAll(cSoundListRecord* record)
{
    while (record) {
        cSoundListRecord* next = record->next;
        record->FreeParts();
        delete record;
        record = next;
    }
}

} // namespace

// Being noexcept, a null result makes the new-expression skip the constructor and yield null,
// which SoundListAdd accepts.
void* cSoundListRecord::operator new(std::size_t bytes) noexcept
{
    if (!SoundCuePlayerHeap.IsCreated())
        return nullptr;
    return SoundCuePlayerHeap.Alloc(bytes, Hw::kObjectAlignment, Hw::kAllocNormal);
}

void cSoundListRecord::operator delete(void* block) noexcept { Hw::Free(block); }

int SoundListStartup(std::size_t heapSize, Hw::cHeap* parent)
{
    if (!SoundCuePlayerHeap.Create(heapSize, parent)) {
        // A failed create leaves its lock made: clear it for the next try.
        SoundCuePlayerHeap.Destroy();
        HwDebugPrint("[Sound] cannot create the player heap");
        return 0;
    }
    gList.pendingHead = gList.pendingTail = nullptr;
    gList.activeHead = gList.activeTail = nullptr;
    gList.lastUpdateTime = gList.updateTime = 0.0f;
    gList.lock.Init();
    gList.lock.SetRank(kLockRankSoundList);
    return 1;
}

Hw::cHeap* SoundListGetHeap() { return &SoundCuePlayerHeap; }

void SoundListShutdown()
{
    // Records live in the heap, so they go before it does. No lock is taken here: other threads
    // must have stopped adding.
    DeleteAll(gList.activeHead);
    DeleteAll(gList.pendingHead);
    gList.pendingHead = gList.pendingTail = nullptr;
    gList.activeHead = gList.activeTail = nullptr;
    SoundCuePlayerHeap.Destroy();
    gList.lock.Delete();
}

void SoundListAdd(cSoundListRecord* record)
{
    if (!record)
        return;
    HwLockGuard guard(gList.lock);
    record->next = nullptr;
    if (gList.pendingTail)
        gList.pendingTail->next = record;
    else
        gList.pendingHead = record;
    gList.pendingTail = record;
}

void SoundListEnter() { gList.lock.Enter(); }

void SoundListLeave() { gList.lock.Leave(); }

void SoundListUpdate()
{
    const float before = ElapsedMs();
    // A record added during this walk waits in the pending list and gets its first Update after
    // the next frame end.
    for (cSoundListRecord* record = gList.activeHead; record; record = record->next)
        record->Update();
    const float after = ElapsedMs();
    // The midpoint of the walk, a point in time and not a duration: 100 and 104 ms give 102.
    gList.updateTime = (before + after) * 0.5f;
}

void SoundListFrameEnd()
{
    gList.lastUpdateTime = gList.updateTime;
    {
        HwLockGuard guard(gList.lock);
        Merge();
    }
    // Runs after the guard has ended, because a record's own lock ranks before the list lock and a
    // record's callback may take it.
    Purge();
}

float SoundListLastUpdateTime() { return gList.lastUpdateTime; }

void QuadPan(float* out, float angle, float amount)
{
    constexpr float kSixtieth = 1.0f / 60.0f;
    constexpr float kNinetieth = 1.0f / 90.0f;
    constexpr float kHundredTwentieth = 1.0f / 120.0f;
    // Wraps into (-180, 180]: 270 becomes -90, and -180 becomes 180.
    float a = std::fmod(angle, 360.0f);
    if (a > 180.0f)
        a -= 360.0f;
    else if (a <= -180.0f)
        a += 360.0f;
    // d is the share sent right and c the share sent to the rear. At 0 degrees d is 0.5 and c is
    // 0; at 75 degrees d is 1 and c is 0.5.
    float c, d;
    if (a >= -30.0f && a <= 30.0f) {
        d = (a + 30.0f) * kSixtieth;
        c = 0.0f;
    } else if (a >= -120.0f && a <= -30.0f) {
        c = -(a + 30.0f) * kNinetieth;
        d = 0.0f;
    } else if (a >= 30.0f && a <= 120.0f) {
        c = (a - 30.0f) * kNinetieth;
        d = 1.0f;
    } else {
        c = 1.0f;
        // Behind the listener d runs back from either side to 0.5: 150 degrees gives 0.75, -150
        // gives 0.25, and both sides meet at 180.
        d = a <= -120.0f ? -(a + 120.0f) * kHundredTwentieth : -(a - 240.0f) * kHundredTwentieth;
    }
    // Pulls both shares toward the middle as amount falls: at 0 they are 0.5 and all four gains
    // are 0.5. The squares of the gains sum to 1 at any setting, which keeps the power constant.
    const float e = (1.0f - amount) * 0.5f;
    const float f = d * amount + e;
    const float g = e + c * amount;
    out[0] = std::sqrt((1.0f - g) * (1.0f - f));
    out[1] = std::sqrt((1.0f - g) * f);
    out[4] = std::sqrt(g * (1.0f - f));
    out[5] = std::sqrt(g * f);
}
