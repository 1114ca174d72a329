// The later steps of the player's frame: wading and the speed product the
// weapons share, the dodge's hold time, the press words beside the input
// windows, the taken weapon's bookkeeping, the orb drop of both attack
// buttons, and the post-update's attack effect and afterimages.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/et000a.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <iterator>

namespace frame_steps {

// Each method is one step of the player's frame: it reads the buttons, flags and timers as they
// stand and leaves its result in members, in shared records or in a queued command. The steps hang
// together through countdowns. Some floats fall by timeScale and so follow the player's own time,
// while the integer counters, the camera timer and the afterimage timer fall by one per call. A
// counting step run twice in a frame would therefore halve its waits.
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr float kWadeDepth = 1.5f;
constexpr float kWadeScale = 0.75f;
constexpr int kWadeEffect = 112;
constexpr float kWadeEffectFrames = 8.0f;
constexpr float kWadeEffectSpread = 8.0f;

constexpr int kHandButton = 0;
constexpr int kFootButton = 1;
constexpr int kJumpButton = 3;
constexpr int kLockButton = 5;
constexpr int kEvadeButton = 8;

constexpr std::int32_t kChargeFiredFrames = 60;
constexpr std::uint32_t kEffectTable = 0x10010;
constexpr std::uint32_t kEt0040 = 0x60040;
constexpr int kChargeReleaseCue = 241;
constexpr std::int32_t kLockTapFrames = 15;
constexpr std::int32_t kLockDoubleFrames = 10;
constexpr std::int32_t kEvadeHoldFrames = 30;
constexpr std::int32_t kEvadeCooldownFrames = 60;
constexpr float kEvadeHoldLimit = 90.0f;

constexpr float kOrbDropFrames = 60.0f;
constexpr float kOrbDropPause = 60.0f;

constexpr int kWeaponHideFlag = 29;
// Flag word 2 counts as scripted when one or more of these three bits is set, not only when all
// are.
constexpr std::uint32_t kScriptedBits = 0x42400000u;
constexpr std::uint32_t kScriptedKeepBit = 0x40u;
constexpr int kInstanceNoMemory = 2;

// The hand weapons held on the hand bone, and that bone.
constexpr int kBoneHeldCodes[] = {2, 16};
constexpr int kHandBone = 12;

// The faces the body sweep passes in the air.
constexpr std::uint32_t kAirSweepMask = 0x400000u;

constexpr int kAttackEffect = 109;
constexpr float kAfterimageFrames = 10.0f;
constexpr float kAfterimageLength = 20.0f;
constexpr std::uint32_t kAfterimageHideBits = 0xc0000000u | 0x2000000u;

// Stops at zero, so a counter at rest can be stepped again without going negative.
inline void CountDown(std::int32_t& counter)
{
    if (counter >= 1)
        --counter;
}

} // namespace frame_steps

float pl0000::WadingFactor()
{
    // The effect timer runs down on dry land too, so a player who steps back into deep water after
    // a while gets the effect at once.
    wadeEffectTimer = std::max(0.0f, wadeEffectTimer - timeScale);
    if (mInWater == 0 || mWaterDepth <= frame_steps::kWadeDepth)
        return 1.0f;
    if (wadeEffectTimer <= 0.0f) {
        // The gap is 8 plus a random 0 to 8, so effects come 8 to 16 time units apart and do not
        // fall into a fixed beat.
        wadeEffectTimer = frame_steps::kWadeEffectFrames + gRandom.RangeFloat(0.0f, frame_steps::kWadeEffectSpread);
        EspManager::CallEffectOnObject(frame_steps::kPlayerBank, frame_steps::kWadeEffect, &timeScaleHandle, this, -1, nullptr, 0);
    }
    // The slowdown needs a neutral move. During other moves the effect still plays but the factor
    // stays 1.
    return frame.moves.mNeutralMove != 0 ? frame_steps::kWadeScale : 1.0f;
}

void pl0000::PublishMotionSpeed(float unscaled)
{
    unscaledSpeed = unscaled;
    // The second player keeps its speed to itself. The shared record is written only on a change,
    // and the relaxed order promises nothing about other data.
    if (!IsSecondary() && gPlayerRecord.motionSpeed.load(std::memory_order_relaxed) != unscaled)
        gPlayerRecord.motionSpeed.store(unscaled, std::memory_order_relaxed);
}

void pl0000::ResetTargetCounter()
{
    if (SlowMotionManager::IsRunning() == 0)
        TargetManager::ClearCounter();
}

