#pragma once
// The words of the player character that other objects read and write:
// switches the player sets (alive, special mode, guards, locks), its two
// lock-on targets, and the counters and timers enemies raise from their
// own workers during the hit intake. Stand-in until the player character
// exists: the words are whatever was last stored (tests set them), and the
// operations only count.
//
// Threads: enemies update in parallel and write the counters, timers and
// flags at once; every word is atomic and changed by atomic operations.

#include <atomic>
#include <cstdint>

class cGameObj;

struct cPlayerRecord {
    static constexpr float kSlowTimerFloor = 0.4f;
    static constexpr float kGaugeShareCallFrames = 300.0f;

    // Every word 0, no lock-on target.
    void Reset();

    // Combo counter += n.
    void AddComboCount(int n) { comboCounter.fetch_add(n, std::memory_order_relaxed); }
    // While slow motion runs, a heavy or a light hit counted.
    void CountSlowHeavyHit();
    void CountSlowLightHit();
    // Slow-motion timer -= x, not below 0.4; nothing while locked or at 0.
    void ReduceSlowTimer(float x);
    // The gauge call timer: 300 while the gauge share is active, else frames.
    void SetGaugeCallTimer(float frames, bool shareActive)
    {
        gaugeCallTimer.store(shareActive ? kGaugeShareCallFrames : frames, std::memory_order_relaxed);
    }
    // A kill by the player: counted.
    void OnKill() { kills.fetch_add(1, std::memory_order_relaxed); }
    // 1 when the object is one of the two lock-on targets.
    int IsLockOnTarget(const cGameObj* object) const;
    // Clears every reference of the record that equals the object.
    void Forget(const void* object);

    // ---- battles (each hook is counted)
    // Once per battle when it begins: queued for the player's hook.
    void BattleStartHook();
    // The timed slow state ends.
    void EndSlowState();
    // 1 when accessory 12's automatic input is allowed here (the room and
    // mode rule: the auto-input word).
    int IsAutoInputAccessory() const { return autoInput.load(std::memory_order_relaxed) != 0 ? 1 : 0; }

    // Set by the player, read by others.
    std::atomic<std::uint32_t> alive{0};
    std::atomic<std::uint32_t> specialMode{0};
    std::atomic<std::uint32_t> guardSwitch{0};
    std::atomic<std::uint32_t> guardAll{0};
    std::atomic<std::uint32_t> guardList{0};
    std::atomic<std::uint32_t> gaugeLock{0};
    // Beside the gauge lock: the damage-record timers stop while it is set.
    std::atomic<std::uint32_t> pauseWord{0};
    std::atomic<std::uint32_t> markerWord{0};
    std::atomic<std::uint32_t> damageDouble{0};
    std::atomic<std::uint32_t> accessoryBlock{0};
    std::atomic<std::uint32_t> carryStop{0};
    // No currency drops; consumable drops (and currency in room 0xb00).
    std::atomic<std::uint32_t> noCurrency{0};
    std::atomic<std::uint32_t> dropEnable{0};
    std::atomic<cGameObj*> lockOnTargets[2] = {nullptr, nullptr};
    // A move of hand weapon 18 runs this frame (its combo category); verse
    // damage counts 400 a hit;
    // the spawn queue timers stop; the after-battle voice; accessory 12's
    // automatic input.
    std::atomic<std::uint32_t> code18AttackFrame{0};
    std::atomic<std::uint32_t> fixedDamage{0};
    std::atomic<std::uint32_t> battleTimerHold{0};
    std::atomic<std::uint32_t> voiceFlag{0};
    std::atomic<std::uint32_t> autoInput{0};
    // The summoned blades: keep gathering; released (the hover cleared).
    std::atomic<std::uint32_t> bladeHover{0};
    std::atomic<std::uint32_t> bladeLaunch{0};
    // The player's motion speed product without the time scale (wading,
    // the actions' speed scale, the recovery boost): its weapon objects and
    // the held object run at their time scale times it.
    std::atomic<float> motionSpeed{1.0f};
    // The effect bank of the player's current hand weapon (kNoWeaponBank
    // for none).
    static constexpr std::uint32_t kNoWeaponBank = 0x80000000u;
    std::atomic<std::uint32_t> weaponBank{kNoWeaponBank};
    // The stick's heading (the player's frame) and its squared amount.
    std::atomic<float> inputHeading{0.0f};
    std::atomic<float> inputAmount{0.0f};

    // Written by others.
    std::atomic<std::uint32_t> inFront{0};
    std::atomic<std::uint32_t> hitTaken{0};
    std::atomic<float> gaugeFlashTimer{0.0f};
    std::atomic<float> gaugeCallTimer{0.0f};
    std::atomic<std::int32_t> comboCounter{0};
    std::atomic<float> slowTimer{0.0f};
    std::atomic<std::uint32_t> slowTimerLock{0};
    std::atomic<std::int32_t> slowHeavyHits{0};
    std::atomic<std::int32_t> slowLightHits{0};
    std::atomic<float> shareTotal{0.0f};
    std::atomic<std::int32_t> kills{0};
    std::atomic<std::int32_t> battleStarts{0};
    std::atomic<std::int32_t> slowStateEnds{0};
};

// The record of the player object (meaningful while gPlayer is set).
extern cPlayerRecord gPlayerRecord;
