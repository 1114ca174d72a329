// The kit's server service: numbered slots of server functions, each run
// by its drive, and the server manager with its optional thread.

#include "platform/kit/Kit.h"

#include "platform/os/Clock.h"
#include "platform/os/Thread.h"

#include <chrono>
#include <cmath>

namespace Kit {

namespace {

struct cServerSlot {
    ServerFunction function = nullptr;
    void* object = nullptr;
    eServerDrive drive = kDrivePump;
    // Held while the slot's function runs, so a pass never overlaps another
    // and unregistering can wait for it.
    std::mutex running;
};
// Guards the function, object and drive of the slots. It is not held while a slot's function runs,
// so that function may register or unregister slots.
std::mutex gServerLock;
cServerSlot gServers[kServerSlots];
// The slot whose function this thread is running, or -1 outside any slot.
thread_local int tInsideSlot = -1;
// Counts nested manager functions, so a pump function called from within a manager pass still sees
// InManagerPass as true.
thread_local int tManagerDepth = 0;

void RunSlot(int slot)
{
    cServerSlot& s = gServers[slot];
    // A pass that is running (on another thread, or around this call) is
    // not doubled: skip the slot.
    if (tInsideSlot == slot)
        return;
    // Trying instead of waiting keeps one slow function from holding up a second thread's pass;
    // that thread goes on to the next slot.
    std::unique_lock<std::mutex> run(s.running, std::try_to_lock);
    if (!run.owns_lock())
        return;
    ServerFunction function;
    void* object;
    eServerDrive drive;
    {
        // The callers looked at the slot before running was held, and it may have been emptied
        // since, so it is read again here. From this point UnregisterServer waits for the call to
        // end.
        std::lock_guard<std::mutex> guard(gServerLock);
        function = s.function;
        object = s.object;
        drive = s.drive;
    }
    if (!function)
        return;
    const int outer = tInsideSlot;
    tInsideSlot = slot;
    tManagerDepth += drive == kDriveManager;
    function(object);
    // The local copy of drive is used, so the depth comes back to its old value even if the
    // function registers its own slot again with another drive.
    tManagerDepth -= drive == kDriveManager;
    tInsideSlot = outer;
}

void RunSlots(bool managerSlotsToo)
{
    for (int i = 0; i < kServerSlots; ++i) {
        bool run;
        {
            // The guard ends before RunSlot, which takes the same non-recursive lock itself.
            std::lock_guard<std::mutex> guard(gServerLock);
            run = gServers[i].function && (managerSlotsToo || gServers[i].drive == kDrivePump);
        }
        if (run)
            RunSlot(i);
    }
}

// The server manager.
const char* const kManagerThreadName = "CRI Server Manager";
// Model 3 is stored as thread kind 0 with eventDrive set; model 0 is kind 0 without it.
constexpr int kThreadModelEvent = 3;

// The fields are guarded by lock, and wake is notified while it is held. The manager counts as
// running while references is above zero.
struct cManager {
    std::mutex lock;
    std::condition_variable wake;
    int references = 0;
    int threadKind = 0;  // 0 own thread, 1 user threads, 2 single thread
    bool eventDrive = false;
    bool frequencySet = false;
    // Zero until a frequency is set.
    std::uint32_t periodMs = 0;
    bool quit = false, signalled = false, threadRunning = false;
    Platform::ThreadHandle thread{};
};
cManager gManager;

void* ManagerThread(void*)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(gManager.lock);
            if (gManager.eventDrive) {
                // A new frequency also notifies wake, but this test sends the thread back to
                // sleep, so it causes no pass.
                gManager.wake.wait(lock, [] { return gManager.quit || gManager.signalled; });
                // Cleared before the pass, so a signal that arrives during it leads to one more
                // pass, however many came.
                gManager.signalled = false;
            } else {
                // Until the frequency is set the thread idles at 1 ms.
                const std::uint32_t period = gManager.periodMs ? gManager.periodMs : 1;
                // Deadlines advance from the last deadline, not from the end of the pass, so the
                // time a pass takes does not add up. At 16 ms, a pass due at 100 that takes 5 is
                // followed by a wait of 11 until 116.
                next += std::chrono::milliseconds(period);
                const Clock::time_point now = Clock::now();
                // After a stall the thread starts again from now instead of
                // running the missed passes back to back.
                if (next < now)
                    next = now;
                // Only quit cuts this wait short. A frequency set meanwhile takes effect in the
                // next round, about 1 ms later at the idle period.
                gManager.wake.wait_until(lock, next, [] { return gManager.quit; });
            }
            if (gManager.quit)
                return nullptr;
            // A timed thread runs no pass until its frequency is set; an event-driven one needs no
            // frequency.
            if (!gManager.frequencySet && !gManager.eventDrive)
                continue;
        }
        for (int i = 0; i < kServerSlots; ++i) {
            bool run;
            {
                // The slots are checked after the manager's lock is released, so slot functions
                // may call the manager's queries or SignalServer.
                std::lock_guard<std::mutex> guard(gServerLock);
                run = gServers[i].function && gServers[i].drive == kDriveManager;
            }
            if (run)
                RunSlot(i);
        }
    }
}

} // namespace

