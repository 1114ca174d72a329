// The player's timed slow state over time-scale channel 6, the short world
// slow-down of channels 1-3, and the special mode's per-frame step.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "obj/TargetManager.h"
#include "player/PlayerDamageCommon.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

using namespace player_damage;

// Runs two linked slow-motion states, one frame at a time. StartSlowState, or the accessory test
// in UpdateSlowState, fills the remaining time; UpdateSlowState then counts it down or drains the
// shared gauge, publishes the running words and calls EndSlowState when the slow may not run.
// UpdateSpecialMode follows on the same frame, with its own gauge and a grant timer. Both states
// drive time-scale channels 6 and 1 and the player slow of SlowMotionManager, so the order inside
// the update matters.
constexpr int kSlowChannel = 6;
constexpr int kWorldChannel = 1;
constexpr int kSlowButton = 11;
constexpr int kSpecialButton = 6;
constexpr int kSlowAccessory = 10;
constexpr int kHealAccessory = 5;
constexpr float kAccessoryStartGauge = 50.0f;
// One hundred gauge points are 60 frames' worth at this amount.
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
    // A relaxed load is enough because just the flag's value is used, and no other data is read on
    // the strength of it.
    return SlowMotionManager::primaryRunning.load(std::memory_order_relaxed) != 0;
}

bool PlayerSlow()
{
    return SlowMotionManager::playerSlowState.load(std::memory_order_relaxed) != 0;
}

// True for an empty list.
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

