// Actions other code drives by position: the walk to a point (463), the
// leap to a point (464), standing still for a script (465), thrown onto
// the em00a0 arena floor (325) and the wire pull of the wire weapon (127).

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "weapon/cPlayerWeapon.h"
#include "player/PlayerDamageCommon.h"
#include "player/PlayerForms.h"
#include "player/side/pl0001/pl0001.h"
#include "player/action/MoveWords.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

using namespace player_damage;
using namespace move_words;

// Moves the player through scripted sequences: a walk to a point, a leap to a point, standing
// still, and a long throw onto an arena floor. The Start methods store the goal under the lock and
// then set the action, so the Exec handler finds its data ready on its first call. The walk and
// the leap report back through mScriptArrived, which the Start methods clear. Each handler renews
// the no-damage timer on every call, so the protection lapses soon after the action is left.
constexpr float kTurnStepFine = 0.17453292f;
constexpr float kFormWalkSpeed = 0.26666668f;
constexpr std::uint32_t kWp0005Bank = 0x30005;
constexpr int kFlagsApp = 2;
constexpr std::uint32_t kScriptedBit = 0x2000000u;

// Takes the kind from GetSlotWeaponKind, not a hand code; the two use different numbers for guns.
bool IsGunKind(int kind)
{
    return kind == 2 || kind == 3;
}

} // namespace

// ---- entries of room scripts

void pl0000::StartMoveTo463(const D3DXVECTOR4& point, float limit)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    mScriptArrived = 0;
    scriptPoint = point;
    scriptLimit = limit;
    // A form request of 1 enters at step 2, the form's walk; otherwise step 0 starts the run on
    // foot.
    SetPlayerAction(kModeNormal, 463, mFormRequest == 1 ? 2 : 0, 0);
}

void pl0000::StartLeapTo464(const D3DXVECTOR4& point)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    leapDone = 0;
    mScriptArrived = 0;
    scriptPoint = point;
    SetPlayerAction(kModeNormal, 464, 0, 0);
}

void pl0000::StartAction465()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    SetPlayerAction(kModeNormal, 465, 0, 0);
}

// Gives null when the path cannot be built or the file is absent, so the run layers stored from it
// may be null.
cMotion::Layer* pl0000::AddActionLayer(const char* pack, int number)
{
    char path[64];
    if (MotionPath(path, sizeof(path), pack, number, kMotionNone) == 0)
        return nullptr;
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    return m ? motion.AddLayer(m, 0.0f, 0) : nullptr;
}

// ---- 463: walk to the point

void pl0000::Exec463()
{
    frame.moves.mGait = 1;
    frame.moves.mFlagRun = 1;
    noDamageTimer = 2.0f;
    switch (step) {
    case 0:
        mRunLayerA = mRunLayerB = nullptr;
        // Skates on the feet win over a gun in the hand. Only the skates fill mRunLayerB; the
        // other two cases leave it null.
        if (FootCode() == kSkateCode) {
            PlayActionMotion(kSkate, 0x71, 0, 5.0f, 0.0f, 0);
            mRunLayerA = AddActionLayer(kSkate, 0x73);
            mRunLayerB = AddActionLayer(kSkate, 0x72);
            EspManager::CallEffectOnHandle(&espHandle[0], kWp0005Bank, 3, &timeScaleHandle, this, -1, nullptr, 0);
        } else if (IsGunKind(GetSlotWeaponKind(0))) {
            PlayActionMotion(kGun, 0x32, 0, 5.0f, 0.0f, 0);
            mRunLayerA = AddActionLayer(kGun, 0x32);
        } else {
            PlayActionMotion(kOwn, 0x003, 0, 5.0f, 0.0f, 0);
            mRunLayerA = AddActionLayer(kOwn, 0x706);
        }
        mRunLean = 0.0f;
        actionWork.SetTimer(0, 1.0f);
        mAttackTarget = nullptr;
        step = 1;
        [[fallthrough]];
    case 1:
        SetTargetAngleToPos(scriptPoint);
        TurnToTargetAngle(kTurnRate, kTurnStep);
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 2:
        PlayActionMotion(kOwn, 0x003, kMotionNone, 10.0f, 0.0f, 0x40);
        if (pl0001* body = player_form::Body(mFormObj[0]))
            body->SetCarryTurnLoop();
        // The form walk moves by MoveAlongAngle alone, so speed left from the earlier action is
        // cleared first.
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 3;
        [[fallthrough]];
    default:
        mFormWalk = 1;
        if (pl0001* body = player_form::Body(mFormObj[0]))
            body->Step();
        mFormRequest = 1;
        mHoldPose = 1;
        motion.Update();
        SetTargetAngleToPos(scriptPoint);
        TurnToTargetAngle(0.1f, kTurnStepFine);
        // Moves along the present facing, not straight at the point, so the path curves while the
        // turn catches up. At time scale 1, 60 calls cover 16 units.
        MoveAlongAngle(kFormWalkSpeed * timeScale, Angles().y);
        break;
    }
    const float dx = scriptPoint.x - Position().x, dy = scriptPoint.y - Position().y,
                dz = scriptPoint.z - Position().z;
    scriptLimit -= timeScale;
    // Measured after this call's movement, as a squared distance that includes height: a point 1
    // or more above or below the reached ground can end the walk only by the limit. Running out of
    // time also sets mScriptArrived, so the flag means the walk is over, not that the point was
    // reached. A limit of 120 at time scale 1 allows at most 120 calls.
    if (dx * dx + dy * dy + dz * dz < 1.0f || scriptLimit <= 0.0f) {
        mScriptArrived = 1;
        SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    }
}

