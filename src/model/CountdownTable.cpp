/*
 * Keeps the slots in one static table under one mutex, so a start or a read from another thread
 * never meets a half-done step.
 */
#include "model/CountdownTable.h"

#include "hw/app/GameFlags.h"

#include <mutex>

namespace {

// GameFlags word 2 bit 31: a script has control.
constexpr int kAppWord = 2;
constexpr std::uint32_t kScriptControl = 0x80000000;

struct cSlot {
    bool active = false;
    float left = 0.0f;
};

cSlot gSlots[CountdownTable::kSlotCount];
std::mutex gLock;

} // namespace

namespace CountdownTable {

void Init()
{
    std::lock_guard<std::mutex> hold(gLock);
    for (cSlot& s : gSlots)
        s = cSlot{};
}

void Update()
{
    if (GameFlags::Test(kAppWord, kScriptControl))
        return;
    std::lock_guard<std::mutex> hold(gLock);
    for (cSlot& s : gSlots) {
        if (!s.active)
            continue;
        s.left -= 1.0f;
        // Clearing frees the slot for the next Start; 2.5 frames last three updates (1.5, 0.5,
        // -0.5).
        if (s.left <= 0.0f)
            s = cSlot{};
    }
}

void End()
{
    Init();
}

int Start(float frames)
{
    // Negated so that NaN is turned away too: it would never compare as <= 0 and would hold its
    // slot until Init.
    if (!(frames > 0.0f))
        return -1;
    std::lock_guard<std::mutex> hold(gLock);
    for (int i = 0; i < kSlotCount; ++i) {
        if (!gSlots[i].active) {
            gSlots[i] = cSlot{true, frames};
            return i;
        }
    }
    return -1;
}

float Left(int slot)
{
    std::lock_guard<std::mutex> hold(gLock);
    return slot >= 0 && slot < kSlotCount ? gSlots[slot].left : 0.0f;
}

} // namespace CountdownTable
