/*
 * Changes the shared record through atomic operations, so counts raised by several workers at once
 * are not lost. Battle starts and slow-state ends are counted here and also queued as commands for
 * the player; the other operations touch only the record. Reset stores word by word, so a reader
 * running beside it can see a mix of old and new values.
 */
#include "obj/PlayerRecord.h"

#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

cPlayerRecord gPlayerRecord;

void cPlayerRecord::Reset()
{
    for (std::atomic<std::uint32_t>* w : {&alive, &specialMode, &guardSwitch, &guardAll, &guardList, &gaugeLock,
                                           &pauseWord, &markerWord, &damageDouble, &accessoryBlock, &carryStop,
                                           &noCurrency, &dropEnable, &inFront, &hitTaken, &slowTimerLock,
                                           &code18AttackFrame, &fixedDamage, &battleTimerHold, &voiceFlag, &autoInput,
                                           &bladeHover, &bladeLaunch})
        w->store(0);
    for (std::atomic<float>* f : {&gaugeFlashTimer, &gaugeCallTimer, &slowTimer, &shareTotal, &inputHeading,
                                    &inputAmount})
        f->store(0.0f);
    for (std::atomic<std::int32_t>* n : {&comboCounter, &slowHeavyHits, &slowLightHits, &kills, &battleStarts,
                                          &slowStateEnds})
        n->store(0);
    // The resting values of these two are not 0: speed is a factor, and the bank has its own
    // marker for none.
    motionSpeed.store(1.0f);
    weaponBank.store(kNoWeaponBank);
    lockOnTargets[0].store(nullptr);
    lockOnTargets[1].store(nullptr);
}

void cPlayerRecord::CountSlowHeavyHit()
{
    slowHeavyHits.fetch_add(1, std::memory_order_relaxed);
}

void cPlayerRecord::CountSlowLightHit()
{
    slowLightHits.fetch_add(1, std::memory_order_relaxed);
}

void cPlayerRecord::ReduceSlowTimer(float x)
{
    if (slowTimerLock.load(std::memory_order_relaxed) != 0)
        return;
    // A failed exchange reloads t, so the stop at 0 and the subtraction are redone on the newest
    // value. From 1.0, a cut of 0.3 leaves 0.7 and a cut of 0.8 leaves the floor, 0.4.
    float t = slowTimer.load(std::memory_order_relaxed);
    while (t != 0.0f && !slowTimer.compare_exchange_weak(t, t - x < kSlowTimerFloor ? kSlowTimerFloor : t - x,
                                                         std::memory_order_relaxed)) {
    }
}

int cPlayerRecord::IsLockOnTarget(const cGameObj* object) const
{
    // Null is ruled out first, because an empty slot holds null and would match it.
    return object != nullptr && (lockOnTargets[0].load() == object || lockOnTargets[1].load() == object) ? 1 : 0;
}

void cPlayerRecord::Forget(const void* object)
{
    for (std::atomic<cGameObj*>& target : lockOnTargets) {
        cGameObj* held = target.load();
        // The exchange clears the slot only while it still holds the pointer just read, so a
        // target stored meanwhile survives. The strong form is needed as there is no retry.
        if (held != nullptr && static_cast<const void*>(held) == object)
            target.compare_exchange_strong(held, nullptr);
    }
}

void cPlayerRecord::BattleStartHook()
{
    battleStarts.fetch_add(1, std::memory_order_relaxed);
    ObjCommandQueue::Push(gPlayer, kPlayerBattleStart, 0);
}

void cPlayerRecord::EndSlowState()
{
    slowStateEnds.fetch_add(1, std::memory_order_relaxed);
    // The player ends it as its next Update starts.
    ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
}
