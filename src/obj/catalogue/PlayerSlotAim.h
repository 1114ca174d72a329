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

    D3DXVECTOR4 targetPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 muzzleOffset{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 lookOffset{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t ready = 0;
    std::int32_t active = 0;
    std::int32_t hasTarget = 0;
    std::int32_t untracked = 0;
    std::int32_t gunKind = 0;
    std::int32_t aimBone = 0;
    std::int32_t muzzleBone = 0;
    cObj* target = nullptr;
    float fireTimer = 0.0f;
    float fireInterval = 0.0f;
    float soundTimer = 0.0f;
    std::int32_t soundCue = 0;
    std::int32_t recoilBone[3] = {};
    std::int32_t recoilStep = 0;
    float afterShotTimer = 0.0f;
    std::int32_t pendingShot = kShotNone;
    float targetHold = 0.0f;
    std::int32_t blastRequest = 0;
    // Shot level of a charge (0 plain, 1 or 2), and the shots queued since
    // the aim started.
    std::int32_t level = 0;
    std::int32_t shots = 0;
    cLookAtCtrl look;
};
