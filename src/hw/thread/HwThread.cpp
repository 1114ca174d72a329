/*
 * Runs threads in a fixed array of slots and lets others join, suspend, resume or end them by
 * number. CreateHwThread fills a slot under the table lock; ThreadBody runs the entry, frees the
 * slot and advances its ended count, on which joiners and killers wait without the lock. Suspend
 * and kill requests are stored in the slot and take effect when the thread itself reaches
 * HwThreadSuspendPoint; a forced end is an exception caught in ThreadBody. ThreadStartup comes
 * first and ThreadShutdown last, since the lock and the slots exist only between them.
 */
#include "hw/thread/HwThread.h"

#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"
#include "hw/thread/HwThreadHeap.h"
#include "platform/os/EventCount.h"
#include "platform/os/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

namespace {

constexpr const char* kStartupFailed = "スレッド環境の初期化に失敗しました。";
constexpr const char* kCreateFailed = "スレッドの作成に失敗しました。";
constexpr const char* kExitOutsideTable = "[HwThread] ExitHwThread on a thread outside the table";
constexpr std::size_t kSlotAlignment = 32;

struct HwThreadEntry {
    std::uint32_t number = 0; // 0: free
    std::uint64_t osThreadId = 0;
    HwThreadFunc entry = nullptr;
    void* argument = nullptr;
    char name[kHwThreadNameLength + 1] = {};
    int priority = 0;
    // The OS thread last started in this slot, until someone joins it.
    Platform::ThreadHandle os;
    // True from a successful start until ReleaseOsThread; a finished thread keeps its OS handle
    // here until the slot is reused or the table is joined.
    bool unjoined = false;
    // Threads started in this slot, and the ended event counting those that
    // ended: a joiner waits for ended to reach the start count it saw.
    std::uint64_t starts = 0;
    Platform::EventCount ended;
    // Suspension and kill requests, honoured at the thread's suspension
    // points; written under gPark.mutex.
    std::atomic<int> suspendCount{0};
    std::atomic<bool> killRequested{false};
    bool parked = false;
};

// Where suspended threads wait; taken after the table lock, never before.
struct cHwThreadPark {
    std::mutex mutex;
    // Shared by all slots, so wakers use notify_all: a single wake could reach a thread whose own
    // requests did not change.
    std::condition_variable changed;
};

// Unwinds a table thread to its thread body.
struct cHwThreadExit {};

struct ThreadTable {
    HwCriticalSection lock;
    HwThreadEntry* slots = nullptr;
    int count = 0;
    std::uint32_t lastNumber = 0;
    bool closing = false;
};

ThreadTable gTable;
cHwThreadPark gPark;
thread_local HwThreadEntry* tCurrentSlot = nullptr;
thread_local std::uint32_t tCurrentNumber = 0;

// Call with the table lock held. Number 0 is turned away first because every free slot carries it
// and would match.
HwThreadEntry* FindLive(std::uint32_t number)
{
    if (number == 0)
        return nullptr;
    for (int i = 0; i < gTable.count; ++i)
        if (gTable.slots[i].number == number)
            return &gTable.slots[i];
    return nullptr;
}

// Called with the lock held, when no thread of the slot can still run.
void ReleaseOsThread(HwThreadEntry& slot)
{
    if (!slot.unjoined)
        return;
    Platform::JoinThread(slot.os);
    slot.unjoined = false;
}

void* ThreadBody(void* argument)
{
    auto* slot = static_cast<HwThreadEntry*>(argument);
    // Waits here until CreateHwThread has stored the OS handle and raised starts, so this thread
    // cannot end before its start is counted.
    gTable.lock.Enter();
    HwThreadFunc entry = slot->entry;
    void* entryArgument = slot->argument;
    slot->osThreadId = Platform::GetCurrentOsThreadId();
    tCurrentNumber = slot->number;
    const int priority = slot->priority;
    gTable.lock.Leave();
    tCurrentSlot = slot;

    if (priority == kHwThreadPriorityLow)
        Platform::LowerCurrentThreadPriority();

    try {
        // A catch (...) inside the entry that does not rethrow would swallow the exit exception
        // and keep the thread running.
        entry(entryArgument);
    } catch (const cHwThreadExit&) {
    }

    tCurrentSlot = nullptr;
    tCurrentNumber = 0;
    gTable.lock.Enter();
    // The number is cleared before ended advances, so a joiner that wakes finds this run's number
    // gone from the table.
    slot->number = 0;
    slot->osThreadId = 0;
    gTable.lock.Leave();
    // The slot may be reused from here on, but its next user joins this
    // thread before starting another, so the slot outlives this call.
    slot->ended.Advance();
    return nullptr;
}

} // namespace

