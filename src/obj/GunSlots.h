#pragma once
// The aim record of one weapon slot (the player holds two sets of four, the
// em1000 family four): the bone controller that turns the arm or leg
// toward the target, the fire and sound timers, the queued shot and blast,
// and the recoil step; and the one aim-and-fire step the doubles' guns
// take each frame.

#include "obj/cLookAtCtrl.h"
#include "obj/cObjRef.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

struct cSlotAim {
    // Queued shots: along the bone controller, toward the target, straight
    // out of the barrel.
    static constexpr int kShotNone = 0, kShotAlongAim = 1, kShotAtTarget = 2, kShotFromBarrel = 3;

    D3DXVECTOR4 mTargetPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 mMuzzleOffset{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 mLookOffset{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t mReady = 0;
    std::int32_t mActive = 0;
    std::int32_t mHasTarget = 0;
    std::int32_t mUntracked = 0;
    std::int32_t mGunKind = 0;
    std::int32_t mAimBone = 0;
    std::int32_t mMuzzleBone = 0;
    // The object aimed at; it clears itself when the object goes.
    cObjRef mTarget;
    float mFireTimer = 0.0f;
    float mFireInterval = 0.0f;
    float mSoundTimer = 0.0f;
    std::int32_t mSoundCue = 0;
    std::int32_t mRecoilBone[3] = {};
    std::int32_t mRecoilStep = 0;
    float mAfterShotTimer = 0.0f;
    std::int32_t mPendingShot = kShotNone;
    float mTargetHold = 0.0f;
    std::int32_t mBlastRequest = 0;
    // Shot level of a charge (0 plain, 1 or 2), and the shots queued since
    // the aim started.
    std::int32_t level = 0;
    std::int32_t shots = 0;
    // The doubles' slots: a shot goes straight out (the target dropped at
    // the next step), and the aim's own timer.
    std::int32_t fireStraight = 0;
    float aimTimer = 0.0f;
    cLookAtCtrl mLook;
};

namespace GunSlots {

// How a step fires: 0 and 4 on the slot's timer (4 without turning the
// limb), 1 and 3 at once but only the given slot (3 at an explicit point,
// never the slot's own target), 2 never.
enum eMode : int { kOnTimer = 0, kGivenSlot = 1, kHold = 2, kAtPoint = 3, kTimerNoTurn = 4 };

// One slot's step (enabled and active, else nothing): the aim timer and
// fire timer fall by scale x rate; a retired target object is dropped, and
// mUntracked drops the target before the limb turns; the limb turns toward
// the slot's target point (tracked unless mode 3), else toward `point`,
// tracked in mode 3 only with `trackPointAtPoint` (the player's limbs relax
// there, the doubles' follow the point); fireStraight drops the target
// after that turn. A due shot is queued (mPendingShot: from the barrel with
// mUntracked, fireStraight or mode 4, at the target for mode 3, along the
// aim otherwise) with the timer reloaded from the interval. The shot kind
// queued, or kShotNone.
int Step(cSlotAim& slot, int mode, bool givenSlot, float scale, float rate, const D3DXVECTOR4& point,
         bool trackPointAtPoint);

} // namespace GunSlots
