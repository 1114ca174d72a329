#include "platform/os/Semaphore.h"

#include <atomic>
#include <chrono>
#include <new>

namespace Platform {

namespace {
std::atomic<int> gFailCountdown{-1};

bool InjectedFailure()
{
    int left = gFailCountdown.load(std::memory_order_relaxed);
    while (left >= 0) {
        if (gFailCountdown.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
            return left == 0;
    }
    return false;
}
} // namespace

void SetSemaphoreCreateFailure(int successes)
{
    gFailCountdown.store(successes < 0 ? -1 : successes, std::memory_order_relaxed);
}

Semaphore* Semaphore::Create(long initial, long maximum)
{
    if (initial < 0 || maximum < 1 || initial > maximum || InjectedFailure())
        return nullptr;
    return new (std::nothrow) Semaphore(initial, maximum);
}

void Semaphore::Destroy(Semaphore* semaphore)
{
    delete semaphore;
}

void Semaphore::Wait()
{
    std::unique_lock<std::mutex> hold(mutex_);
    wake_.wait(hold, [this] { return count_ > 0; });
    --count_;
}

bool Semaphore::WaitFor(std::uint32_t milliseconds)
{
    std::unique_lock<std::mutex> hold(mutex_);
    if (!wake_.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return count_ > 0; }))
        return false;
    --count_;
    return true;
}

bool Semaphore::Signal()
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (count_ >= maximum_)
        return false;
    ++count_;
    wake_.notify_one();
    return true;
}

} // namespace Platform
