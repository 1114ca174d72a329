#include "platform/os/EventCount.h"

#include <chrono>

namespace Platform {

std::uint64_t EventCount::Value()
{
    std::lock_guard<std::mutex> hold(mutex_);
    return value_;
}

void EventCount::Advance()
{
    std::lock_guard<std::mutex> hold(mutex_);
    ++value_;
    wake_.notify_all();
}

void EventCount::WaitUntil(std::uint64_t value)
{
    std::unique_lock<std::mutex> hold(mutex_);
    wake_.wait(hold, [&] { return value_ >= value; });
}

bool EventCount::WaitUntilFor(std::uint64_t value, std::uint32_t milliseconds)
{
    std::unique_lock<std::mutex> hold(mutex_);
    return wake_.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] { return value_ >= value; });
}

} // namespace Platform