int ThreadStartup(int count)
{
    // Init answers 0 for a lock already in use, so a second startup leaves the existing table
    // alone.
    if (!gTable.lock.Init())
        return 0;
    if (gTable.slots)
        return 0;
    void* block = count > 0 ? HwThreadAlloc(nullptr, sizeof(HwThreadEntry) * static_cast<std::size_t>(count), kSlotAlignment)
                            : nullptr;
    if (!block) {
        HwDebugPrint("%s", kStartupFailed);
        // Undoes Init, so that a later ThreadStartup can try again.
        gTable.lock.Delete();
        return 0;
    }
    gTable.slots = static_cast<HwThreadEntry*>(block);
    // The block is raw memory: the slots are constructed in place here and destroyed by hand in
    // ThreadShutdown.
    for (int i = 0; i < count; ++i)
        new (&gTable.slots[i]) HwThreadEntry();
    gTable.count = count;
    gTable.lastNumber = 0;
    gTable.closing = false;
    return 1;
}

std::uint32_t CreateHwThread(HwThreadFunc entry, void* argument, std::size_t stackSize, int priority, int /*cpu*/,
                             const char* name)
{
    if (!gTable.slots) {
        HwDebugPrint("%s", kCreateFailed);
        return 0;
    }
    HwLockGuard hold(gTable.lock);
    if (gTable.closing)
        return 0;
    HwThreadEntry* slot = nullptr;
    for (int i = 0; i < gTable.count && !slot; ++i)
        if (gTable.slots[i].number == 0)
            slot = &gTable.slots[i];
    if (!slot) {
        HwDebugPrint("%s", kCreateFailed);
        return 0;
    }
    // The slot's last thread may still be returning. Joining it under the table lock cannot
    // deadlock, as it cleared its number in its last use of that lock.
    ReleaseOsThread(*slot);

    // Skips 0 when the counter wraps, since 0 marks a free slot: after 0xFFFFFFFF comes 1.
    if (++gTable.lastNumber == 0)
        gTable.lastNumber = 1;
    slot->number = gTable.lastNumber;
    slot->entry = entry;
    slot->argument = argument;
    slot->priority = priority;
    {
        // Clears what the previous thread left behind; an old kill request would end the new
        // thread at its first suspension point.
        std::lock_guard<std::mutex> park(gPark.mutex);
        slot->suspendCount.store(0);
        slot->killRequested.store(false);
        slot->parked = false;
    }
    std::snprintf(slot->name, sizeof(slot->name), "%s", name ? name : "");

    // The new thread blocks on the table lock until this function returns.
    if (!Platform::StartThread(ThreadBody, slot, stackSize, slot->name, &slot->os)) {
        HwDebugPrint("%s", kCreateFailed);
        // Frees the slot again. starts was not raised, so no joiner can wait for a thread that
        // never ran.
        slot->number = 0;
        slot->entry = nullptr;
        slot->argument = nullptr;
        return 0;
    }
    slot->unjoined = true;
    ++slot->starts;
    return slot->number;
}

void ExitHwThread()
{
    if (!tCurrentSlot) {
        HwDebugPrint("%s", kExitOutsideTable);
        return;
    }
    // Thrown rather than ended at OS level, so destructors on the way run and scoped locks are
    // released.
    throw cHwThreadExit{};
}

std::uint32_t GetCurrentThreadNumber()
{
    return tCurrentNumber;
}

