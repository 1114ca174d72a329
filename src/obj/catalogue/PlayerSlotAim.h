#pragma once
// The aim record of one weapon slot: the bone controller that turns the
// arm or leg toward the target, the fire and sound timers, the queued shot
// and blast, and the recoil step. The player holds two sets of four.

#include "obj/cLookAtCtrl.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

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
    cObj* mTarget = nullptr;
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
    cLookAtCtrl mLook;
};
