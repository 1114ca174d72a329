#include "enemy/RocketAscentEnemies.h"

#include "enemy/em0600.h"
#include "enemy/em0600/em0603.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

namespace RocketAscentEnemies {

namespace {

cEm0600Phases gRocketBoss;
cEm0606Words gRocketEm0606;
int gEm0603Stops = 0;

} // namespace

cEm0600Phases& Em0600Phases()
{
    return gRocketBoss;
}

cEm0606Words& Em0606Words()
{
    return gRocketEm0606;
}

cEm0600Phases PhasesOf(const cObj* boss)
{
    cEm0600Phases w = gRocketBoss;
    if (const em0600* e = AsEm0600(const_cast<cObj*>(boss))) {
        w.fire = e->stageA;
        w.water = e->stageB;
        w.wind = e->stageC;
        w.finale = e->finaleRequested;
        w.calm = e->finaleStruck;
        w.closeCamera = e->finaleCue;
    }
    return w;
}

void Reset()
{
    gRocketBoss = cEm0600Phases();
    gRocketEm0606 = cEm0606Words();
    gEm0603Stops = 0;
}

void RestoreCheckpoint(cObj* boss)
{
    if (boss == nullptr)
        return;
    gRocketBoss.resumed = 1;
    if (em0600* e = AsEm0600(boss))
        e->RestoreCheckpoint();
    else
        HwDebugPrint("[em0600] resume checkpoint\n");
}

void StopEffects(cObj* body)
{
    if (body == nullptr)
        return;
    ++gEm0603Stops;
    if (em0603* e = AsEm0603(body))
        e->KillPartEffects();
}

int StopEffectsCount()
{
    return gEm0603Stops;
}

void Engage(cObj* em0606)
{
    if (em0606 == nullptr)
        return;
    gRocketEm0606.engaged = 1;
    HwDebugPrint("[em0606] engage\n");
}

void ResetEm0606(cObj* em0606)
{
    if (em0606 != nullptr)
        ++gRocketEm0606.resets;
}

void Finish(cObj* em0606)
{
    if (em0606 == nullptr)
        return;
    gRocketEm0606.finished = 1;
    HwDebugPrint("[em0606] finish\n");
}

void StopSound(cObj* em0606)
{
    if (em0606 != nullptr)
        gRocketEm0606.soundStopped = 1;
}

void ReleasePlayer(cObj* em0606)
{
    if (em0606 != nullptr)
        gRocketEm0606.released = 1;
}

} // namespace RocketAscentEnemies