void pl0000::StepCameraLock()
{
    if (IsSecondary() || mPinchSlowTimer <= 0.0f)
        return;
    // Counts calls, not scaled time, and runs on even when there is no current camera. A timer of
    // 1 still sets the angle once, on the call that brings it to 0.
    mPinchSlowTimer -= 1.0f;
    if (cCameraBase* camera = CameraManager::GetCurrentCamera())
        camera->SetFovy(mPinchSlowAngle);
}

void pl0000::KeepHandWeaponOnBone()
{
    const int code = HandCode();
    if (std::find(std::begin(frame_steps::kBoneHeldCodes), std::end(frame_steps::kBoneHeldCodes), code) ==
        std::end(frame_steps::kBoneHeldCodes))
        return;
    cPlayerWeapon* w = SlotWeapon(0);
    // Attaches again only when the parent or the bone differs, so repeated calls leave a weapon
    // that is already in place alone.
    if (w != nullptr && (w->GetAttachParent() != this || w->attachBone != frame_steps::kHandBone))
        w->AttachToBone(this, frame_steps::kHandBone);
}

void pl0000::ClearAirSweepMask()
{
    mBodySweep.Filter().RemoveFixedMask(frame_steps::kAirSweepMask);
}

// Adds the mask only in the air and when not hurt. It does not take the mask off on landing, which
// is left to ClearAirSweepMask.
void pl0000::SetAirSweepMask()
{
    if (groundFlag == 0 && frame.mHurtFlag == 0)
        mBodySweep.Filter().AddFixedMask(frame_steps::kAirSweepMask);
}

void pl0000::StepDodgeHold()
{
    // Cleared first, so the ready flag stands only from the call in which the hold runs out until
    // the next call.
    mAirDodgeReady = 0;
    if (mDodgeHoldTimer <= 0.0f)
        return;
    // The hold goes on with the evade button, or with jump while lock-on is held. Letting go of
    // both ends it without setting the ready flag.
    if (IsButtonDown(frame_steps::kEvadeButton) == 0 && (mLockOnHeld == 0 || IsButtonDown(frame_steps::kJumpButton) == 0)) {
        mDodgeHoldTimer = 0.0f;
        return;
    }
    mDodgeHoldTimer -= timeScale;
    if (mDodgeHoldTimer <= 0.0f) {
        mDodgeHoldTimer = 0.0f;
        mAirDodgeReady = 1;
    }
}

void pl0000::UpdatePressWords()
{
    cPressWords& w = press;
    // The counters fall before the presses are read, so a window opened below keeps its full
    // length until the next call.
    for (std::int32_t* counter :
         {&w.chargeFiredTimer, &w.lockTapWindow, &w.lockDoublePress, &w.evadeHoldWindow, &w.evadeCooldown})
        frame_steps::CountDown(*counter);
    w.chargeTimer = std::max(0.0f, w.chargeTimer - timeScale);
    const std::uint32_t pressed = mPadInput.pressed;
    auto pressedNow = [pressed](int button) { return (pressed & cGameProgress::GetActionButtons(button)) != 0; };
    // A press of an attack button once the charge timer ran out releases
    // that button's charge.
    for (int b : {frame_steps::kHandButton, frame_steps::kFootButton}) {
        // An uncharged button, or a charge timer still running, leaves the charge untouched. Each
        // button is tested alone, so both can release in one call.
        if (!pressedNow(b) || w.charge[b] == 0 || w.chargeTimer > 0.0f)
            continue;
        w.charge[b] = 0;
        w.chargeFired = 1;
        w.chargeFiredTimer = frame_steps::kChargeFiredFrames;
        if (b == frame_steps::kFootButton && ObjManager::CountById(frame_steps::kEt0040, 1) > 0)
            PlayCueNow(frame_steps::kEffectTable, frame_steps::kChargeReleaseCue);
    }
    if (pressedNow(frame_steps::kLockButton)) {
        // The second press must find the window still open. With 15 set on the first press, a
        // press 14 calls later finds 1 left and counts as double, while one 15 calls later finds 0
        // and only opens a new window.
        if (w.lockTapWindow > 0)
            w.lockDoublePress = frame_steps::kLockDoubleFrames;
        w.lockTapWindow = frame_steps::kLockTapFrames;
    }
    if (pressedNow(frame_steps::kEvadeButton)) {
        w.evadeHoldWindow = frame_steps::kEvadeHoldFrames;
        // A press restarts a running cooldown but does not start one.
        if (w.evadeCooldown > 0)
            w.evadeCooldown = frame_steps::kEvadeCooldownFrames;
    }
    if (w.evadeHoldWindow > 0) {
        // Time adds up while the window is open, whether or not the button is still down. At
        // timeScale 1 a single press gives about 30, so passing the limit of 90 takes further
        // presses before each window closes.
        w.evadeHoldTime += timeScale;
        if (w.evadeHoldTime > frame_steps::kEvadeHoldLimit)
            w.evadeCooldown = frame_steps::kEvadeCooldownFrames;
    } else {
        w.evadeHoldTime = 0.0f;
    }
}

