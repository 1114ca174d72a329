#pragma once
// Services of the middleware kit the archive library and the cue runtime are
// written against: an error reporter with a level, reasons and counts, the
// server service with its manager thread, a microsecond counter, seedable
// generators, fixed-size handle pools laid over a caller's block, threads
// with a wake-up event, locks, atomic exchange, short sleeps and a
// heap-handle allocator.

#include "platform/os/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Kit {

// ---- error reporter
enum eErrorLevel { kLevelError = 0, kLevelWarning = 1 };
using ErrorCallback = void (*)(void* object, int level, const char* text);
// Installs (or with null removes) the callback; returns the previous one.
ErrorCallback SetErrorCallback(ErrorCallback callback, void* object, void** previousObject = nullptr);
// Counts the message and hands it to the callback as it stands.
void ReportError(int level, const char* text);
// Formats a message, takes its level from its first letter ("W" warning,
// else error), reports it and writes it to the platform log.
void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportV(const char* format, va_list args);
// Reports a bare code with its reason: "E2010021519:Invalid parameter.".
void ReportReason(const char* code, int reason);
// Text of a reason number (0 to -6); "Unknown Error." for others.
const char* ErrorReasonText(int reason);
// Messages reported since the last reset, by level; suppressed warnings
// are counted but reach neither the callback nor the log.
int ErrorCount();
int WarningCount();
void ResetErrorCounts();
void SuppressWarnings(bool on);

// ---- server service
// A pump slot runs in RunServer (the file system's polls); a manager slot
// only on the server manager's thread or in a full ExecuteServer pass.
constexpr int kServerSlots = 8;
enum eServerDrive { kDrivePump = 0, kDriveManager = 1 };
using ServerFunction = void (*)(void* object);
// False when the slot is out of range.
bool RegisterServer(int slot, ServerFunction function, void* object, eServerDrive drive = kDrivePump);
// Empties the slot; waits while another thread is inside its function.
void UnregisterServer(int slot);
// Calls every pump slot once, in slot order.
void RunServer();
// Calls every registered slot once, in slot order: one full pass.
void ExecuteServer();
// True on a thread that is inside a manager slot's function.
bool InManagerPass();

// The server manager: reference counted. Thread model 0 gives it a thread
// that runs the manager slots at the server frequency, 3 a thread that runs
// them when Signal is called; 1 and 2 give none (the owner calls
// ExecuteServer). A start with another model than the running one is
// refused with a message.
bool StartServerManager(int threadModel);
void StopServerManager();
bool ServerManagerRunning();
bool ServerFrequencySet();
// Fixes the frequency (period 1000 / hz ms, rounded); refused once set.
bool SetServerFrequency(float hz);
std::uint32_t ServerPeriodMs();
// Wakes the event-driven thread for one pass.
void SignalServer();

// ---- counters and generators
// Monotonic microseconds and their frequency.
std::uint64_t ReadMicroCounter();
constexpr std::uint64_t kMicroCounterFrequency = 1000000;

// A seedable generator (xorshift32); Next(n) lies in [0, n) for n > 0.
class cRandom {
public:
    void Seed(std::uint32_t seed) { state_ = seed ? seed : kDefaultSeed; }
    std::uint32_t Next();
    std::uint32_t Next(std::uint32_t range) { return range ? Next() % range : 0; }

    static constexpr std::uint32_t kDefaultSeed = 0x12345678u;

private:
    std::uint32_t state_ = kDefaultSeed;
};

// ---- locks and atomics
class cLock {
public:
    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

class cLockScope {
public:
    explicit cLockScope(cLock& lock) : lock_(lock) { lock_.Enter(); }
    ~cLockScope() { lock_.Leave(); }
    cLockScope(const cLockScope&) = delete;
    cLockScope& operator=(const cLockScope&) = delete;

private:
    cLock& lock_;
};

inline int Exchange(std::atomic<int>& word, int value) { return word.exchange(value, std::memory_order_acq_rel); }

void Sleep1ms();
void Sleep10ms();

// ---- fixed-size handle pool over a caller's block
class cHandlePool {
public:
    // Bytes a pool of count elements of the given size needs.
    static std::size_t WorkSize(std::size_t elementSize, std::size_t count);
    // False when the block is missing or too small.
    bool Create(std::size_t elementSize, std::size_t count, void* block, std::size_t blockSize);
    void Destroy();
    // A zeroed element, or null when the pool is empty.
    void* Alloc();
    void Free(void* element);
    std::size_t Count() const { return count_; }
    std::size_t InUse();
    // The element at index while it is taken, else null.
    void* Taken(std::size_t index);

private:
    cLock lock_;
    std::uint8_t* elements_ = nullptr;
    std::uint8_t* used_ = nullptr;
    std::size_t stride_ = 0, count_ = 0;
};

// ---- thread with a wake-up event
class cThread {
public:
    using Body = void (*)(void* object);
    cThread() = default;
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;
    // A thread still running is stopped first: its wake-up event cannot go
    // while the thread waits on it (a static owner hung the exit).
    ~cThread() { Stop(); }
    // Runs body each time the thread is woken, until Stop. Names too long for
    // the system are cut; priorities are not kept.
    bool Start(const char* name, Body body, void* object);
    void Wake();
    // Ends the thread after its current run and joins it.
    void Stop();
    bool Running() const { return running_; }

private:
    static void* Entry(void* self);
    std::mutex mutex_;
    std::condition_variable wake_;
    bool signalled_ = false, quit_ = false, running_ = false;
    Body body_ = nullptr;
    void* object_ = nullptr;
    Platform::ThreadHandle handle_{};
};

// ---- heap-handle allocator (kinds 0-3 share the system heap)
constexpr int kHeapKinds = 4;
void* HeapAlloc(int kind, std::size_t size, std::size_t alignment);
void HeapFree(int kind, void* memory);

} // namespace Kit