// ---- 464: leap to the point

void pl0000::CheckLeap464()
{
    // The leap counts as over at the first ground contact, wherever that is; the distance to the
    // point is not tested.
    if (IsGrounded() == 0)
        return;
    mScriptArrived = 1;
    // A surface landing that starts its own action takes the place of action 16.
    if (CheckSurfaceLanding(0) == 0)
        SetPlayerAction(kModeNormal, 16, 0, 0);
}

void pl0000::Exec464()
{
    noDamageTimer = 2.0f;
    frame.moves.mGait = 2;
    frame.moves.mFlagAirborne = 1;
    mRequestVolume.hit = 0;
    const bool gun = IsGunKind(GetSlotWeaponKind(0));
    switch (step) {
    case 0: {
        mAttackTarget = nullptr;
        if (gun)
            PlayActionMotion(kGun, 0x33, kMotionNone, 0.0f, 0.0f, 0x20);
        else
            PlayActionMotion(kOwn, 0x008, 0, 0.0f, 0.0f, 0x20);
        PlaySe(0, kPlayerCues, 1, 0);
        SetTargetAngleToPos(scriptPoint);
        // Must be read after SetTargetAngleToPos, as it fixes the direction of the leap.
        const float yaw = targetAngle;
        actionWork.SetTimer(0, 0.22f);
        // The speed does not depend on the distance: 0.1 along the yaw and 0.22 upward. For a yaw
        // of 0 that is x 0, y 0.22, z 0.1.
        mVelocity = D3DXVECTOR4(0.1f * std::sin(yaw), 0.22f, 0.1f * std::cos(yaw), 1.0f);
        leapVelocity = mVelocity;
        mGravity = 0.01f;
        actionWork.SetTimer(1, 10.0f);
        step = 1;
        break;
    }
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        if (gun)
            PlayActionMotion(kGun, 0x34, kMotionNone, 12.0f, 0.0f, 0);
        else
            PlayActionMotion(kOwn, 0x006, kMotionNone, 12.0f, 0.0f, 0);
        step = 3;
        break;
    default:
        motion.Update();
        break;
    }
    // The sideways speed is put back to its takeoff value on every call, while y is left to the
    // fall. The turn below therefore changes only the facing, not the path.
    mVelocity.x = leapVelocity.x;
    mVelocity.z = leapVelocity.z;
    SetTargetAngleToPos(scriptPoint);
    TurnToTargetAngle(kTurnRate, kTurnStep);
}

// ---- 465: stand still

