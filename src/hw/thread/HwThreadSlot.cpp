/*
 * Keeps each thread's slot number in thread-local storage, so reading it needs no lock.
 */
#include "hw/thread/HwThreadSlot.h"

namespace Hw {
namespace {
thread_local int tSlot = kThreadSlotOther;
} // namespace

int GetThreadSlot()
{
    return tSlot;
}

void SetThreadSlot(int slot)
{
    tSlot = slot >= 0 && slot < kThreadSlotCount ? slot : kThreadSlotOther;
}

} // namespace Hw