bool RegisterServer(int slot, ServerFunction function, void* object, eServerDrive drive)
{
    if (slot < 0 || slot >= kServerSlots)
        return false;
    std::lock_guard<std::mutex> guard(gServerLock);
    // Replaces whatever the slot held, without waiting for a pass still inside the former
    // function. A null function leaves the slot empty.
    gServers[slot].function = function;
    gServers[slot].object = object;
    gServers[slot].drive = drive;
    return true;
}

void UnregisterServer(int slot)
{
    if (slot < 0 || slot >= kServerSlots)
        return;
    {
        std::lock_guard<std::mutex> guard(gServerLock);
        // Emptied before the wait below, so a pass that starts later finds no function to call.
        gServers[slot].function = nullptr;
        gServers[slot].object = nullptr;
    }
    // A pass already inside the function ends before the slot is let go;
    // from inside that pass there is nothing to wait for.
    if (tInsideSlot != slot) {
        // Taking the lock and dropping it at once is the whole wait: it is granted when the
        // running function has returned.
        std::lock_guard<std::mutex> wait(gServers[slot].running);
    }
}

void RunServer() { RunSlots(false); }
void ExecuteServer() { RunSlots(true); }
bool InManagerPass() { return tManagerDepth > 0; }

bool StartServerManager(int threadModel)
{
    const int kind = threadModel == kThreadModelEvent ? 0 : threadModel;
    const bool eventDrive = threadModel == kThreadModelEvent;
    std::unique_lock<std::mutex> lock(gManager.lock);
    if (gManager.references > 0) {
        if (kind != gManager.threadKind) {
            // Report can run the error callback, which may call back into the manager, so the lock
            // is dropped first.
            lock.unlock();
            Report("E2010021001:Thread model are different from previous initialization.");
            return false;
        }
        if (eventDrive != gManager.eventDrive) {
            lock.unlock();
            Report("E2010021002:Server drive type are different from previous initialization.");
            return false;
        }
        ++gManager.references;
        return true;
    }
    gManager.threadKind = kind;
    gManager.eventDrive = eventDrive;
    // Each first start clears the frequency, so SetServerFrequency has to come after it; later
    // starts just add a reference and keep the setting.
    gManager.frequencySet = false;
    gManager.periodMs = 0;
    gManager.quit = gManager.signalled = false;
    if (kind == 0) {
        // The new thread blocks on the manager's lock until this function returns. On failure
        // references stays 0, and a later start can try again.
        if (!Platform::StartThread(ManagerThread, nullptr, 0, kManagerThreadName, &gManager.thread))
            return false;
        gManager.threadRunning = true;
    }
    gManager.references = 1;
    return true;
}

void StopServerManager()
{
    Platform::ThreadHandle thread{};
    bool join = false;
    {
        std::lock_guard<std::mutex> guard(gManager.lock);
        // Stops beyond the number of starts are ignored, and the thread ends with the last
        // reference.
        if (gManager.references == 0 || --gManager.references > 0)
            return;
        gManager.quit = true;
        gManager.wake.notify_all();
        join = gManager.threadRunning;
        thread = gManager.thread;
        gManager.threadRunning = false;
    }
    // Joined without the lock, since the thread must take it to see quit.
    if (join)
        Platform::JoinThread(thread);
    std::lock_guard<std::mutex> guard(gManager.lock);
    gManager.frequencySet = false;
    gManager.periodMs = 0;
}

bool ServerManagerRunning()
{
    std::lock_guard<std::mutex> guard(gManager.lock);
    return gManager.references > 0;
}

bool ServerFrequencySet()
{
    std::lock_guard<std::mutex> guard(gManager.lock);
    return gManager.frequencySet;
}

bool SetServerFrequency(float hz)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(hz > 0.0f))
        return false;
    {
        std::lock_guard<std::mutex> guard(gManager.lock);
        if (!gManager.frequencySet) {
            // 60 Hz gives 16.67, rounded to 17 ms. 3000 Hz rounds to 0 and is raised to 1, because
            // a period of 0 stands for no frequency.
            const long period = std::lround(1000.0 / hz);
            gManager.periodMs = static_cast<std::uint32_t>(period > 0 ? period : 1);
            gManager.frequencySet = true;
            gManager.wake.notify_all();
            return true;
        }
    }
    Report("E2010042609:Server frequency has already been set.");
    return false;
}

std::uint32_t ServerPeriodMs()
{
    std::lock_guard<std::mutex> guard(gManager.lock);
    return gManager.periodMs;
}

void SignalServer()
{
    std::lock_guard<std::mutex> guard(gManager.lock);
    // A timed thread does not wait on this flag, so a signal brings no extra pass there.
    gManager.signalled = true;
    gManager.wake.notify_all();
}

} // namespace Kit
