/*
 * Counts the bites, takes and seizes of the companion in one shared record and hands each on to
 * the companion's own call; one-kills go to OneKillReport and are not counted.
 */
#include "enemy/Em0070Words.h"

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

void Em0070Bite(cObj* enemy, cObj* companion)
{
    if (enemy == nullptr || companion == nullptr)
        return;
    // The counter is a plain integer, so atomic_ref keeps simultaneous increments from being lost;
    // relaxed order is enough for a bare count.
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

void Em0070Seize(cObj* enemy, cObj* companion)
{
    if (enemy == nullptr || companion == nullptr)
        return;
    std::atomic_ref<std::int32_t>(Em0070Words().seizes).fetch_add(1, std::memory_order_relaxed);
    HwDebugPrint("[em0070] seizes the companion\n");
    CompanionSeizedBy(companion, enemy);
}

void ResetEm0070Words()
{
    Em0070Words() = cEm0070Words{};
}

void Em0070OneKill(cObj* enemy)
{
    // The flag is tested first because static_cast checks nothing itself.
    if (enemy != nullptr && (enemy->flags.load() & cObj::kFlagGameObj) != 0)
        OneKillReport::Report(static_cast<cGameObj*>(enemy));
}
