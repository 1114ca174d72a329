// The player's gauges, counters and state queries: the button-mash gauge,
// the special gauge and its boosts, the timed press, the shared gauge's
// hold, item effects, short timers, the form change and the yes/no table.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/cRandom.h"
#include "prop/paired/et0062.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "ui/HudNotices.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Small methods fill, drain and clear the player's gauges, mostly with clamped arithmetic, and the
// update methods turn the results into sounds and effects. Several work in pairs through a flag or
// timer: ChargeSpecialGauge raises a mark that UpdateSpecialChargeEffect consumes, and
// StartTimedPress arms what UpdateTimedPress steps. mDoubleDamageFlag links the special gauge to
// the rest: EndSpecialMode sets it on an empty gauge, it then bars a restart and holds the hit
// light at zero, and RefillSpecialGauge clears it. The shared gauge lives in gGameProgress, not in
// the player. The const queries at the end change nothing and answer 1 or 0.
constexpr std::uint32_t kPlayerBank = 0x10000;
// Mode 1 counts the stick directions: the left stick's on the pad, both
// sticks' with the keyboard.
constexpr std::uint32_t kMashMaskPad = 0xf0000;
constexpr std::uint32_t kMashMaskKeyboard = 0xff0000;
constexpr float kMashWindowFrames = 18.0f;
constexpr float kMashStep = 0.01f;
constexpr float kMashHighStep = 0.007f;
constexpr float kMashHigh = 0.7f;
constexpr float kMashFall = 0.02f;
constexpr float kMashDecayPeriod = 30.0f;
constexpr float kMashDecayFrames = 5.0f;
constexpr float kSpecialCharge = 2.5f;
constexpr float kBoostCost = 100.0f;
constexpr int kChargeEffect = 43;
constexpr int kChargeKey = 17;
constexpr int kChargeSound = 92;
constexpr int kDoubleDamageEffect = 12;
constexpr int kFormEffect = 3;
constexpr int kFormSound = 47;
constexpr float kGaugeHigh = 400.0f;
constexpr float kHitLightFrames = 300.0f;
constexpr int kNotice = 31;
constexpr int kBonusCurrency = 100;
constexpr float kDecayStep = 0.002f;
constexpr float kFormCooldown = 30.0f;
constexpr float kFormReached = 100.0f;

} // namespace

// ---- button-mash gauge

void pl0000::SetMashMode(int m)
{
    mMashMode = m;
    // Setting a mode empties everything, even when the mode is the same, so a call in the middle
    // of mashing loses the progress.
    mMashGauge = mMashWindow = mMashDecayTimer = mMashDecay = 0.0f;
}

// Returns the gauge, kept within 0 to 1. The rise and fall are fixed amounts per call, while the
// window and decay timers follow timeScale. One press from empty at timeScale 1 adds 0.01 on its
// own call and on the 18 calls after it, 0.19 in all.
float pl0000::UpdateMashGauge(std::uint32_t mask)
{
    const float t = timeScale;
    const std::uint32_t pressed = mPadInput.pressed;
    const std::uint32_t stickMask = gInputMapper.padMode != 0 ? kMashMaskPad : kMashMaskKeyboard;
    // In mode 1 the caller's mask is ignored and the stick bits decide.
    const bool press = mMashMode != 1 ? (pressed & mask) != 0 : (pressed & stickMask) != 0;
    // A press opens the window; while it runs the gauge rises, after it the
    // gauge falls, faster for 5 frames of every 30.
    float rise = 0.0f;
    bool falling = false;
    if (press) {
        mMashWindow = kMashWindowFrames;
        rise = kMashStep;
    } else if (mMashWindow > 0.0f) {
        mMashWindow -= t;
        // Above 0.7 the window gives only 0.007 per call, but the press itself still gives the
        // full 0.01, so quick presses matter more near the top.
        rise = mMashGauge > kMashHigh ? kMashHighStep : kMashStep;
    } else {
        rise = -kMashFall;
        falling = true;
    }
    // This clock runs in all phases, also while the gauge rises. It starts at zero after
    // SetMashMode, so the first call already opens a decay burst.
    mMashDecayTimer -= t;
    if (mMashDecayTimer <= 0.0f) {
        mMashDecayTimer = kMashDecayPeriod;
        mMashDecay = kMashDecayFrames;
    }
    if (mMashDecay > 0.0f) {
        mMashDecay -= t;
        // The burst doubles the fall to 0.04 per call. At timeScale 1, 30 falling calls cost 5
        // times 0.04 plus 25 times 0.02, or 0.7.
        if (falling)
            rise -= kMashFall;
    }
    mMashGauge = std::clamp(mMashGauge + rise, 0.0f, 1.0f);
    return mMashGauge;
}

