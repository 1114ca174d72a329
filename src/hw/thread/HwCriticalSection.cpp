#include "hw/thread/HwCriticalSection.h"

#include "hw/debug/HwDebug.h"

#include <new>

namespace {
constexpr const char* kAssertFormat = "ASSERT:false file:common\\src\\hw\\thread\\HwCriticalSection line:%d";
constexpr int kEnterLine = 40;
constexpr int kLeaveLine = 51;
} // namespace

int HwCriticalSection::Init()
{
    if (initialised_)
        return 0;
    mutex_ = new (storage_) std::recursive_mutex();
    initialised_ = true;
    return 1;
}

void HwCriticalSection::Delete()
{
    if (!initialised_)
        return;
    mutex_->~recursive_mutex();
    mutex_ = nullptr;
    initialised_ = false;
}

void HwCriticalSection::Enter()
{
    if (!initialised_) {
        HwDebugPrint(kAssertFormat, kEnterLine);
        return;
    }
    mutex_->lock();
}

void HwCriticalSection::Leave()
{
    if (!initialised_) {
        HwDebugPrint(kAssertFormat, kLeaveLine);
        return;
    }
    mutex_->unlock();
}
