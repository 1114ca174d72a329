/*
 * Keeps an on/off word in an atomic that reads back as 0 or 1, and zeroes the key state's pressed
 * words.
 */
#include "hw/input/KeyConditions.h"

#include "hw/input/InputPoll.h"

#include <atomic>

namespace {
std::atomic<int> gKeyConditionA{0};
} // namespace

int KeyConditionA()
{
    return gKeyConditionA.load() != 0 ? 1 : 0;
}

void SetKeyConditionA(int on)
{
    gKeyConditionA.store(on != 0 ? 1 : 0);
}

void ClearKeyboardPressed()
{
    for (std::uint32_t& w : gKeyState.pressed)
        w = 0;
}