// ---- special gauge

void pl0000::ChargeSpecialGauge()
{
    mSpecialGauge = std::min(mSpecialGauge + kSpecialCharge, mSpecialGaugeMax);
    // Lasts only until the next UpdateSpecialChargeEffect, so charging must be repeated every
    // frame to keep the effect alive.
    mSpecialCharging = 1;
}

void pl0000::UpdateSpecialChargeEffect()
{
    // Comparing the mark with the shown flag finds the start and the end of charging, so the
    // effect and sound start once and not on each frame.
    if (mSpecialCharging != 0) {
        if (mSpecialChargeShown == 0) {
            EspManager::CallEffectOnObject(kPlayerBank, kChargeEffect, &timeScaleHandle, this, kChargeKey, this, 0);
            SoundPlaySe("pl0010", kChargeSound);
            mSpecialChargeShown = 1;
        }
    } else if (mSpecialChargeShown != 0) {
        // The key and owner match those given when the effect was started. Changing one without
        // the other would leave the effect running.
        EspManager::KillByKey(kChargeKey, this, 0);
        mSpecialChargeShown = 0;
    }
    mSpecialCharging = 0;
}

void pl0000::RefillSpecialGauge()
{
    // The saved value is raised as well. Otherwise the next EndSpecialMode could cut the full
    // gauge back to an old, lower one.
    mSpecialGauge = mSpecialGaugeSaved = mSpecialGaugeMax;
    mDoubleDamageFlag = 0;
}

void pl0000::BuySpecialBoost()
{
    // One purchase at a time, until ClearSpecialBoosts. A gauge of exactly 100 is enough and ends
    // at 0.
    if (mBoostBought != 0 || mSpecialGauge < kBoostCost)
        return;
    mSpecialGauge -= kBoostCost;
    mBoostBought = 1;
    switch (boostKind) {
    case 0: mBoostA = 1; break;
    case 1: mBoostB = 1; break;
    case 2: mPowerDoubleFlag = 1; break;
    default: break;
    }
}

void pl0000::ClearSpecialBoosts()
{
    mBoostBought = mBoostA = mBoostB = mPowerDoubleFlag = 0;
}

// Once per battle as it begins: with technique 0 learned, effect 12.
void pl0000::BattleStartHook(int)
{
    if (cGameProgress::TestFlagSet3(0) != 0)
        EspManager::CallEffectOnObject(kPlayerBank, kDoubleDamageEffect, &timeScaleHandle, this, 0, this, 0);
}

void pl0000::EndSpecialMode(int mayRestart)
{
    mSpecialModeActive = mSpecialRestarted = mSpecialByGrant = 0;
    mSpecialGrantTimer = 0.0f;
    // The cost of a restart is taken here, when the mode ends. A restart at 80 saves 45, and the
    // later end lowers the gauge from 80 to 45.
    if (mDoubleDamageFlag == 0)
        mSpecialGauge = std::min(mSpecialGauge, mSpecialGaugeSaved);
    if (mSpecialGauge <= 0.0f && cGameProgress::TestFlagSet3(0) != 0) {
        mSpecialGauge = 0.0f;
        // The flag stays set until a refill, so the effect plays once and not each time the mode
        // ends on an empty gauge.
        if (mDoubleDamageFlag == 0) {
            mDoubleDamageFlag = 1;
            EspManager::CallEffectOnObject(kPlayerBank, kDoubleDamageEffect, &timeScaleHandle, this, 0, this, 0);
        }
    }
    // Runs after the flags were cleared and the gauge settled, so the restart begins from a clean
    // mode and an up-to-date gauge.
    if (mayRestart == 1 && mDoubleDamageFlag == 0 && IsButtonDown(6) != 0) {
        mSpecialModeActive = mSpecialRestarted = 1;
        SlowMotionManager::StartPlayerSlow(1);
        TimeScaleManager::RampChannelScale(1, 0.2f, 1.0f, 300);
        mSpecialGaugeSaved = std::max(0.0f, mSpecialGauge - 35.0f);
        // Leaves before EndPlayerSlow, which would otherwise stop the slow motion just started.
        return;
    }
    SlowMotionManager::EndPlayerSlow();
}

// ---- timed press

void pl0000::ClearTimedPress()
{
    timedPressFrame = timedPressLength = 0.0f;
    timedPressActive = timedPressRunning = timedPressOpen = timedPressHit = 0;
}

void pl0000::StartTimedPress(float length)
{
    timedPressFrame = 0.0f;
    timedPressActive = timedPressRunning = 1;
    timedPressLength = length;
    timedPressOpen = 1;
    timedPressHit = 0;
}