int JoinHwThread(std::uint32_t number)
{
    if (!gTable.slots)
        return 0;
    gTable.lock.Enter();
    HwThreadEntry* slot = FindLive(number);
    if (!slot) {
        gTable.lock.Leave();
        return 0;
    }
    // With starts at 3, the wait ends once ended reaches 3. If the slot is reused meanwhile,
    // starts becomes 4 but this target stays 3, so the joiner does not wait for the newcomer.
    const std::uint64_t target = slot->starts;
    gTable.lock.Leave();
    // Waits without the table lock, which the ending thread needs to free its slot.
    slot->ended.WaitUntil(target);
    return 1;
}

void JoinAllHwThreads()
{
    if (!gTable.slots)
        return;
    gTable.lock.Enter();
    // From here CreateHwThread refuses, so a slot found free in the loop below stays free.
    gTable.closing = true;
    gTable.lock.Leave();
    for (int i = 0; i < gTable.count; ++i) {
        HwThreadEntry& slot = gTable.slots[i];
        gTable.lock.Enter();
        if (slot.number == 0) {
            gTable.lock.Leave();
            continue;
        }
        const std::uint64_t target = slot.starts;
        gTable.lock.Leave();
        slot.ended.WaitUntil(target);
    }
    // A thread may have advanced ended, or only cleared its number, and still be returning; the OS
    // join makes sure none touches its slot when ThreadShutdown destroys it.
    HwLockGuard hold(gTable.lock);
    for (int i = 0; i < gTable.count; ++i)
        ReleaseOsThread(gTable.slots[i]);
}

void ThreadShutdown()
{
    if (!gTable.slots)
        return;
    JoinAllHwThreads();
    for (int i = 0; i < gTable.count; ++i)
        gTable.slots[i].~HwThreadEntry();
    HwThreadFree(gTable.slots, kSlotAlignment);
    gTable.slots = nullptr;
    gTable.count = 0;
    gTable.lock.Delete();
}

int GetHwThreadName(std::uint32_t number, char* out, std::size_t size)
{
    if (!gTable.slots || !out || size == 0)
        return 0;
    HwLockGuard hold(gTable.lock);
    HwThreadEntry* slot = FindLive(number);
    if (!slot)
        return 0;
    // Cuts to size - 1 characters plus the NUL: "MoveJob" with size 4 gives "Mov".
    std::snprintf(out, size, "%s", slot->name);
    return 1;
}

int GetLiveHwThreadCount()
{
    if (!gTable.slots)
        return 0;
    HwLockGuard hold(gTable.lock);
    int live = 0;
    for (int i = 0; i < gTable.count; ++i)
        live += gTable.slots[i].number != 0;
    return live;
}

namespace {

// Lets the caller change a live slot's requests; false for an unknown number.
template <class Change>
bool ChangeRequests(std::uint32_t number, Change change)
{
    if (!gTable.slots)
        return false;
    HwLockGuard hold(gTable.lock);
    HwThreadEntry* slot = FindLive(number);
    if (!slot)
        return false;
    {
        // Changing the slot under the park mutex keeps the change from falling between a parking
        // thread's test and its sleep, where the notify would be lost.
        std::lock_guard<std::mutex> park(gPark.mutex);
        change(*slot);
    }
    gPark.changed.notify_all();
    return true;
}

// Start data handed to a thread outside the table; the new thread owns and deletes it.
struct cOsThreadStart {
    Platform::ThreadEntry entry;
    void* argument;
    int priority;
};

void* OsThreadBody(void* argument)
{
    const cOsThreadStart start = *static_cast<cOsThreadStart*>(argument);
    delete static_cast<cOsThreadStart*>(argument);
    if (start.priority == kHwThreadPriorityLow)
        Platform::LowerCurrentThreadPriority();
    return start.entry(start.argument);
}

} // namespace

