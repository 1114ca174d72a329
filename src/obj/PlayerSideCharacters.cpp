#include "obj/PlayerSideCharacters.h"

#include "obj/ObjCommandQueue.h"

#include <atomic>

cObjRef gCompanion;
cObjRef gPlayerDouble;

namespace {

// Written by pl0045's update, read by enemies on the workers.
std::atomic<int> gFighting{0};

} // namespace

void CompanionBite(cObj* companion)
{
    ObjCommandQueue::Push(companion, kCompanionBitten, 1);
}

void CompanionSetCaptiveStage(cObj* companion, std::int32_t stage)
{
    ObjCommandQueue::Push(companion, kCompanionCaptiveStage, stage);
}

void CompanionTaken(cObj* companion, int flag)
{
    ObjCommandQueue::Push(companion, kCompanionTaken, flag != 0 ? 1 : 0);
}

int Pl0045IsFighting()
{
    return gFighting.load(std::memory_order_relaxed);
}

void SetPl0045Fighting(int fighting)
{
    gFighting.store(fighting != 0 ? 1 : 0, std::memory_order_relaxed);
}

void ResetPlayerSideCharacters()
{
    gCompanion.Set(nullptr);
    gPlayerDouble.Set(nullptr);
    gFighting.store(0, std::memory_order_relaxed);
}