void pl0000::UpdateTimedPress()
{
    if (timedPressRunning == 0)
        return;
    // A length of zero or less ends the run here, which also keeps the division below from a zero
    // divisor.
    if (timedPressActive == 0 || timedPressLength <= 0.0f) {
        timedPressRunning = 0;
        return;
    }
    if (timedPressOpen != 0)
        timedPressFrame = std::min(timedPressFrame + 1.0f, timedPressLength);
    const float r = timedPressFrame / timedPressLength;
    // With a length of 100, a press before frame 50 is ignored and can be repeated. From 50 to 99
    // the first press decides: 75 to 92 is a hit, the rest a miss.
    if (r < 1.0f && timedPressOpen != 0 && r >= 0.5f && IsButtonTriggered(0) != 0) {
        timedPressOpen = 0;
        timedPressRunning = 0;
        if (r >= 0.75f && r <= 0.92f) {
            timedPressHit = 1;
            SoundPlaySe("core", 8);
        } else {
            // A miss jumps to the end, so the ratio reads 1 while timedPressHit stays 0.
            timedPressFrame = timedPressLength;
        }
        return;
    }
    if (r >= 1.0f)
        timedPressRunning = 0;
}

int pl0000::SpecialModeAllowed() const
{
    // techniqueWord chooses which learned flag decides: flag 0 when it is set, flag 22 when it is
    // zero.
    if (techniqueWord != 0)
        return cGameProgress::TestFlagSet3(0) != 0 ? 1 : 0;
    return cGameProgress::TestFlagSet3(22) != 0 ? 1 : 0;
}

// ---- the shared gauge

void pl0000::UpdateGaugeHold()
{
    if (sharedGaugeEnabled == 0) {
        // While the gauge is disabled it is emptied on every call, so points added in between do
        // not last.
        cGameProgress::ClearGauge();
        ClearCounter();
        return;
    }
    if (mDoubleDamageFlag != 0)
        mHitLightTimer = 0.0f;
    if (gGameProgress.gauge >= kGaugeHigh) {
        // The sound marks the crossing. It plays once and can play again only after the gauge has
        // dropped below 400.
        if (mGauge400Shown == 0)
            SoundPlaySe("core", 14);
        mGauge400Shown = 1;
        // The gauge attack readies: one frame more, held just past ready.
        if (counter.load(std::memory_order_relaxed) <= kCounterReadyValue)
            IncrementCounter();
    } else {
        mGauge400Shown = 0;
        ClearCounter();
    }
}

int pl0000::SetHitLight(float x)
{
    const bool high = gGameProgress.gauge >= kGaugeHigh;
    // A full gauge overrides the caller's time with 300, and the return value of 1 tells the
    // caller so.
    mHitLightTimer = high ? kHitLightFrames : x;
    return high ? 1 : 0;
}

int pl0000::IsGaugeAtLeast200() { return cGameProgress::IsGaugeAtLeast200(); }
int pl0000::IsGaugeAtLeast400() { return cGameProgress::IsGaugeAtLeast400(); }

// ---- item effects

void pl0000::ApplyItemEffect(int kind, int amount)
{
    switch (kind) {
    case 3:
    case 4: AddHp(amount); break;
    case 5:
    case 6: cGameProgress::AddGauge(static_cast<float>(amount)); break;
    case 7:
    // The amount is multiplied by 60 and replaces the old time: an amount of 10 sets 600, and a
    // second item restarts the timer instead of adding to it.
    case 8: mHeavyShotBoost = static_cast<float>(amount) * 60.0f; break;
    case 9:
    case 10: mBuffTimerB = static_cast<float>(amount) * 60.0f; break;
    case 74:
    case 75:
    case 76:
    case 77:
        // Tested before the healing. Afterwards, an item that had just filled the bar would
        // wrongly earn the bonus too.
        if (hp >= maxHp) {
            cGameProgress::AddCurrency(kBonusCurrency);
            HudSystem::OpenItemPanel(kNotice);
        }
        AddHp(amount);
        break;
    case 78:
    case 79:
        // As with the health items, the bonus depends on the gauge before this item is added.
        if (gGameProgress.gauge >= cGameProgress::GetGaugeCap()) {
            cGameProgress::AddCurrency(kBonusCurrency);
            HudSystem::OpenItemPanel(kNotice);
        }
        cGameProgress::AddGauge(static_cast<float>(amount));
        break;
    default: break;
    }
}

// ---- timers and counters

void pl0000::DropPartners()
{
    for (cObj** o : {&mPartner, &pendingHeldObject})
        if (*o != nullptr) {
            (*o)->Deactivate();
            (*o)->Retire();
            *o = nullptr;
        }
    // DecayFadeOutLevel counts this down, one per call.
    mPartnerDropTimer = 10;
}