void pl0000::UpdateWeaponFlags()
{
    if (motion.seq.TestFlagB(frame_steps::kWeaponHideFlag) != 0)
        frame.weaponHide[0] = frame.weaponHide[1] = 1;
}

void pl0000::HideTakenWeaponInStates()
{
    cEnemyWeapon* w = HeldWeapon();
    // Scripted control (without its keep bit) hides it as well.
    const std::uint32_t word2 = GameFlags::Get(2);
    // One scripted bit is enough, but the keep bit overrides it and leaves the weapon visible.
    const bool scripted = (word2 & frame_steps::kScriptedBits) != 0 && (word2 & frame_steps::kScriptedKeepBit) == 0;
    if (w != nullptr &&
        (mFieldHitMode != 0 || mScriptedA != 0 || flyerRecord.mounted != 0 || weaponDisplay[0] == 0 || scripted))
        ObjCommandQueue::PushNextFrame(w, cEnemyWeapon::kCommandHide, 1);
}

void pl0000::RememberTakenWeapon()
{
    if (variant == frame_steps::kInstanceNoMemory)
        return;
    cEnemyWeapon* w = HeldWeapon();
    if (w == nullptr || w->IsBroken() != 0) {
        // An empty or broken hand clears the record once. The test for -1 avoids writing the same
        // empty value on each later call.
        if (gGameProgress.valuePair[0] != -1)
            cGameProgress::SetCarriedWeapon(-1, 0);
        return;
    }
    cGameProgress::SetCarriedWeapon(static_cast<int>(w->objId), w->action);
}

void pl0000::StepOrbDropHold()
{
    // The pause runs down before the early return, so it passes even when there are no orbs to
    // drop.
    orbDropTimer = std::max(0.0f, orbDropTimer - timeScale);
    if (HasOrbsOrCharge() == 0)
        return;
    if (IsButtonDown(frame_steps::kHandButton) == 0 || IsButtonDown(frame_steps::kFootButton) == 0) {
        orbDropHold = 0.0f;
        return;
    }
    orbDropHold += timeScale;
    // The limit must be passed, not just met: at timeScale 1 the drop comes on the 61st call with
    // both buttons down. The count then restarts, so holding on needs the full time again.
    if (orbDropHold > frame_steps::kOrbDropFrames) {
        DropOrbs();
        orbDropHold = 0.0f;
        orbDropTimer = frame_steps::kOrbDropPause;
    }
}

void pl0000::PostAttackEffect()
{
    // The test on the low bit of frameCount lets the effect through on odd frames only, which
    // halves how often it is spawned.
    if (specialPose == 0 && attackEffectWord != 0 && (frameCount & 1) != 0)
        EspManager::CallEffectOnObject(frame_steps::kPlayerBank, frame_steps::kAttackEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

void pl0000::StepAfterimages()
{
    const bool slow = SlowMotionManager::playerSlowState.load(std::memory_order_relaxed) != 0 ||
                      SlowMotionManager::timedRunning.load(std::memory_order_relaxed) != 0;
    if (!slow || mFormRequest != 0 || afterimageSuppress != 0 || rideActive != 0 ||
        (GameFlags::Get(2) & frame_steps::kAfterimageHideBits) != 0)
        return;
    // The timer stands still outside slow motion. It falls by a whole frame per call, so the
    // images keep their spacing however slow the player's time runs.
    afterimageTimer -= 1.0f;
    if (afterimageTimer > 0.0f)
        return;
    // Restarted before the object is created, so a failed creation waits another 10 frames instead
    // of trying again on each call.
    afterimageTimer = frame_steps::kAfterimageFrames;
    if (cObj* image = ObjManager::Create(et000a::kId, nullptr, ObjManager::kCategoryAsTable))
        LoadAfterimageModel(image, frame_steps::kAfterimageLength);
}
