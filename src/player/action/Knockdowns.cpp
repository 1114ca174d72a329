// Damage actions that take the player off its feet: the knock-down launch
// and fall, the landing that bounces up or leaves it lying, the throw, the
// fall into the abyss, the pinned and stuck downs, the dazes and the
// scripted launches.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/cRandom.h"
#include "weapon/cPlayerWeapon.h"
#include "player/PlayerDamageCommon.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

using namespace player_damage;

constexpr int kActionLanding418 = 418;
constexpr int kActionLanding16 = 16;
constexpr int kActionDeathCheck = 451;
constexpr float kStuckLookAngle = 0.34906584f;
constexpr float kPinnedViewAngle = 0.4886922f;
constexpr std::uint32_t kOwnViewCostume = 0x10010;
const D3DXVECTOR4 kAbyssPoint(1724.67f, 1438.66f, 2241.12f, 1.0f);

// Parameter 0 picks one set of motions and any other value the second. FallMotion and the landing
// split the same way, so the parameter has to be handed on from 417 to 418 or the landing would
// not match the fall.
const char* LaunchMotion(int parameter)
{
    return parameter == 0 ? "pl0010_408" : "pl0010_40b";
}

const char* FallMotion(int parameter)
{
    return parameter == 0 ? "pl0010_409" : "pl0010_40c";
}

} // namespace

// Breaking free of a pin: 108 with a hand weapon of kind 2 or 3, else 66.
int pl0000::BreakFreeAction() const
{
    // An empty slot 0 in the active weapon set, or an object there that is no cPlayerWeapon, gives
    // kind 0 and so action 66.
    const auto* hand = dynamic_cast<const cPlayerWeapon*>(mWeaponObj[gGameProgress.weaponSets.GetActiveSet()][0]);
    const int kind = hand != nullptr ? hand->kind : 0;
    return kind == 2 || kind == 3 ? 108 : 66;
}

// Counts down timer 1, which the calling action must have set in its first step; 417 and 419 both
// use 120. A player who still has hp is unaffected when it runs out, while a dead one who never
// lands still reaches the game over.
void pl0000::KnockdownGameOverTimer()
{
    const float b = actionWork.Timer(1) - timeScale;
    actionWork.SetTimer(1, b);
    if (b <= 0.0f && hp <= 0)
        StartGameOver(0);
}

void pl0000::CheckKnockdown417()
{
    // Steps below 3 are the launch, where a touch does not yet count as a landing.
    if (step < 3)
        return;
    D3DXVECTOR4 head;
    // The probe centre is a point 1.4 up in the root's own space, so it tilts with the body. A
    // sphere of 0.84 around it that touches something ends the fall even when groundFlag is not
    // set.
    const D3DXVECTOR4 up(0.0f, 1.4f, 0.0f, 1.0f);
    D3DXVec4Transform(&head, &up, &Root().world);
    head.w = 1.0f;
    if (ColQueryThreadSphere(head, 0.84f, 0, 0, nullptr) != 0)
        SetPlayerAction(kModeNormal, kActionLanding418, 0, parameter);
}

