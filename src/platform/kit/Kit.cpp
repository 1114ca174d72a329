/*
 * Provides error reporting, time, random numbers, fixed-size pools, wakeable threads and aligned
 * memory to the rest of the kit. A formatted report gets its level from its text, is counted, goes
 * to the callback and is then logged; a suppressed warning drops out after the count. The
 * reporter's state is global and shared between threads through atomics and one lock, while a pool
 * or thread object carries its own lock. A pool hands out nothing before Create, and a thread must
 * be started before a wake-up counts.
 */
#include "platform/kit/Kit.h"

#include "platform/os/Clock.h"
#include "platform/os/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Kit {

namespace {

std::mutex gErrorLock;
ErrorCallback gErrorCallback = nullptr;
void* gErrorObject = nullptr;
std::atomic<int> gErrors{0}, gWarnings{0};
std::atomic<bool> gSuppressWarnings{false};

constexpr std::size_t kMessageSize = 1024;
// Indexed by the negated reason, so the order is fixed: -2 picks "Invalid parameter.". A new entry
// also needs the range test in ErrorReasonText widened.
const char* const ErrorReasonTable[] = {
    "<No Error>",
    "Some kind of error.",
    "Invalid parameter.",
    "Failed to allocate memory.",
    "Thread-unsafe function has been executed in parallel.",
    "Function not implemented.",
    "Initialize the library before calling this function.",
};

int LevelOf(const char* text) { return text[0] == 'W' ? kLevelWarning : kLevelError; }

// Counts, then hands the message on unless it is a suppressed warning.
bool Deliver(int level, const char* text)
{
    (level == kLevelWarning ? gWarnings : gErrors).fetch_add(1, std::memory_order_relaxed);
    if (level == kLevelWarning && gSuppressWarnings.load(std::memory_order_relaxed))
        return false;
    ErrorCallback callback;
    void* object;
    {
        // The pair is copied under the lock so that callback and object match, and the call is
        // made after release, so a callback may itself report or install another callback without
        // deadlock.
        std::lock_guard<std::mutex> guard(gErrorLock);
        callback = gErrorCallback;
        object = gErrorObject;
    }
    if (callback)
        callback(object, level, text);
    return true;
}

void DeliverAndLog(const char* text)
{
    if (Deliver(LevelOf(text), text))
        Platform::LogPrint("%s", text);
}

} // namespace

ErrorCallback SetErrorCallback(ErrorCallback callback, void* object, void** previousObject)
{
    std::lock_guard<std::mutex> guard(gErrorLock);
    ErrorCallback previous = gErrorCallback;
    if (previousObject)
        *previousObject = gErrorObject;
    gErrorCallback = callback;
    gErrorObject = object;
    return previous;
}

void ReportError(int level, const char* text) { Deliver(level, text ? text : ""); }

void ReportV(const char* format, va_list args)
{
    char text[kMessageSize];
    // Longer messages are cut to 1023 characters and still terminated. The level is read from the
    // finished text, so a format starting with %s takes it from its argument.
    std::vsnprintf(text, sizeof(text), format ? format : "", args);
    DeliverAndLog(text);
}

void Report(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ReportV(format, args);
    va_end(args);
}

const char* ErrorReasonText(int reason)
{
    return reason <= 0 && reason >= -6 ? ErrorReasonTable[-reason] : "Unknown Error.";
}

void ReportReason(const char* code, int reason)
{
    char text[kMessageSize];
    std::snprintf(text, sizeof(text), "%s:%s", code ? code : "", ErrorReasonText(reason));
    DeliverAndLog(text);
}

int ErrorCount() { return gErrors.load(); }
int WarningCount() { return gWarnings.load(); }
void ResetErrorCounts()
{
    gErrors = 0;
    gWarnings = 0;
}
void SuppressWarnings(bool on) { gSuppressWarnings = on; }

std::uint64_t ReadMicroCounter()
{
    // The inner division gives the whole number of ticks in a microsecond, so the tick rate must
    // be a multiple of 1,000,000 for an exact result.
    return static_cast<std::uint64_t>(Platform::GetTicks()) / (Platform::kTicksPerSecond / kMicroCounterFrequency);
}

