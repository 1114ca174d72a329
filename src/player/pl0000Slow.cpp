// The player's timed slow state over time-scale channel 6, the short world
// slow-down of channels 1-3, and the special mode's per-frame step.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "event/StateFlags.h"
#include "obj/TargetManager.h"
#include "player/PlayerDamageCommon.h"
#include "scene/GameProgress.h"
#include "scene/SlowMotionManager.h"
#include "scene/TimeScale.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

using namespace player_damage;

constexpr int kSlowChannel = 6;
constexpr int kWorldChannel = 1;
constexpr int kSlowButton = 11;
constexpr int kSpecialButton = 6;
constexpr int kSlowAccessory = 10;
constexpr int kHealAccessory = 5;
constexpr float kAccessoryStartGauge = 50.0f;
constexpr float kDrainPerFrame = 1.6666666f;
constexpr float kRateRise = 0.0025f;
constexpr float kRateFloor = 0.4f;
constexpr float kCooldownFrames = 30.0f;
constexpr int kStartEffect = 11;
constexpr int kWorldSlowEffect = 40;
constexpr int kScreenKey = 19;
constexpr int kScreenEffect = 45, kScreenEffectLong = 0;
constexpr int kEndEffect = 46, kEndEffectLong = 1;
constexpr float kLockRange = 20.0f;

bool SceneSlow()
{
    return SlowMotionManager::primaryRunning.load(std::memory_order_relaxed) != 0;
}

bool PlayerSlow()
{
    return SlowMotionManager::playerSlowState.load(std::memory_order_relaxed) != 0;
}

bool StateFlagsClear(std::initializer_list<int> flags)
{
    for (int f : flags)
        if (IsStateFlag(f) != 0)
            return false;
    return true;
}

float SharedGauge()
{
    return gGameProgress.gauge;
}

} // namespace