void pl0000::Exec465()
{
    noDamageTimer = 2.0f;
    // Nothing in this handler leaves the action, so the player stands until other code sets
    // another one.
    if (step == 0) {
        mAttackTarget = nullptr;
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 325: thrown onto the arena floor

void pl0000::Exec325()
{
    // The throw runs in order: placement and a wait (0, 1), the flight (2, 3), the impact (4, 5),
    // the damage (6, 7) and getting up (8, 9). The lines before the switch are repeated on every
    // call, so the busy and hit-skip words hold for the whole sequence.
    frame.moves.mFlagAttackMove = 1;
    GameFlags::SetBits(kFlagsApp, kScriptedBit);
    flags.fetch_and(~std::uint32_t(0x2));
    frame.mActionBusy = 1;
    mForcedAction = 1;
    mAreaForceOn = 0;
    HoldMarkers();
    noDamageTimer = mSpecialHurtTimer = 3.0f;
    frame.mSkipHitCheck = 1;
    switch (step) {
    case 0: {
        StowWeaponForPair();
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        // The old rotation is dropped before the fixed angles are set, and the inverse is rebuilt
        // at once so that it matches.
        SetRotationMatrix(identity);
        RebuildInverseRotation();
        // The parameter picks one of two start points at the same height, with a yaw of 60 degrees
        // when it is nonzero and 120 when it is zero.
        if (parameter != 0) {
            Position() = D3DXVECTOR4(36.0f, 447.0f, 20.16f, 1.0f);
            Angles() = D3DXVECTOR4(0.0f, 1.0471976f, 0.0f, Angles().w);
        } else {
            Position() = D3DXVECTOR4(36.0f, 447.0f, -21.5f, 1.0f);
            Angles() = D3DXVECTOR4(0.0f, 2.0943952f, 0.0f, Angles().w);
        }
        PlayPlMotion("pl0010_000", false, 0.0f, 0x20);
        actionWork.SetTimer(0, 15.0f);
        vibrationFrames = 0;
        step = 1;
        break;
    }
    case 1:
        motion.seq.SetFlagA(7);
        if (TimerOut(0))
            step = 2;
        break;
    case 2:
        PlayPlMotion("pl0010_437", false, 0.0f, 0x20);
        mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, -1.0f, 1.0f);
        actionWork.SetTimer(0, 10.0f);
        mLandFlag = 0;
        step = 3;
        break;
    case 3: {
        // mLandFlag makes the second flight motion start once: 0 while the first plays, 1 when it
        // has ended, 2 after the switch on the following call.
        if (mLandFlag == 1) {
            mLandFlag = 2;
            PlayPlMotion("pl0010_438", false, 0.0f, 0);
        }
        // With w at 0 the world matrix turns the velocity without adding its translation; with w
        // at 1 the player's own position would be added on every call.
        const D3DXVECTOR4 v(mLocalVelocity.x, mLocalVelocity.y, mLocalVelocity.z, 0.0f);
        D3DXVECTOR4 world;
        D3DXVec4Transform(&world, &v, &Root().world);
        Position().x += world.x * timeScale;
        Position().y += world.y * timeScale;
        Position().z += world.z * timeScale;
        if (motion.Update() != 0 && mLandFlag == 0)
            mLandFlag = 1;
        // The flight lasts as long as the timer, 10 frames, whether or not its motions have
        // finished.
        if (TimerOut(0))
            step = 4;
        break;
    }
    case 4:
        PlayPlMotion("pl0010_439", false, 0.0f, 0);
        // Counted per call at the bottom, starting in this same call, so the pad shakes for 15
        // calls.
        vibrationFrames = 15;
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        ApplyDamage(500, 0);
        PlayPlMotion("pl0010_435", false, 0.0f, 0);
        step = 7;
        break;
    case 7:
        if (motion.Update() != 0) {
            // The outcome waits for the motion's end: whoever survives the 500 damage gets up,
            // otherwise the game over starts.
            if (hp > 0)
                step = 8;
            else
                StartGameOver(0);
        }
        break;
    case 8:
        PlayPlMotion("pl0010_412", true, 3.0f, 0);
        step = 9;
        break;
    default:
        if (motion.Update() != 0) {
            ExitDamage();
            // Returns because ExitDamage has ended the sequence; the root motion below belongs to
            // the throw.
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (vibrationFrames >= 1) {
        --vibrationFrames;
        Vibrate(0.7f, 0.7f, 2);
    }
}