std::uint32_t cRandom::Next()
{
    // Zero would map to itself for good, which is why Seed replaces it; from a nonzero state these
    // steps never reach zero, so zero is never returned.
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

void Sleep1ms() { Platform::SleepMilliseconds(1); }
void Sleep10ms() { Platform::SleepMilliseconds(10); }

namespace {

constexpr std::size_t kPoolAlign = 8;
std::size_t RoundUp(std::size_t v, std::size_t a) { return (v + a - 1) / a * a; }

} // namespace

std::size_t cHandlePool::WorkSize(std::size_t elementSize, std::size_t count)
{
    if (count == 0)
        return 0;
    // Elements, then one flag byte for each, then slack for aligning the block's start. Ten
    // elements of 12 bytes need 10 * 16 + 16 + 8 = 184 bytes.
    return count * RoundUp(elementSize, kPoolAlign) + RoundUp(count, kPoolAlign) + kPoolAlign;
}

bool cHandlePool::Create(std::size_t elementSize, std::size_t count, void* block, std::size_t blockSize)
{
    if (!block || count == 0 || blockSize < WorkSize(elementSize, count))
        return false;
    auto base = reinterpret_cast<std::uintptr_t>(block);
    // Moving up to the boundary costs at most 7 bytes, which the last term of WorkSize covers.
    // Create takes no lock, so it must finish before other threads use the pool.
    const std::uintptr_t aligned = RoundUp(base, kPoolAlign);
    stride_ = RoundUp(elementSize, kPoolAlign);
    count_ = count;
    elements_ = reinterpret_cast<std::uint8_t*>(aligned);
    used_ = elements_ + stride_ * count;
    std::memset(used_, 0, count);
    return true;
}

void cHandlePool::Destroy()
{
    cLockScope scope(lock_);
    // With the count at zero, later Alloc calls return null and Free ignores its pointer. The
    // block itself stays with the caller.
    elements_ = used_ = nullptr;
    count_ = stride_ = 0;
}

void* cHandlePool::Alloc()
{
    cLockScope scope(lock_);
    // The first free element wins, so a freed low index is reused before higher ones, and the
    // search grows with the number taken.
    for (std::size_t i = 0; i < count_; ++i) {
        if (!used_[i]) {
            used_[i] = 1;
            std::memset(elements_ + i * stride_, 0, stride_);
            return elements_ + i * stride_;
        }
    }
    return nullptr;
}

void cHandlePool::Free(void* element)
{
    cLockScope scope(lock_);
    auto* p = static_cast<std::uint8_t*>(element);
    // Null, pointers outside the block and pointers into the middle of an element are ignored; the
    // remainder test catches the last kind.
    if (!p || p < elements_ || p >= elements_ + stride_ * count_ || (p - elements_) % stride_)
        return;
    used_[(p - elements_) / stride_] = 0;
}

std::size_t cHandlePool::InUse()
{
    cLockScope scope(lock_);
    std::size_t n = 0;
    for (std::size_t i = 0; i < count_; ++i)
        n += used_[i];
    return n;
}

void* cHandlePool::Taken(std::size_t index)
{
    cLockScope scope(lock_);
    return index < count_ && used_[index] ? elements_ + index * stride_ : nullptr;
}

bool cThread::Start(const char* name, Body body, void* object)
{
    if (running_)
        return false;
    body_ = body;
    object_ = object;
    // Clearing the flags drops any Wake made before Start. This and the body are set before the
    // thread exists, so Entry sees them complete.
    signalled_ = quit_ = false;
    if (!Platform::StartThread(&cThread::Entry, this, 0, name, &handle_))
        return false;
    running_ = true;
    return true;
}

void cThread::Wake()
{
    std::lock_guard<std::mutex> guard(mutex_);
    signalled_ = true;
    wake_.notify_one();
}

void cThread::Stop()
{
    if (!running_)
        return;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        quit_ = true;
        wake_.notify_one();
    }
    // The mutex is released before joining because Entry needs it to see quit_. The body must not
    // call Stop, as the thread would then join itself.
    Platform::JoinThread(handle_);
    running_ = false;
}

void* cThread::Entry(void* self)
{
    auto* t = static_cast<cThread*>(self);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(t->mutex_);
            // The flag keeps a Wake that arrives while the body runs; several such wakes merge
            // into one further run. As quit_ is tested first, a wake still pending at Stop is
            // dropped.
            t->wake_.wait(lock, [t] { return t->signalled_ || t->quit_; });
            if (t->quit_)
                return nullptr;
            t->signalled_ = false;
        }
        t->body_(t->object_);
    }
}

void* HeapAlloc(int kind, std::size_t size, std::size_t alignment)
{
    if (kind < 0 || kind >= kHeapKinds || size == 0)
        return nullptr;
    // Raising comes before the power-of-two test, so an alignment of 0 or 3 gets the default
    // instead of failing.
    if (alignment < alignof(std::max_align_t))
        alignment = alignof(std::max_align_t);
    if (alignment & (alignment - 1))
        return nullptr;
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 128.
    return std::aligned_alloc(alignment, RoundUp(size, alignment));
}

void HeapFree(int kind, void* memory)
{
    (void)kind;
    // Every kind's blocks come from the aligned system heap.
    std::free(memory);
}

} // namespace Kit