// Runs the launch in steps 0 and 1 and the fall in 2 and 3. The setup cases fall through, so a new
// motion is already advanced in the frame that starts it. The branches that change action return
// at once, which keeps this action's root motion and timer away from the landing.
void pl0000::Exec417()
{
    HurtMarkers(true, true, 15.0f);
    mHazardGrace = 120.0f;
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayPlMotion(LaunchMotion(parameter));
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        mLockOnHeld = 0;
        EspManager::CallEffectOnObject(kPlayerBank, 196, &timeScaleHandle, this, -1, nullptr, 0);
        PlaySe(154, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        actionWork.SetTimer(1, 120.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        // Set again in each launch frame, so vertical speed does not build up until the fall
        // begins.
        mVelocity.y = mGravity;
        if (motion.Update() != 0) {
            step = 2;
            if (groundFlag != 0) {
                SetPlayerAction(kModeNormal, kActionLanding418, 0, parameter);
                return;
            }
        }
        break;
    case 2:
        PlayPlMotion(FallMotion(parameter), false, 10.0f, 0);
        // Twenty times gravity with the sign turned round, so the fall opens with a push against
        // gravity. The negative mFallSpeed then carries the player backwards along its facing
        // angle.
        mVelocity.y = mGravity * -20.0f;
        mFallSpeed = -0.2f;
        step = 3;
        [[fallthrough]];
    default:
        motion.Update();
        MoveAlongAngle(mFallSpeed, Angles().y);
        if (groundFlag != 0) {
            SetPlayerAction(kModeNormal, kActionLanding418, 0, parameter);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(2.0f, 1.0f);
    KnockdownGameOverTimer();
}

void pl0000::CheckLanding418()
{
    if (hp <= 0 || CheckWallSlide() != 0)
        return;
    // Exec418 moves past step 0 in its first run, so damage is looked at only once the landing
    // motion has been started.
    if (step >= 1)
        CheckDamageWindows();
}

void pl0000::Exec418()
{
    HurtMarkers(true, true, 15.0f);
    mHazardGrace = 120.0f;
    // Splits the landing in two. A living player jumps to step 4, the short bounce that ends
    // standing or falling; steps 0 to 3 are entered with no hp left and lead to the lying motion.
    if (step == 0 && hp > 0)
        step = 4;
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayPlMotion(parameter == 0 ? "pl0010_40a" : "pl0010_40d", false, 3.0f, 0x20);
        PlaySe(10, kOwnSe, 1, 0);
        EspManager::CallEffectMatrix(nullptr, kPlayerBank, 105, &timeScaleHandle, nullptr, &Root().world, nullptr,
                                     -1, nullptr, 0);
        Vibrate(1.0f, 1.0f, 15);
        step = 1;
        [[fallthrough]];
    case 1:
        // A negative result means the action must be left without touching the player further, a
        // positive one that the motion has ended, and zero that it is still playing.
        if (const int end = MotionEndOrGameOver(); end < 0)
            return;
        else if (end > 0)
            step = 2;
        break;
    case 2:
        PlayPlMotion("pl0010_411", true, 3.0f, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0) {
            if (hp < 1) {
                StartGameOver(0);
            } else {
                ExitDamage();
                return;
            }
        }
        break;
    case 4:
        mVitalityEvent = 2;
        PlayPlMotion("pl0010_410", true, 3.0f, 0);
        EspManager::CallEffectMatrix(nullptr, kPlayerBank, 105, &timeScaleHandle, nullptr, &Root().world, nullptr,
                                     -1, nullptr, 0);
        Vibrate(0.7f, 0.7f, 8);
        step = 5;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            // The bounce can carry the player over an edge, so the ground is asked again before
            // choosing between action 16 and the fall.
            if (IsGrounded() != 0)
                SetPlayerAction(kModeNormal, kActionLanding16, 0, 0);
            else
                SetPlayerAction(kModeNormal, kActionFall, 0, 2);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec419()
{
    HurtMarkers(true, true, 15.0f);
    mHazardGrace = 120.0f;
    if (step == 0) {
        mVitalityEvent = 2;
        PlayPlMotion("pl0010_409", false, 10.0f, 0x20);
        mVelocity.x = mVelocity.z = 0.0f;
        mVelocity.y = mGravity * -20.0f;
        actionWork.SetTimer(1, 120.0f);
        // Clears the old ground contact. Otherwise the next frame's test could take the floor the
        // player was thrown from for the landing.
        groundFlag = 0;
        PlaySe(9, kOwnSe, 1, 0);
        step = 1;
    } else {
        motion.Update();
        MoveAlongAngle(mFallSpeed, Angles().y);
        if (groundFlag != 0) {
            // Passes parameter 0 because this action plays the 409 fall, whose landing is the
            // parameter 0 motion.
            SetPlayerAction(kModeNormal, kActionLanding418, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(2.0f, 1.0f);
    KnockdownGameOverTimer();
}

void pl0000::Exec420()
{
    // Both bits are cleared in one atomic step, and again in each frame, so they stay off for the
    // whole fall even if something sets them in between.
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    HurtMarkers(true, true, 15.0f);
    frame.mSkipHitCheck = 1;
    groundSkipHold = 1;
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayPlMotion(LaunchMotion(parameter));
        // The angle to the point is relative to the present facing, so it is added and the sum
        // wrapped.
        Angles().y = WrapAngle(Angles().y + GetAngleToPos(kAbyssPoint));
        mLockOnHeld = 0;
        EspManager::CallEffectOnObject(kPlayerBank, 196, &timeScaleHandle, this, -1, nullptr, 0);
        PlaySe(9, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        step = 1;
        [[fallthrough]];
    case 1:
        mVelocity.y = mGravity;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPlMotion(FallMotion(parameter), false, 10.0f, 0);
        mVelocity.y = mGravity * -20.0f;
        mFallSpeed = -0.2f;
        actionWork.SetTimer(0, 120.0f);
        step = 3;
        [[fallthrough]];
    default:
        motion.Update();
        MoveAlongAngle(mFallSpeed, Angles().y);
        // This fall has no landing test, and its timer is the way out: 120 runs down in 120 frames
        // at a time scale of 1, then hp is set to 0 whatever was left and the game over starts.
        actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
        if (actionWork.Timer(0) <= 0.0f) {
            hp = 0;
            StartGameOver(0);
        }
        break;
    }
    motion.ApplyRootMotion(2.0f, 1.0f);
}

void pl0000::CheckPinned424()
{
    stick.mStickSpun = 0;
    // Death is tested before the special mode, so a player with no hp cannot break free.
    if (hp <= 0) {
        SetPlayerAction(kModeNormal, kActionDeathCheck, 0, 0);
        return;
    }
    if (mSpecialModeActive != 0)
        SetPlayerAction(kModeNormal, BreakFreeAction(), 0, 0);
}

// Timer 0 spaces the bites, timer 1 holds the mash factor and timer 2 the opening wait. Int 0 is
// the damage of the next bite and int 1 says whether the slow-down is still to come. The factor
// breaks the pin at 2.2, and HolderGone ends the frame early.
void pl0000::Exec424()
{
    HurtMarkers(true, true, -1.0f);
    mGripped = 1;
    mAreaForceOn = 0;
    mForcedAction = 1;
    frame.mSkipHitCheck = 1;
    HoldMarkers();
    // A holder that is hurt (or gone) loses its hold.
    if (auto* holder = dynamic_cast<cGameObj*>(linkPartner); holder != nullptr &&
                                                              (holder->IsRetired() || holder->mHurtFlag != 0))
        linkPartner = nullptr;
    if (HolderGone("pinned"))
        return;
    if (step == 0) {
        mVitalityEvent = 1;
        PlayPlMotion("pl0010_420", false, 3.0f, 0);
        // Zero makes the first bite land in the very frame the pin starts.
        actionWork.SetTimer(0, 0.0f);
        actionWork.SetTimer(2, 60.0f);
        actionWork.SetTimer(1, 1.0f);
        mComboTimer = 0.0f;
        mComboCount = 0;
        ResetGaugeAndCombo();
        step = 1;
        noDamageTimer = mSpecialHurtTimer = 5.0f;
        actionWork.SetInt(0, 100);
        actionWork.SetInt(1, 1);
    }
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    mPhysicsOn = 0;
    motion.Update();
    if (step == 1) {
        actionWork.SetTimer(2, actionWork.Timer(2) - timeScale);
        if (actionWork.Timer(2) <= 0.0f)
            step = 2;
    }
    if (step == 2)
        step = 3;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (actionWork.Timer(0) > 0.0f) {
        actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
    } else {
        actionWork.SetTimer(0, 60.0f);
        // Damage grows by 50 a bite: 100, 150, 200. The next bite comes once the 60 set above has
        // run down.
        ApplyDamage(actionWork.Int(0), 0);
        Vibrate(0.7f, 0.7f, 10);
        actionWork.SetInt(0, actionWork.Int(0) + 50);
        // hp is pulled down together with vitality here, so a deadly bite is seen by the hp tests
        // at once and not only when hp has caught up.
        if (vitality < 1)
            vitality = hp = 0;
        else
            PlaySe(4, kOwnSe, 1, 0);
        PlaySe(19, 0x20010, 1, 0);
        EspManager::CallEffectOnObject(kPlayerBank, 7, &timeScaleHandle, this, -1, nullptr, 0);
    }
    // Once per pin: the world slows when the bites take the player below
    // 30% of its maximum.
    if (actionWork.Int(1) == 1 && hp > 3 * maxHp / 10 && vitality <= 3 * maxHp / 10 &&
        gPlayerGrabSwitch.load(std::memory_order_relaxed) != 0) {
        actionWork.SetInt(1, 0);
        StartPinchSlow();
    }
    float factor = actionWork.Timer(1);
    if (IsMashPress(mPadInput.pressed))
        factor += 0.1f;
    // A frame with a press gains 0.1 and loses 0.01, so pressing in 14 frames running lifts the
    // factor from 1.0 to the limit (13 give 2.17). Pauses cost 0.01 a frame, down to 1.0. The
    // upper bound is the same constant as the test below, so the capped value passes it.
    factor = std::clamp(factor - 0.01f, 1.0f, 2.2f);
    actionWork.SetTimer(1, factor);
    mMoveSpeedScale = factor;
    gActionPromptManager.Request(14, 74, 17, nullptr, 0);
    if (objId != kOwnViewCostume)
        if (cCameraBase* camera = CameraManager::GetCurrentCamera())
            camera->SetFovy(kPinnedViewAngle);
    if (factor >= 2.2f)
        SetPlayerAction(kModeNormal, BreakFreeAction(), 0, 0);
}

void pl0000::Exec439()
{
    HurtMarkers(true, true, 2.0f);
    frame.mSkipHitCheck = 1;
    mDownMark = 1;
    HoldMarkers();
    // Steps 1, 3 and 5 are the ones that last over several frames; the even ones fall through in
    // the call that enters them.
    if (step == 1 || step == 3 || step == 5)
        CameraManager::MainCamera().SetLookAtObject(this, kStuckLookAngle, 0);
    // Returns the present mash factor and raises it by 0.1 for a press, up to 4. Unlike the pin it
    // never decays, so presses made while stuck still speed up step 5. Step 2 must have set timer
    // 1 to 1.0 before the first call.
    auto mash = [this] {
        float f = actionWork.Timer(1);
        if (IsMashPress(mPadInput.pressed))
            f = std::min(f + 0.1f, 4.0f);
        actionWork.SetTimer(1, f);
        return f;
    };
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayPlMotion("pl0010_417", false, 0.0f, 0x20);
        PlaySe(4, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        step = 1;
        [[fallthrough]];
    case 1:
        if (const int end = MotionEndOrGameOver(); end < 0)
            return;
        else if (end > 0)
            step = 2;
        break;
    case 2:
        PlayPlMotion("pl0010_417", false, 0.0f, 0x20);
        actionWork.SetTimer(0, 120.0f);
        actionWork.SetTimer(1, 1.0f);
        step = 3;
        [[fallthrough]];
    case 3: {
        mFootAimActive = 1;
        motion.Update();
        const float f = mash();
        // The factor shortens the wait: 120 takes 120 frames at factor 1 and would take 30 at
        // factor 4, both at a time scale of 1.
        actionWork.SetTimer(0, actionWork.Timer(0) - f * timeScale);
        if (actionWork.Timer(0) <= 0.0f)
            step = 4;
        break;
    }
    case 4:
        PlayPlMotion("pl0010_415", true, 0.0f, 0x20);
        step = 5;
        [[fallthrough]];
    case 5:
        mFootAimActive = 1;
        // The same factor now drives the motion speed, with the time scale multiplied in by hand.
        motion.SetSpeed(mash() * timeScale);
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        PlayPlMotion("pl0010_416", true, 0.0f, 0x20);
        EspManager::CallEffectOnObject(kPlayerBank, 123, &timeScaleHandle, this, -1, nullptr, 0);
        step = 7;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            if (hp < 1) {
                StartGameOver(0);
                return;
            }
            ExitDamage();
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec442()
{
    HurtMarkers(true, true, 5.0f);
    mWeaponSwitchLock = 1;
    HoldMarkers();
    if (step == 0) {
        mVitalityEvent = 2;
        // Chooses one of two motions at random; the rest of the action is the same for both.
        PlayPlMotion(gRandom.RangeInt(0, 100) > 50 ? "pl0010_419" : "pl0010_418");
        actionWork.SetTimer(0, 180.0f);
        step = 1;
    }
    motion.Update();
    if (TimerOut(0)) {
        ExitDamage();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0000::Exec443()
{
    HurtMarkers(true, true, 5.0f);
    mFootAimActive = 1;
    frame.mSkipHitCheck = 1;
    HoldMarkers();
    if (HolderGone("knocked down"))
        return;
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayPlMotion("pl0010_40b");
        mLockOnHeld = 0;
        PlaySe(5, kOwnSe, 1, 0);
        ResetGaugeAndCombo();
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayPlMotion("pl0010_40c", false, 10.0f, 0);
        step = 3;
        [[fallthrough]];
    // Once the second motion runs, nothing in this method ends the down by itself. HolderGone
    // above, or an action set from elsewhere, has to release the player.
    default:
        motion.Update();
        break;
    }
    motion.ApplyRootMotion(2.0f, 1.0f);
}

// ---- scripted launches (449, and its fatal twin 458)

void pl0000::StartLaunch449(const D3DXVECTOR4& point)
{
    frame.mSkipHitCheck = 1;
    mLaunchMark = 0;
    noDamageTimer = mSpecialHurtTimer = 30.0f;
    SetPlayerAction(kModeNormal, 449, 0, 0);
    // Step 0 of ExecLaunch reads this as a world position to turn towards, then reuses the same
    // vector for the launch speed.
    mActionWorkVec = point;
}

void pl0000::SkipLaunch449()
{
    noDamageTimer = mSpecialHurtTimer = 30.0f;
    // Enters ExecLaunch at step 2, which plays the closing motion and ends the action. The flight
    // is skipped, so no target point is needed.
    SetPlayerAction(kModeNormal, 449, 2, 0);
}

void pl0000::StartFatalLaunch458(const D3DXVECTOR4& point)
{
    StartLaunch449(point);
    hp = vitality = 0;
    SetPlayerAction(kModeNormal, 458, 0, 0);
}

// Step 0 turns the player towards the stored point and sets the speed, and step 1 flies. The fatal
// twin ends there in the game over; 449 stays in step 1 with mLaunchMark raised until step 2 is
// set from outside.
void pl0000::ExecLaunch()
{
    const bool fatal = action == 458;
    HoldMarkers();
    frame.mSkipHitCheck = 1;
    if (fatal || step == 1) {
        mAreaForceOn = 0;
        frame.mHurtFlag = 1;
        noDamageTimer = mSpecialHurtTimer = 2.0f;
        mFootAimActive = 1;
    }
    switch (step) {
    case 0: {
        mVitalityEvent = 2;
        // The zero w keeps the matrix from adding a translation. In local space the angle is the
        // turn still needed: a point straight to the side, local (1, 0, 0), gives atan2(1, 0), a
        // quarter turn.
        const D3DXVECTOR4 rel(mActionWorkVec.x - Position().x, mActionWorkVec.y - Position().y,
                              mActionWorkVec.z - Position().z, 0.0f);
        D3DXVECTOR4 local;
        D3DXVec4Transform(&local, &rel, &InverseRotationMatrix());
        Angles().y = WrapAngle(Angles().y + std::atan2(local.x, local.z));
        actionWork.SetTimer(0, 1.0f);
        // From here on the vector is a speed along the player's own z axis, which step 1 turns by
        // the facing angle into world space.
        mActionWorkVec = D3DXVECTOR4(0.0f, 0.0f, fatal ? 0.23148148f : 1.8518518f, 1.0f);
        if (fatal) {
            hp = 0;
            PlayPlMotion("pl0010_41e", true, 0.0f, 0x30);
            EspManager::CallEffectOnObject(kPlayerBank, 128, &timeScaleHandle, this, -1, nullptr, 0);
        } else {
            PlayPlMotion("pl0010_41f", true, 0.0f, 0x20);
            EspManager::CallEffectOnObject(kPlayerBank, 129, &timeScaleHandle, this, -1, nullptr, 0);
        }
        step = 1;
        break;
    }
    case 1: {
        const float factor = actionWork.Timer(0);
        D3DXMATRIX turn;
        D3DXMatrixRotationY(&turn, Angles().y);
        const D3DXVECTOR4 v = mActionWorkVec * factor;
        D3DXVECTOR4 world;
        D3DXVec4Transform(&world, &v, &turn);
        Position().x += world.x * timeScale;
        Position().y += world.y * timeScale;
        Position().z += world.z * timeScale;
        // The speed factor falls from 1 to 0 in 40 frames for 449 and 150 for the fatal launch, at
        // a time scale of 1. For 449 the factors add up to 20.5, so the flight covers about 38
        // units before root motion.
        actionWork.SetTimer(0, std::max(0.0f, factor - (fatal ? 0.006666667f : 0.025f) * timeScale));
        const float before = motion.GetFrame();
        const int ended = motion.Update();
        if (fatal) {
            if (ended != 0)
                StartGameOver(0);
        } else if ((motion.GetFrame() >= 60.0f && before < 60.0f) || ended != 0) {
            mLaunchMark = 1;
        }
        break;
    }
    case 2:
        PlayPlMotion("pl0010_42a", true, 0.0f, 0x20);
        step = 3;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            EndAction(0);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    RumbleByFlags();
}

void pl0000::StartHold442(cObj* holder)
{
    if (hp <= 0)
        return;
    noDamageTimer = mSpecialHurtTimer = 60.0f;
    frame.mSkipHitCheck = 1;
    linkPartner = holder;
    mForcedAction = 1;
    mHoldState = 0;
    SetPlayerAction(kModeNormal, 442, 0, 0);
}

int pl0000::StartHold443(cObj* holder)
{
    // StartHold442 refuses a dead player without telling its caller, so the test is repeated here
    // to return 0. Otherwise the second SetPlayerAction would put that player into 443 with no
    // holder linked.
    if (hp <= 0)
        return 0;
    StartHold442(holder);
    SetPlayerAction(kModeNormal, 443, 0, 0);
    return 1;
}

int pl0000::StartHeldByEm0000(cObj* holder)
{
    // The lock covers the tests and the writes together, so two holders cannot both find the
    // player free. It is recursive, so a thread that already holds it can call this. A refusal
    // returns 0 with nothing changed.
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (IsGrounded() == 0 || hp <= 0 || noDamageTimer > 0.0f || mSpecialModeActive != 0 || mGripped != 0 ||
        holder == nullptr)
        return 0;
    noDamageTimer = mSpecialHurtTimer = 5.0f;
    mAttackTarget = nullptr;
    ClearPendingMove();
    linkPartner = holder;
    mForcedAction = 1;
    mHoldState = 0;
    SetPlayerAction(kModeNormal, 424, 0, 0);
    return 1;
}
