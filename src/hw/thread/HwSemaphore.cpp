/*
 * Forwards to one owned platform semaphore; while the handle is null, waits fall through at once
 * and signals answer 0.
 */
#include "hw/thread/HwSemaphore.h"

#include "hw/debug/HwDebug.h"
#include "hw/thread/HwThread.h"
#include "platform/os/Clock.h"
#include "platform/os/Semaphore.h"

namespace {
constexpr const char* kCreateFailed = "セマフォの作成に失敗しました。";
}

int HwSemaphore::Create(long initial, long maximum)
{
    if (handle_)
        return 0;
    handle_ = Platform::Semaphore::Create(initial, maximum);
    if (!handle_) {
        HwDebugPrint("%s", kCreateFailed);
        return 0;
    }
    return 1;
}

void HwSemaphore::Wait()
{
    if (handle_)
        handle_->Wait();
}

bool HwSemaphore::WaitFor(std::uint32_t milliseconds)
{
    return handle_ && handle_->WaitFor(milliseconds);
}

int HwSemaphore::Signal()
{
    return handle_ && handle_->Signal() ? 1 : 0;
}

void HwSemaphore::Close()
{
    Platform::Semaphore::Destroy(handle_);
    // Null again, so that a later Create can make a new semaphore instead of finding a stale
    // handle.
    handle_ = nullptr;
}

void HwSleep(std::uint32_t milliseconds)
{
    Platform::SleepMilliseconds(milliseconds);
    // A suspend or kill asked for during the sleep takes effect here, so this call may park or
    // unwind the caller.
    HwThreadSuspendPoint();
}
