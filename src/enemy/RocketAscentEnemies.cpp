/*
 * Keeps one shared phase record and a stop counter, and forwards a room's requests to its boss
 * objects once their class has been checked. The forwarding calls do nothing on null. An object of
 * another class is logged or merely counted, and Reset returns the record and the counter to their
 * defaults.
 */
#include "enemy/RocketAscentEnemies.h"

#include "enemy/em0600.h"
#include "enemy/em0600/em0603.h"
#include "enemy/em0600/em0606.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

namespace RocketAscentEnemies {

namespace {

cEm0600Phases gRocketBoss;
int gEm0603Stops = 0;

} // namespace

cEm0600Phases& Em0600Phases()
{
    return gRocketBoss;
}

cEm0600Phases PhasesOf(const cObj* boss)
{
    // A copy, so the boss's values never reach the shared record; dropValue and resumed still come
    // from that record even for an em0600.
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
    gEm0603Stops = 0;
}

void RestoreCheckpoint(cObj* boss)
{
    if (boss == nullptr)
        return;
    // Set before the class check, so any non-null object marks the record as resumed.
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
    // Counts calls with a non-null object of whatever class, so the total can exceed the number of
    // em0603 bodies acted on.
    ++gEm0603Stops;
    if (em0603* e = AsEm0603(body))
        e->KillPartEffects();
}

int StopEffectsCount()
{
    return gEm0603Stops;
}

namespace {

// The em0606 of the object; a line for any other.
em0606* Em0606Of(cObj* body, const char* what)
{
    if (body == nullptr)
        return nullptr;
    em0606* e = AsEm0606(body);
    if (e == nullptr)
        HwDebugPrint("[em0606] %s on 0x%x: not an em0606\n", what, body->objId);
    return e;
}

} // namespace

void Engage(cObj* body)
{
    if (em0606* e = Em0606Of(body, "follow"))
        e->StartFollow();
}

void ResetEm0606(cObj* body)
{
    if (em0606* e = Em0606Of(body, "settle"))
        e->StartSettle();
}

void Finish(cObj* body)
{
    if (em0606* e = Em0606Of(body, "finale"))
        e->StartFinale();
}

void StopSound(cObj* body)
{
    if (em0606* e = Em0606Of(body, "finale cue"))
        e->StopFinaleCue();
}

void ReleasePlayer(cObj* body)
{
    if (em0606* e = Em0606Of(body, "release"))
        e->ReleasePlayer();
}

} // namespace RocketAscentEnemies