void HwThreadSuspendPoint()
{
    HwThreadEntry* slot = tCurrentSlot;
    // The usual case, with nothing requested, takes no lock.
    if (!slot || (slot->suspendCount.load() <= 0 && !slot->killRequested.load()))
        return;
    std::unique_lock<std::mutex> park(gPark.mutex);
    slot->parked = true;
    gPark.changed.notify_all();
    // A kill ends the wait whatever the suspend count is, so a suspended thread need not be
    // resumed first.
    gPark.changed.wait(park, [slot] { return slot->suspendCount.load() <= 0 || slot->killRequested.load(); });
    slot->parked = false;
    const bool kill = slot->killRequested.load();
    park.unlock();
    gPark.changed.notify_all();
    if (kill)
        throw cHwThreadExit{};
}

int SuspendHwThread(std::uint32_t number)
{
    int previous = -1;
    if (!ChangeRequests(number, [&](HwThreadEntry& slot) { previous = slot.suspendCount.fetch_add(1); }))
        return -1;
    // Parks only after ChangeRequests has released both locks; parking inside it would block
    // everyone who could resume this thread.
    if (number == tCurrentNumber)
        HwThreadSuspendPoint();
    return previous;
}

int ResumeHwThread(std::uint32_t number)
{
    int previous = -1;
    ChangeRequests(number, [&](HwThreadEntry& slot) {
        previous = slot.suspendCount.load();
        // Suspends nest: at count 2 the first resume returns 2 and the thread stays parked, the
        // second returns 1 and lets it go on. At 0 nothing is lowered.
        if (previous > 0)
            slot.suspendCount.store(previous - 1);
    });
    return previous;
}

void SuspendCurrentHwThread()
{
    if (tCurrentSlot)
        SuspendHwThread(tCurrentNumber);
}

int IsHwThreadParked(std::uint32_t number)
{
    bool parked = false;
    // Changes nothing; it borrows the lookup and the park mutex, which guards parked.
    ChangeRequests(number, [&](HwThreadEntry& slot) { parked = slot.parked; });
    return parked ? 1 : 0;
}

int KillHwThread(std::uint32_t number)
{
    if (number != 0 && number == tCurrentNumber)
        ExitHwThread();
    HwThreadEntry* target = nullptr;
    std::uint64_t starts = 0;
    if (!ChangeRequests(number, [&](HwThreadEntry& slot) {
            slot.killRequested.store(true);
            target = &slot;
            starts = slot.starts;
        }))
        return 0;
    // Returns only once the target has reached a suspension point or its entry has returned, so
    // this can wait as long as the target runs without either.
    target->ended.WaitUntil(starts);
    return 1;
}

void KillAllHwThreads()
{
    if (!gTable.slots)
        return;
    gTable.lock.Enter();
    {
        // Marks all threads before waiting for the first, so they unwind side by side.
        std::lock_guard<std::mutex> park(gPark.mutex);
        for (int i = 0; i < gTable.count; ++i)
            if (gTable.slots[i].number != 0 && gTable.slots[i].number != tCurrentNumber)
                gTable.slots[i].killRequested.store(true);
    }
    gTable.lock.Leave();
    gPark.changed.notify_all();
    for (int i = 0; i < gTable.count; ++i) {
        HwThreadEntry& slot = gTable.slots[i];
        gTable.lock.Enter();
        // Creation stays open here: a thread started after the marking has a cleared kill request
        // and is not waited for.
        const bool wait = slot.number != 0 && slot.number != tCurrentNumber && slot.killRequested.load();
        const std::uint64_t starts = slot.starts;
        gTable.lock.Leave();
        if (wait)
            slot.ended.WaitUntil(starts);
    }
}

bool StartOsThread(Platform::ThreadEntry entry, void* argument, std::size_t stackSize, int priority, const char* name,
                   Platform::ThreadHandle* out)
{
    if (!entry || !out)
        return false;
    auto* start = new (std::nothrow) cOsThreadStart{entry, argument, priority};
    if (!start)
        return false;
    if (!Platform::StartThread(OsThreadBody, start, stackSize, name, out)) {
        // The thread never ran, so its start data is still owned here.
        delete start;
        return false;
    }
    return true;
}
