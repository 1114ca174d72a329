#include "hw/thread/HwThread.h"

#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"
#include "hw/thread/HwThreadHeap.h"
#include "platform/os/EventCount.h"
#include "platform/os/Thread.h"

#include <cstdio>
#include <cstring>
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
    bool unjoined = false;
    // Threads started in this slot, and the ended event counting those that
    // ended: a joiner waits for ended to reach the start count it saw.
    std::uint64_t starts = 0;
    Platform::EventCount ended;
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
thread_local HwThreadEntry* tCurrentSlot = nullptr;
thread_local std::uint32_t tCurrentNumber = 0;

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
        entry(entryArgument);
    } catch (const cHwThreadExit&) {
    }

    tCurrentSlot = nullptr;
    tCurrentNumber = 0;
    gTable.lock.Enter();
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
    if (!gTable.lock.Init())
        return 0;
    if (gTable.slots)
        return 0;
    void* block = count > 0 ? HwThreadAlloc(nullptr, sizeof(HwThreadEntry) * static_cast<std::size_t>(count), kSlotAlignment)
                            : nullptr;
    if (!block) {
        HwDebugPrint("%s", kStartupFailed);
        gTable.lock.Delete();
        return 0;
    }
    gTable.slots = static_cast<HwThreadEntry*>(block);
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
    ReleaseOsThread(*slot);

    if (++gTable.lastNumber == 0)
        gTable.lastNumber = 1;
    slot->number = gTable.lastNumber;
    slot->entry = entry;
    slot->argument = argument;
    slot->priority = priority;
    std::snprintf(slot->name, sizeof(slot->name), "%s", name ? name : "");

    // The new thread blocks on the table lock until this function returns.
    if (!Platform::StartThread(ThreadBody, slot, stackSize, slot->name, &slot->os)) {
        HwDebugPrint("%s", kCreateFailed);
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
    const std::uint64_t target = slot->starts;
    gTable.lock.Leave();
    slot->ended.WaitUntil(target);
    return 1;
}

void JoinAllHwThreads()
{
    if (!gTable.slots)
        return;
    gTable.lock.Enter();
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
