#include "enemy/Em0070Words.h"

#include "enemy/em0070.h"

#include "enemy/OneKillReport.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/cObj.h"

#include <atomic>

cEm0070Words& Em0070Words()
{
    static cEm0070Words words;
    return words;
}

void Em0070Drop(cObj* enemy)
{
    if (enemy == nullptr)
        return;
    ++Em0070Words().dropped;
    HwDebugPrint("[em0070] drop\n");
    if (em0070* body = AsEm0070(enemy))
        body->BreakAllArmour();
}

void Em0070Reinforce(cObj* enemy)
{
    if (enemy != nullptr)
        HwDebugPrint("[em0070] reinforcement run\n");
    if (em0070* body = AsEm0070(enemy))
        body->BeginAction31();
}

void Em0070Return(cObj* enemy)
{
    if (enemy != nullptr)
        HwDebugPrint("[em0070] return\n");
    if (em0070* body = AsEm0070(enemy))
        body->ReturnToIdle();
}

void Em0070Bite(cObj* enemy, cObj* companion)
{
    if (enemy == nullptr || companion == nullptr)
        return;
    std::atomic_ref<std::int32_t>(Em0070Words().bites).fetch_add(1, std::memory_order_relaxed);
    CompanionBite(companion);
}

void Em0070Take(cObj* enemy, cObj* companion, int secondPose)
{
    if (enemy == nullptr || companion == nullptr)
        return;
    std::atomic_ref<std::int32_t>(Em0070Words().takes).fetch_add(1, std::memory_order_relaxed);
    HwDebugPrint("[em0070] takes the companion\n");
    CompanionTaken(companion, secondPose);
}

void Em0074SetDrop(cObj* enemy, int value)
{
    if (enemy != nullptr)
        HwDebugPrint("[em0074] drop word %d\n", value);
    if (em0070* body = AsEm0070(enemy); body != nullptr && value != 0)
        body->BreakAllArmour();
}

void ResetEm0070Words()
{
    Em0070Words() = cEm0070Words{};
}

void Em0070OneKill(cObj* enemy)
{
    if (enemy != nullptr && (enemy->flags.load() & cObj::kFlagGameObj) != 0)
        OneKillReport::Report(static_cast<cGameObj*>(enemy));
}
