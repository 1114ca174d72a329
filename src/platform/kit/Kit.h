#pragma once
// Services of the middleware kit the archive library is written against: an
// error sink with a level, the server service, fixed-size handle pools laid
// over a caller's block, threads with a wake-up event, locks, atomic
// exchange, short sleeps and a heap-handle allocator.

#include "platform/os/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Kit {

// ---- error sink
enum eErrorLevel { kLevelError = 0, kLevelWarning = 1 };
using ErrorCallback = void (*)(void* object, int level, const char* text);
// Installs (or with null removes) the callback; returns the previous one.
ErrorCallback SetErrorCallback(ErrorCallback callback, void* object, void** previousObject = nullptr);
void ReportError(int level, const char* text);

// ---- server service
constexpr int kServerSlots = 8;
using ServerFunction = void (*)(void* object);
// False when the slot is out of range.
bool RegisterServer(int slot, ServerFunction function, void* object);
void UnregisterServer(int slot);
// Calls every registered server function once, in slot order.
void RunServer();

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
