#include "obj/PlayerSideCharacters.h"

#include <atomic>

cGameObj* gPl0046 = nullptr;

namespace {

// Written by pl0045's update, read by enemies on the workers.
std::atomic<int> gFighting{0};

} // namespace

int Pl0045IsFighting()
{
    return gFighting.load(std::memory_order_relaxed);
}

void SetPl0045Fighting(int fighting)
{
    gFighting.store(fighting != 0 ? 1 : 0, std::memory_order_relaxed);
}
