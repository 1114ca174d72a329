/*
 * Turns enemies' calls on the companion into queued commands and keeps the state they share with
 * her update. A command carries one integer, so a seizer or a placement goes into its single slot
 * first and the command follows, which means the slot is filled by the time the command can be
 * taken. Her record and fighting word travel the other way, handed to readers on other threads as
 * copies.
 */
#include "obj/PlayerSideCharacters.h"

#include "obj/ObjCommandQueue.h"

#include <atomic>
#include <mutex>

cObjRef gCompanion;
cObjRef gPlayerDouble;

namespace {

// Written by pl0045's update, read by enemies on the workers.
std::atomic<int> gFighting{0};
// Guards gRecord, gPlacement and gSeizer; gFighting is one atomic word and needs no lock.
std::mutex gRecordLock;
cCompanionRecord gRecord;
cCompanionPlacement gPlacement;
cObjRef gSeizer;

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

void CompanionHeldByEnemy(cObj* companion)
{
    ObjCommandQueue::Push(companion, kCompanionHeldByEnemy, 1);
}

void CompanionEnemyStrike(cObj* companion)
{
    ObjCommandQueue::Push(companion, kCompanionEnemyStrike, 1);
}

void CompanionPartnerFinish(cObj* companion, int parameter)
{
    ObjCommandQueue::Push(companion, kCompanionPartnerFinish, parameter);
}

void CompanionSeizedBy(cObj* companion, cObj* enemy)
{
    if (companion == nullptr || enemy == nullptr)
        return;
    {
        std::lock_guard<std::mutex> hold(gRecordLock);
        gSeizer.Set(enemy);
    }
    ObjCommandQueue::Push(companion, kCompanionSeized, 1);
}

cObj* TakeCompanionSeizer()
{
    // Read and emptied under one lock, so a seizer stored between the two steps cannot be wiped
    // unread.
    std::lock_guard<std::mutex> hold(gRecordLock);
    cObj* seizer = gSeizer.Get();
    gSeizer.Set(nullptr);
    return seizer;
}

void CaptorHoldsCompanion(cObj* captor, const cObj* companion)
{
    if (companion != nullptr)
        ObjCommandQueue::Push(captor, kCaptorHoldsCompanion, static_cast<std::int32_t>(companion->serial));
}

cObj* HeldCompanionOf(std::int32_t value)
{
    // The serial tells a command queued for an earlier companion from one for the present: if
    // gCompanion has changed since, the result is null.
    cObj* companion = gCompanion.Get();
    return companion != nullptr && companion->serial == static_cast<std::uint32_t>(value) ? companion : nullptr;
}

void CompanionPlace(cObj* companion, const cCompanionPlacement& placement)
{
    if (companion == nullptr)
        return;
    {
        std::lock_guard<std::mutex> hold(gRecordLock);
        gPlacement = placement;
    }
    ObjCommandQueue::Push(companion, kCompanionPlaced, 1);
}

cCompanionPlacement CompanionPlacement()
{
    std::lock_guard<std::mutex> hold(gRecordLock);
    return gPlacement;
}

cCompanionRecord Pl0045Record()
{
    std::lock_guard<std::mutex> hold(gRecordLock);
    return gRecord;
}

void SetPl0045Record(const cCompanionRecord& record)
{
    std::lock_guard<std::mutex> hold(gRecordLock);
    gRecord = record;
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
    {
        std::lock_guard<std::mutex> hold(gRecordLock);
        gSeizer.Set(nullptr);
    }
    // Called outside the block above because it locks gRecordLock itself, and one thread cannot
    // lock a std::mutex twice.
    SetPl0045Record(cCompanionRecord{});
    gFighting.store(0, std::memory_order_relaxed);
}