void pl0000::StartSlowState(std::uint32_t kind, float length)
{
    if (slowBlocked != 0 || SceneSlow() || (challenge.active != 0 && challenge.rule[4] != 0))
        return;
    if (kind == 1 || slowRemaining > 0.0f)
        return;
    switch (kind) {
    case 2:
        slowRemaining = slowLength = 240.0f;
        break;
    case 3:
        slowRemaining = slowLength = 600.0f;
        slowLong = 1;
        break;
    case 5:
        slowRemaining = slowLength = length;
        break;
    case 6:
        slowRemaining = slowLength = length;
        slowDrainMode = 1;
        slowDrainStart = SharedGauge();
        break;
    default:
        slowRemaining = slowLength = 180.0f;
        break;
    }
    slowDelay = 0.0f;
    EspManager::CallEffectOnObject(kPlayerBank, kStartEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

void pl0000::SlowHitResponse(float x)
{
    if (slowRemaining > 0.0f && slowBlocked == 0)
        slowRate = std::max(kRateFloor, slowRate - x);
}

void pl0000::CountSlowHeavyHit()
{
    if (SlowMotionManager::IsRunning() != 0)
        ++slowHeavyHits;
}

void pl0000::CountSlowLightHit()
{
    if (SlowMotionManager::IsRunning() != 0)
        ++slowLightHits;
}

void pl0000::SlowWorldTime(float scale, float frames, int force)
{
    if (worldSlowBlocked != 0)
        return;
    if (lockTarget != nullptr || forcedPartner != nullptr || attackTarget != nullptr || frame.actionBusy != 0)
        force = 1;
    if (force == 0 && TargetManager::FindNearest(this, kLockRange, nullptr, nullptr, 0) == nullptr)
        return;
    const int n = static_cast<int>(frames);
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::RampChannelScale(c, TimeScaleManager::GetChannelScale(c), scale,
                                           static_cast<std::int16_t>(n));
    if (noSlowSound == 0) {
        const int length = std::max(n, 30);
        SoundPlaySe("pl0010", length >= 60 ? 25 : 26);
        if (slowSoundKind == 1)
            SoundPlaySe("pl0010", 499);
        else if (slowSoundKind == 2)
            SoundPlaySe("et0060", 100);
    }
    slowClock = n;
    EspManager::CallEffectOnObject(kPlayerBank, kWorldSlowEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

// pl0000::UpdateSlowState. In: the slow words, button 11, the shared gauge,
// hp and the hurt word. Out: channels 6 and 1, the slow-motion controller's
// player mode and running words, the screen effect; then the special mode.
void pl0000::UpdateSlowState()
{
    specialGauge = std::min(specialGauge, specialGaugeMax);
    if (frame.actionBusy == 0 && specialGrantTimer > 0.0f)
        specialGrantTimer -= 1.0f;
    const bool hurt = frame.hurtFlag != 0;
    if (slowBlocked == 0 && slowRestartGuard <= 0 && Accessory(kSlowAccessory) && slowCooldown <= 0.0f &&
        SlowMotionManager::timedRunning.load() == 0 && SharedGauge() >= kAccessoryStartGauge && hp > 0 &&
        StateFlagsClear({1, 0, 6}) && !hurt && frame.actionBusy == 0 && !SceneSlow() &&
        IsButtonDown(kSlowButton) != 0 && !(challenge.active != 0 && challenge.rule[4] != 0) &&
        slowRemaining <= 0.0f) {
        slowLength = slowRemaining = SharedGauge();
        slowDrainMode = 1;
        slowDrainStart = SharedGauge();
        slowDelay = 0.0f;
        EspManager::CallEffectOnObject(kPlayerBank, kStartEffect, &timeScaleHandle, this, -1, nullptr, 0);
    }
    if (specialGauge >= 100.0f)
        doubleDamageFlag = 0;
    SlowMotionManager::timedRunning = 0;
    SlowMotionManager::plainRunning = 0;

    bool runs = false;
    if (specialModeActive == 0) {
        if (hp <= 0 || (hurt && hitSlowTimer <= 0.0f))
            slowRemaining = 0.0f;
        if (slowDrainMode != 0) {
            if (IsButtonDown(kSlowButton) != 0) {
                cGameProgress::SpendGauge(kDrainPerFrame);
                if (Difficulty() == 4)
                    cGameProgress::SpendGauge(kDrainPerFrame);
                runs = SharedGauge() > 0.0f && hp > 0 && StateFlagsClear({1, 0, 6}) && !hurt &&
                       frame.actionBusy == 0 && !SceneSlow();
                if (Accessory(kHealAccessory)) {
                    accessoryHealTimer -= timeScale;
                    if (accessoryHealTimer <= 0.0f) {
                        accessoryHealTimer = 2.0f;
                        AddHp(1);
                    }
                }
            }
        } else {
            runs = slowRemaining > 0.0f;
            if (IsStateFlag(0) == 0 && IsStateFlag(1) == 0) {
                if (slowDelay > 0.0f) {
                    slowDelay -= timeScale;
                } else {
                    slowRate = std::min(1.0f, slowRate + kRateRise * timeScale);
                    const float world = GlobalTimeScaleHandles[0].GetScale();
                    slowRemaining -= slowRate * (slowClock <= 0 ? world : timeScale);
                }
            }
        }
        if (scriptedSlow != 0)
            runs = true;
    }
    if (slowBlocked == 0 && runs) {
        if (!PlayerSlow()) {
            SlowMotionManager::StartPlayerSlow(1);
            TimeScaleManager::SetChannelScale(kSlowChannel, riding != 0 ? 0.5f : 0.1f);
            TimeScaleManager::SetChannelScale(kWorldChannel, 1.0f);
            SetFreeze(0.0f);
        }
        if (slowRemaining > 0.0f)
            SlowMotionManager::timedRunning = 1;
        else
            SlowMotionManager::plainRunning = 1;
        if (slowEffectShown == 0) {
            slowEffectShown = 1;
            EspManager::CallEffectOnObject(kCoreBank, slowLong != 0 ? kScreenEffectLong : kScreenEffect,
                                           &timeScaleHandle, this, kScreenKey, this, 0);
        }
    } else {
        if (PlayerSlow())
            SlowMotionManager::EndPlayerSlow();
        EndSlowState(1);
    }
    UpdateSpecialMode();
}

void pl0000::RechargeSpecialGauge()
{
    if (specialGauge >= 100.0f)
        return;
    specialGauge += flagIdle != 0 || flagWalk != 0 || doubleDamageFlag != 0 ? 0.3f : 0.05f;
    if (specialGauge > 100.0f) {
        specialGauge = 100.0f;
        if (doubleDamageFlag != 0) {
            doubleDamageFlag = 0;
            EspManager::CallEffectOnObject(kPlayerBank, 13, &timeScaleHandle, this, -1, nullptr, 0);
            PlaySe(87, kOwnSe, 1, 0);
        }
    }
}

void pl0000::UpdateSpecialMode()
{
    const bool flag6B = IsStateFlagB(6) != 0;
    auto rankHold = [this, flag6B] {
        const bool holds = comboRank >= 4 && !flag6B;
        const bool first = holds && specialRankHold == 0;
        specialRankHold = holds ? 1 : 0;
        return first;
    };
    if (specialModeActive != 0) {
        if (hp <= 0 || frame.hurtFlag != 0 || IsStateFlag(6) != 0) {
            EndSpecialMode(0);
            return;
        }
        if (specialIntroTimer > 0.0f) {
            specialIntroTimer -= 1.0f;
            specialModeScale = std::max(0.0f, specialModeScale - 0.01f);
            TimeScaleManager::SetChannelScale(kSlowChannel, specialModeScale);
            if (specialIntroTimer <= 0.0f) {
                TimeScaleManager::SetChannelScale(kSlowChannel, 0.0f);
                TimeScaleManager::SetChannelScale(kWorldChannel, 1.0f);
                PlaySe(85, kOwnSe, 1, 0);
                blastTimer = 15.0f;
            }
        }
        if (specialByGrant == 0 && specialGrantTimer > 0.0f && !flag6B) {
            specialByGrant = specialModeActive = 1;
            SlowMotionManager::StartPlayerSlow(2);
            specialGaugeSaved = specialGauge;
            return;
        }
        if (rankHold())
            return;
        if (specialGrantTimer > 0.0f)
            specialByGrant = 1;
        const bool released = (padInput.released & cGameProgress::GetActionButtons(kSpecialButton)) != 0;
        if (specialByGrant != 0) {
            if (wallWalk == 0)
                RechargeSpecialGauge();
            if (specialGrantTimer <= 0.0f)
                EndSpecialMode(1);
            if (released) {
                if (specialRestarted != 0)
                    specialRestarted = 0;
                else
                    EndSpecialMode(1);
            }
            return;
        }
        if (IsButtonDown(kSpecialButton) != 0) {
            specialGauge -= 0.2f + (boostBought != 0 ? 0.5f : 0.0f);
            if (specialGauge <= 0.0f)
                EndSpecialMode(1);
        } else {
            EndSpecialMode(1);
        }
        return;
    }
    if (hp <= 0 || flag6B || frame.hurtFlag != 0)
        return;
    if (specialGrantTimer > 0.0f) {
        specialByGrant = specialModeActive = 1;
        SlowMotionManager::StartPlayerSlow(2);
        specialModeScale = 0.2f;
        specialIntroTimer = 20.0f;
        TimeScaleManager::SetChannelScale(kWorldChannel, 0.2f);
        specialGaugeSaved = specialGauge;
        return;
    }
    rankHold();
    if (cGameProgress::TestFlagSet3(0) == 0) {
        doubleDamageFlag = 0;
        specialGauge = 0.0f;
        return;
    }
    if (boostBought == 0)
        RechargeSpecialGauge();
}

void pl0000::EndSlowState(int keepGuard)
{
    slowRemaining = slowDelay = 0.0f;
    slowRate = 1.0f;
    if (slowDrainMode != 0) {
        slowDrainMode = 0;
        slowCooldown = kCooldownFrames;
    }
    if (keepGuard == 0)
        slowRestartGuard = 2;
    if (PlayerSlow())
        SlowMotionManager::EndPlayerSlow();
    SlowMotionManager::timedRunning = 0;
    SlowMotionManager::plainRunning = 0;
    if (scriptedSlow != 0)
        return;
    if (slowEffectShown != 0) {
        slowEffectShown = 0;
        EspManager::KillByKey(kScreenKey, this, 0);
        EspManager::CallEffectOnObject(kCoreBank, slowLong != 0 ? kEndEffectLong : kEndEffect, &timeScaleHandle, this,
                                       -1, nullptr, 0);
        slowLong = 0;
    }
    if (keepGuard == 0)
        slowEndMarker = 0;
}