// Fills in the time and mode; the time scales and the screen effect follow when UpdateSlowState
// next finds the state running. A slow that still has time left is not extended or replaced.
void pl0000::StartSlowState(std::uint32_t kind, float length)
{
    if (mSlowBlocked != 0 || SceneSlow() || (challenge.mChallengeActive != 0 && challenge.mChallengeRule7 != 0))
        return;
    if (kind == kSlowNone || mSlowRemaining > 0.0f)
        return;
    switch (kind) {
    case kSlowShort:
        mSlowRemaining = mSlowLength = 240.0f;
        break;
    case kSlowLong:
        mSlowRemaining = mSlowLength = 600.0f;
        mSlowLong = 1;
        break;
    case kSlowGiven:
        mSlowRemaining = mSlowLength = length;
        break;
    // In drain mode the button and the shared gauge decide how long the slow lasts. The length
    // merely has to be above zero for the state to count as timed.
    case kSlowDraining:
        mSlowRemaining = mSlowLength = length;
        mSlowDrainMode = 1;
        mSlowDrainStart = SharedGauge();
        break;
    default:
        mSlowRemaining = mSlowLength = 180.0f;
        break;
    }
    mSlowDelay = 0.0f;
    EspManager::CallEffectOnObject(kPlayerBank, kStartEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

// Lowers the speed at which slow time is used up, so a hit makes the slow last longer. With x =
// 0.3 a rate of 1 falls to 0.7, and UpdateSlowState needs 120 frames at normal scale to bring it
// back, at 0.0025 a frame. Repeated hits stop at 0.4.
void pl0000::SlowHitResponse(float x)
{
    if (mSlowRemaining > 0.0f && mSlowBlocked == 0)
        mSlowRate = std::max(kRateFloor, mSlowRate - x);
}

void pl0000::CountSlowHeavyHit()
{
    if (SlowMotionManager::IsRunning() != 0)
        ++mSlowHeavyHits;
}

void pl0000::CountSlowLightHit()
{
    if (SlowMotionManager::IsRunning() != 0)
        ++mSlowLightHits;
}

// Fades channels 1-3 to the given scale. Unless forced, it needs a target within 20 units; a lock,
// a link partner, an attack target or a busy action counts as force.
void pl0000::SlowWorldTime(float scale, float frames, int force)
{
    if (mWorldSlowBlocked != 0)
        return;
    if (mLockTarget != nullptr || linkPartner != nullptr || mAttackTarget != nullptr || frame.mActionBusy != 0)
        force = 1;
    if (force == 0 && TargetManager::FindNearest(this, kLockRange, nullptr, nullptr, 0) == nullptr)
        return;
    const int n = static_cast<int>(frames);
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::FadeChannelScale(c, scale, static_cast<std::int16_t>(n));
    if (noSlowSound == 0) {
        const int length = std::max(n, 30);
        SoundPlaySe("pl0010", length >= 60 ? 25 : 26);
        if (seqSlowMod == 1)
            SoundPlaySe("pl0010", 499);
        else if (seqSlowMod == 2)
            SoundPlaySe("et0060", 100);
    }
    // While this clock is above zero, UpdateSlowState counts the player's slow by his own time
    // scale instead of the world's.
    mSlowClock = n;
    EspManager::CallEffectOnObject(kPlayerBank, kWorldSlowEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

// pl0000::UpdateSlowState. In: the slow words, button 11, the shared gauge,
// hp and the hurt word. Out: channels 6 and 1, the slow-motion controller's
// player mode and running words, the screen effect; then the special mode.
void pl0000::UpdateSlowState()
{
    mSpecialGauge = std::min(mSpecialGauge, mSpecialGaugeMax);
    if (frame.mActionBusy == 0 && mSpecialGrantTimer > 0.0f)
        mSpecialGrantTimer -= 1.0f;
    const bool hurt = frame.mHurtFlag != 0;
    // The accessory's start. It needs at least 50 gauge, the button held, no cooldown or restart
    // guard, and no slow already in progress. timedRunning still holds the last frame's value
    // here.
    if (mSlowBlocked == 0 && mSlowRestartGuard <= 0 && Accessory(kSlowAccessory) && mSlowCooldown <= 0.0f &&
        SlowMotionManager::timedRunning.load() == 0 && SharedGauge() >= kAccessoryStartGauge && hp > 0 &&
        StateFlagsClear({1, 0, 6}) && !hurt && frame.mActionBusy == 0 && !SceneSlow() &&
        IsButtonDown(kSlowButton) != 0 && !(challenge.mChallengeActive != 0 && challenge.mChallengeRule7 != 0) &&
        mSlowRemaining <= 0.0f) {
        // The gauge itself serves as the length, and drain mode is set, so the countdown further
        // down does not touch it.
        mSlowLength = mSlowRemaining = SharedGauge();
        mSlowDrainMode = 1;
        mSlowDrainStart = SharedGauge();
        mSlowDelay = 0.0f;
        EspManager::CallEffectOnObject(kPlayerBank, kStartEffect, &timeScaleHandle, this, -1, nullptr, 0);
    }
    if (mSpecialGauge >= 100.0f)
        mDoubleDamageFlag = 0;
    // Cleared after the start test has read it, then set again below if the slow runs this frame.
    SlowMotionManager::timedRunning = 0;
    SlowMotionManager::plainRunning = 0;

    bool runs = false;
    // While the special mode is active nothing here sets runs, so a timed slow falls through to
    // the ending branch.
    if (mSpecialModeActive == 0) {
        // A hurt player loses the slow unless mHitSlowTimer is still running; at no hp it goes in
        // either case.
        if (hp <= 0 || (hurt && mHitSlowTimer <= 0.0f))
            mSlowRemaining = 0.0f;
        if (mSlowDrainMode != 0) {
            // Letting go of the button leaves runs false, which ends the slow this same frame and
            // starts the cooldown.
            if (IsButtonDown(kSlowButton) != 0) {
                cGameProgress::SpendGauge(kDrainPerFrame);
                if (Difficulty() == 4)
                    cGameProgress::SpendGauge(kDrainPerFrame);
                // Tested after the spending, so the frame that empties the gauge already ends the
                // slow.
                runs = SharedGauge() > 0.0f && hp > 0 && StateFlagsClear({1, 0, 6}) && !hurt &&
                       frame.mActionBusy == 0 && !SceneSlow();
                if (Accessory(kHealAccessory)) {
                    // Heals 1 hp for every 2 units of the player's own scaled time, so the healing
                    // slows down with him.
                    mAccessoryHealTimer -= timeScale;
                    if (mAccessoryHealTimer <= 0.0f) {
                        mAccessoryHealTimer = 2.0f;
                        AddHp(1);
                    }
                }
            }
        } else {
            // Decided before the countdown: the frame in which the time reaches zero still runs,
            // and the next one ends the slow.
            runs = mSlowRemaining > 0.0f;
            // State flags 0 and 1 pause the countdown without ending the slow.
            if (IsStateFlag(0) == 0 && IsStateFlag(1) == 0) {
                if (mSlowDelay > 0.0f) {
                    mSlowDelay -= timeScale;
                } else {
                    mSlowRate = std::min(1.0f, mSlowRate + kRateRise * timeScale);
                    const float world = GlobalTimeScaleHandles[0].GetScale();
                    // For example, a rate of 0.4 at a world scale of 1 takes 0.4 off this frame,
                    // where the full rate would take 1.
                    mSlowRemaining -= mSlowRate * (mSlowClock <= 0 ? world : timeScale);
                }
            }
        }
        if (scriptedSlow != 0)
            runs = true;
    }
    if (mSlowBlocked == 0 && runs) {
        // Done on entry alone: while the player slow is on, the channels are not set again here.
        if (!PlayerSlow()) {
            SlowMotionManager::StartPlayerSlow(1);
            TimeScaleManager::SetChannelScale(kSlowChannel, rideActive != 0 ? 0.5f : 0.1f);
            TimeScaleManager::SetChannelScale(kWorldChannel, 1.0f);
            SetFreeze(0.0f);
        }
        // A slow kept up by the scripted word has no time left to count and is reported as plain
        // running.
        if (mSlowRemaining > 0.0f)
            SlowMotionManager::timedRunning = 1;
        else
            SlowMotionManager::plainRunning = 1;
        if (mSlowEffectShown == 0) {
            mSlowEffectShown = 1;
            // Started with a key so that EndSlowState can find and stop it; the shown word
            // prevents a second start.
            EspManager::CallEffectOnObject(kCoreBank, mSlowLong != 0 ? kScreenEffectLong : kScreenEffect,
                                           &timeScaleHandle, this, kScreenKey, this, 0);
        }
    } else {
        if (PlayerSlow())
            SlowMotionManager::EndPlayerSlow();
        // Reached on every frame without a running slow, so EndSlowState has to stay harmless when
        // nothing was active.
        EndSlowState(1);
    }
    UpdateSpecialMode();
}

// Adds 0.3 a call when idle, walking or with the double-damage word set, else 0.05: from empty,
// about 333 or 2000 calls to reach 100. Filling up clears that word, with an effect and a sound.
void pl0000::RechargeSpecialGauge()
{
    if (mSpecialGauge >= 100.0f)
        return;
    mSpecialGauge += mFlagIdle != 0 || mFlagWalk != 0 || mDoubleDamageFlag != 0 ? 0.3f : 0.05f;
    if (mSpecialGauge > 100.0f) {
        mSpecialGauge = 100.0f;
        if (mDoubleDamageFlag != 0) {
            mDoubleDamageFlag = 0;
            EspManager::CallEffectOnObject(kPlayerBank, 13, &timeScaleHandle, this, -1, nullptr, 0);
            PlaySe(87, kOwnSe, 1, 0);
        }
    }
}

// One frame of the special mode. While active it plays the intro, then drains the gauge or, under
// a grant, recharges it; while inactive it starts the mode if a grant is waiting, else looks after
// the gauge.
void pl0000::UpdateSpecialMode()
{
    const bool flag6B = IsStateFlagB(6) != 0;
    // Notes whether the combo rank is 4 or more with the flag clear, and returns true just on the
    // first frame of that.
    auto rankHold = [this, flag6B] {
        const bool holds = mComboRank >= 4 && !flag6B;
        const bool first = holds && mSpecialRankHold == 0;
        mSpecialRankHold = holds ? 1 : 0;
        return first;
    };
    if (mSpecialModeActive != 0) {
        if (hp <= 0 || frame.mHurtFlag != 0 || IsStateFlag(6) != 0) {
            EndSpecialMode(0);
            return;
        }
        if (mSpecialIntroTimer > 0.0f) {
            mSpecialIntroTimer -= 1.0f;
            // The scale starts at 0.2 and the timer at 20, so steps of 0.01 reach zero as the
            // intro ends.
            mSpecialModeScale = std::max(0.0f, mSpecialModeScale - 0.01f);
            TimeScaleManager::SetChannelScale(kSlowChannel, mSpecialModeScale);
            if (mSpecialIntroTimer <= 0.0f) {
                // Sets an exact zero in case rounding left a remainder, and gives the world back
                // its full speed after the 0.2 of the intro.
                TimeScaleManager::SetChannelScale(kSlowChannel, 0.0f);
                TimeScaleManager::SetChannelScale(kWorldChannel, 1.0f);
                PlaySe(85, kOwnSe, 1, 0);
                mBlastTimer = 15.0f;
            }
        }
        // A grant that arrives during a gauge-driven run takes it over; the gauge is saved before
        // the recharging below can change it.
        if (mSpecialByGrant == 0 && mSpecialGrantTimer > 0.0f && !flag6B) {
            mSpecialByGrant = mSpecialModeActive = 1;
            SlowMotionManager::StartPlayerSlow(2);
            mSpecialGaugeSaved = mSpecialGauge;
            return;
        }
        if (rankHold())
            return;
        if (mSpecialGrantTimer > 0.0f)
            mSpecialByGrant = 1;
        const bool released = (mPadInput.released & cGameProgress::GetActionButtons(kSpecialButton)) != 0;
        if (mSpecialByGrant != 0) {
            if (mWallWalk == 0)
                RechargeSpecialGauge();
            if (mSpecialGrantTimer <= 0.0f)
                EndSpecialMode(1);
            if (released) {
                // After a restart the first release of the button is swallowed, so it does not end
                // the mode.
                if (mSpecialRestarted != 0)
                    mSpecialRestarted = 0;
                else
                    EndSpecialMode(1);
            }
            return;
        }
        if (IsButtonDown(kSpecialButton) != 0) {
            // A full 100 lasts 500 frames at 0.2, or about 143 at 0.7 with the boost.
            mSpecialGauge -= 0.2f + (mBoostBought != 0 ? 0.5f : 0.0f);
            if (mSpecialGauge <= 0.0f)
                EndSpecialMode(1);
        } else {
            EndSpecialMode(1);
        }
        return;
    }
    if (hp <= 0 || flag6B || frame.mHurtFlag != 0)
        return;
    if (mSpecialGrantTimer > 0.0f) {
        mSpecialByGrant = mSpecialModeActive = 1;
        SlowMotionManager::StartPlayerSlow(2);
        mSpecialModeScale = 0.2f;
        mSpecialIntroTimer = 20.0f;
        TimeScaleManager::SetChannelScale(kWorldChannel, 0.2f);
        mSpecialGaugeSaved = mSpecialGauge;
        return;
    }
    // The result is not needed here. The call keeps the hold word current, so a rank already held
    // when the mode starts does not count as new.
    rankHold();
    if (cGameProgress::TestFlagSet3(0) == 0) {
        mDoubleDamageFlag = 0;
        mSpecialGauge = 0.0f;
        return;
    }
    if (mBoostBought == 0)
        RechargeSpecialGauge();
}

// Resets the timed slow to rest. With keepGuard 0 it also sets the restart guard, which blocks the
// accessory start while above zero.
void pl0000::EndSlowState(int keepGuard)
{
    mSlowRemaining = mSlowDelay = 0.0f;
    mSlowRate = 1.0f;
    // The cooldown starts just when a drain was active; otherwise the repeated calls from
    // UpdateSlowState would renew it every frame.
    if (mSlowDrainMode != 0) {
        mSlowDrainMode = 0;
        mSlowCooldown = kCooldownFrames;
    }
    if (keepGuard == 0)
        mSlowRestartGuard = 2;
    if (PlayerSlow())
        SlowMotionManager::EndPlayerSlow();
    SlowMotionManager::timedRunning = 0;
    SlowMotionManager::plainRunning = 0;
    // A scripted slow keeps its screen effect, so the method stops before removing it.
    if (scriptedSlow != 0)
        return;
    if (mSlowEffectShown != 0) {
        mSlowEffectShown = 0;
        EspManager::KillByKey(kScreenKey, this, 0);
        // The closing effect is chosen by mSlowLong, so that word must be cleared after this call.
        EspManager::CallEffectOnObject(kCoreBank, mSlowLong != 0 ? kEndEffectLong : kEndEffect, &timeScaleHandle, this,
                                       -1, nullptr, 0);
        mSlowLong = 0;
    }
    if (keepGuard == 0)
        slowEndMarker = 0;
}
