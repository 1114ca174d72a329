#include "esp/EspBankReads.h"

#include "obj/EspLocks.h"

#include <atomic>
#include <thread>

namespace EspManager {

namespace {

constexpr int kLines = 16;

struct alignas(64) cReadLine {
    std::atomic<int> reads{0};
};

struct cReads {
    cReadLine lines[kLines];
    // Changes of the thread that holds the manager lock (nested ones too).
    alignas(64) std::atomic<int> changing{0};
    std::atomic<int> waiting{0};
    std::atomic<int> nextLine{0};
};

cReads& Reads()
{
    static cReads reads;
    return reads;
}

thread_local int tLine = -1;
// This thread's unlocked reads under way.
thread_local int tReads = 0;

int OwnLine()
{
    if (tLine < 0)
        tLine = Reads().nextLine.fetch_add(1, std::memory_order_relaxed) % kLines;
    return tLine;
}

// Until no other thread has an unlocked read under way.
void WaitForReads()
{
    Reads().waiting.fetch_add(1, std::memory_order_relaxed);
    for (int i = 0; i < kLines; ++i) {
        const int own = i == tLine ? tReads : 0;
        while (Reads().lines[i].reads.load(std::memory_order_seq_cst) > own)
            std::this_thread::yield();
    }
    Reads().waiting.fetch_sub(1, std::memory_order_relaxed);
}

// The manager lock when it is set up; whether it was taken.
bool EnterManager()
{
    HwCriticalSection& lock = EspLocks::Manager();
    if (!lock.IsInitialised())
        return false;
    lock.Enter();
    return true;
}

} // namespace

cBankRead::cBankRead() : line_(OwnLine())
{
    std::atomic<int>& reads = Reads().lines[line_].reads;
    reads.fetch_add(1, std::memory_order_seq_cst);
    // Within a read of its own, a thread reads on: a change waits for the
    // outer read anyway.
    if (tReads > 0 || Reads().changing.load(std::memory_order_seq_cst) == 0) {
        ++tReads;
        return;
    }
    reads.fetch_sub(1, std::memory_order_release);
    line_ = -1;
    held_ = EnterManager();
}

cBankRead::~cBankRead()
{
    if (line_ >= 0) {
        --tReads;
        Reads().lines[line_].reads.fetch_sub(1, std::memory_order_release);
    } else if (held_) {
        EspLocks::Manager().Leave();
    }
}

cBankChange::cBankChange() : held_(EnterManager())
{
    OwnLine();
    if (Reads().changing.fetch_add(1, std::memory_order_seq_cst) == 0)
        WaitForReads();
}

cBankChange::~cBankChange()
{
    Reads().changing.fetch_sub(1, std::memory_order_release);
    if (held_)
        EspLocks::Manager().Leave();
}

int BankChangesWaiting()
{
    return Reads().waiting.load(std::memory_order_relaxed);
}

int BankReadsUnderWay()
{
    int n = 0;
    for (const cReadLine& line : Reads().lines)
        n += line.reads.load(std::memory_order_relaxed);
    return n;
}

} // namespace EspManager