void pl0000::DecayFadeOutLevel()
{
    if (mPartnerDropTimer > 0)
        --mPartnerDropTimer;
    if (mShortLockTimer > 0)
        --mShortLockTimer;
    // The level falls with timeScale, unlike the two counters above. From 1.0 at timeScale 1 it
    // takes about 500 calls to reach zero.
    if (mDecayLevel > 0.0f)
        mDecayLevel = std::max(0.0f, mDecayLevel - kDecayStep * timeScale);
}

void pl0000::PickIdleWait()
{
    mIdleWaitFrames = gRandom.RangeInt(5, 10);
}

void pl0000::UpdateFormChange()
{
    if (mFormChangeCooldown > 0)
        --mFormChangeCooldown;
    // previousFormRequest is only read here, so this block runs on each call for as long as the
    // two values differ.
    if (mFormRequest != previousFormRequest) {
        if (mFormChangeCooldown <= 0) {
            // Requests 1 to 3 start the 30-frame cooldown and other values play the sound. During
            // a cooldown neither happens, but the effect below still plays.
            if (mFormRequest >= 1 && mFormRequest <= 3)
                mFormChangeCooldown = static_cast<std::int32_t>(kFormCooldown);
            else
                SoundPlaySe("pl0010", kFormSound);
        }
        EspManager::CallEffectOnObject(kPlayerBank, kFormEffect, &timeScaleHandle, this, 0, this, 0);
    }
    if (mFormRequest == 1 || mFormRequest == 3 || formGroundLock != 0) {
        // These forms, or the lock, hold the time at its limit. On release the next grounded call
        // starts from there, so a limit above 100 sets the reached flag at once.
        mFormGroundTime = formGroundLimit;
        if (mFormGroundTime == 0.0f)
            formGroundReached = 0;
    } else if (IsGrounded() != 0) {
        // Time in the air neither adds nor removes. With a limit of 120 the flag comes on the
        // 101st grounded call from zero, and with a limit of 100 or less this branch cannot set
        // it.
        mFormGroundTime = std::min(mFormGroundTime + 1.0f, formGroundLimit);
        if (mFormGroundTime > kFormReached)
            formGroundReached = 1;
    }
}

// ---- queries

int pl0000::CanBeScripted() const
{
    return hp > 0 && frame.mActionBusy == 0 && mCarryPair == 0 && mExternalBusy == 0 ? 1 : 0;
}

// Everything that forbids an interruption is tested first, and one match is enough to refuse. Only
// then does the current action decide.
int pl0000::CanBeInterrupted() const
{
    if (hp <= 0 || frame.mActionBusy != 0 || frame.mHurtFlag != 0 || mExternalBusy != 0 || mFatalHitMode != 0)
        return 0;
    if (mode == kModeEvent || (flags.load() & kFlagDisabled) != 0)
        return 0;
    for (int n : {0, 1, 6, 9, 23})
        if (IsStateFlag(n) != 0)
            return 0;
    if (IsStateFlagB(5) != 0)
        return 0;
    switch (action) {
    case 0: case 1: case 3: case 6: case 390: case 404: return 1;
    // Any other action can be interrupted only while the player holds an object.
    default: return mHoldObj != nullptr ? 1 : 0;
    }
}

int pl0000::CanBeGrabbed() const
{
    // All four conditions must hold. Health of exactly 600 still allows the grab, 601 does not.
    return gPlayerGrabSwitch.load(std::memory_order_relaxed) != 0 && variant != 2 && challenge.mChallengeActive == 0 &&
                   hp <= 600
               ? 1
               : 0;
}

int pl0000::IsInteractionWindowOpen() const
{
    return mNoAttackInput != 0 || (frame.moves.mFlagAttackMove != 0 && motion.seq.TestFlagA(4) != 0) ? 1 : 0;
}

namespace {

int IsBusy(cObj* o)
{
    if (et0062* prop = AsEt0062(o))
        return prop->IsBusy();
    auto* g = dynamic_cast<cGameObj*>(o);
    // An object that fails the cast gives null and counts as not busy.
    return g != nullptr && g->pairHeld != 0 ? 1 : 0;
}

} // namespace

int pl0000::AnyPairedPropBusy() const
{
    return IsBusy(mPairedProp[0]) != 0 || IsBusy(mPairedProp[1]) != 0 ? 1 : 0;
}

int pl0000::ArePairedPropsFree() const
{
    // Both slots are checked for null first, because AnyPairedPropBusy alone cannot tell an empty
    // slot from a free prop.
    return mPairedProp[0] != nullptr && mPairedProp[1] != nullptr && AnyPairedPropBusy() == 0 ? 1 : 0;
}
