// The em0040's moves out of sight: the reappearance (0), the vanish (1),
// the hidden travel to a warp point (2, also the spawn entry) and the
// ambush strike (17), which sinks out of sight and rises under the player.
// While hidden the actions clear each frame what the frame reset restores:
// active, pushable, ground test, targetable, gravity, and hits are ignored.

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "weapon/cHeldWeapon.h"

namespace sh = em0040Shared;

namespace {

constexpr int kVanishEffect = 3, kTravelEffect = 4;
constexpr int kAnySub = 255;
constexpr int kNoKey = static_cast<int>(0x80000000u);
// Within 0.3 units of the warp point, 8 % of the way each frame.
constexpr float kArrivedSq = 0.09f, kTravelShare = 0.08f;
constexpr float kTravelWait = 30.0f;
// Beyond 10 units from the player an arrival picks a nearer point.
constexpr float kFarFromPlayerSq = 100.0f;
constexpr float kTravelTurn = 0.05f, kTravelTurnStep = 1.5707964f;
constexpr float kUpTurnRate = 0.1f, kUpTurnLimit = 0.5235988f;
constexpr float kAmbushDepth = 10.0f, kAmbushHidden = 30.0f, kAmbushHitTime = 60.0f;
constexpr int kAmbushSinkWeapons = 23, kAmbushRiseWeapons = 24;

// The ambush's body effects: sinking (309) and rising (30a), normal and
// hard sequence, by variant column.
constexpr int kSinkEffect[2][4] = {{20, 40, 59, 69}, {99, 106, 113, 120}};
constexpr int kRiseEffect[2][4] = {{21, 41, 60, 70}, {100, 107, 114, 121}};

D3DXVECTOR4 UpOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._21, m._22, m._23, 0.0f);
}

} // namespace

// Trails of the bone-7 piece start afresh (no streak across a jump).
void em0040::RestartPieceTrail()
{
    cHeldWeapon::SetMoving(LiveObject(pieces[2]), 1);
}

void em0040::HideForFrame()
{
    Deactivate();
    flags.fetch_and(~kFlagTargetable);
    noDamageTimer = 2.0f;
}

void em0040::TurnUpTowardTarget()
{
    if ((spawnWordB & 0x80000000u) != 0)
        return;
    D3DXVECTOR4 up;
    if (returningHome != 0)
        up = UpOf(setWords.homeMatrix);
    else if (gPlayer != nullptr)
        up = UpOf(gPlayer->RotationMatrix());
    else
        return;
    TurnBaseAbout(D3DXVECTOR3(up.x, up.y, up.z), kUpTurnRate, kUpTurnLimit);
}

// Action 0: the reappearance (031), then the idle, or the stun when one
// is running.
void em0040::ActReappear()
{
    fullSpeed = 1;
    if (step == 0) {
        PlayMotion(0x031, 0.0f, 0, true, 0);
        EspManager::CallEffectOnHandleSub(&motionEffects.effectB, kOwner, kVanishEffect, kAnySub, &timeScaleHandle,
                                          this, kNoKey, nullptr, 0);
        step = 1;
    }
    if (motion.Update() != 0) {
        if (stunTimer > 0.0f) {
            SetAction(kModeNormal, kActStunned, 0, 0);
            return;
        }
        SetAction(kModeNormal, kActIdle, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    RestartPieceTrail();
    if (motion.seq.TestFlagA(7) != 0) {
        Deactivate();
        flags.fetch_and(~kFlagBodyPush);
    }
    if (motion.seq.TestFlagA(8) != 0)
        noDamageTimer = 2.0f;
}

// Action 1: the vanish (030), then the hidden travel to a point by the
// player, or the silent removal once dismissed from the battle.
void em0040::ActVanish()
{
    gravityOn = 0;
    fullSpeed = 1;
    if (step == 0) {
        PlayMotion(0x030, 20.0f, 0, true, 0);
        EspManager::CallEffectOnHandleSub(&motionEffects.effectB, kOwner, kVanishEffect, kAnySub, &timeScaleHandle,
                                          this, kNoKey, nullptr, 0);
        step = 1;
    }
    if (motion.Update() != 0) {
        if (stayInBattle != 0) {
            PickWarpPoint(&warpPos, 0);
            SetAction(kModeNormal, kActWarpTravel, 2, 1);
        } else {
            SetAction(kModeNormal, kActVanishDeath, 0, 0);
        }
    }
    RestartPieceTrail();
    if (motion.seq.TestFlagA(7) != 0)
        Deactivate();
    if (motion.seq.TestFlagA(8) != 0)
        noDamageTimer = 2.0f;
    if (motion.seq.TestFlagA(9) != 0)
        flags.fetch_and(~kFlagTargetable);
}

// The travel's arrival rules, the first that matches (0 the spawn wander,
// 1 near the player, 2 near itself, 3 straight back).
void em0040::ArriveAtWarpPoint()
{
    const auto travelOn = [this](int aroundHome, int mode) {
        PickWarpPoint(&warpPos, aroundHome);
        SetAction(kModeNormal, kActWarpTravel, 2, mode);
    };
    if (parameter == 3 || returningHome != 0) {
        SetAction(kModeNormal, kActReappear, 0, 0);
    } else if (IsPlayerOutOfArea() != 0) {
        returningHome = 1;
        travelOn(0, 1);
    } else if (parameter == 0) {
        travelOn(1, 2);
    } else if (parameter == 2) {
        SetAction(kModeNormal, kActReappear, 0, 0);
    } else if (playerDistSq > kFarFromPlayerSq) {
        travelOn(0, 1);
    } else if (groundFlag != 0) {
        SetAction(kModeNormal, kActReappear, 0, 0);
    } else {
        const D3DXVECTOR4& p = Position();
        const D3DXVECTOR4 u = UpOf(RotationMatrix());
        const D3DXVECTOR4 above(p.x + u.x, p.y + u.y, p.z + u.z, 1.0f);
        const D3DXVECTOR4 below(p.x - u.x, p.y - u.y, p.z - u.z, 1.0f);
        if (ColQueryThreadTestSegment(above, below, 0, 0, nullptr) != 0)
            SetAction(kModeNormal, kActReappear, 0, 0);
        else
            travelOn(0, 1);
    }
}

// Action 2: hidden, it glides to warpPos; step 0 (the spawn entry) sinks
// one unit and waits 30 frames at the point, step 2 (after a vanish or a
// new pick) travels on at once.
void em0040::ActWarpTravel()
{
    fullSpeed = 1;
    switch (step) {
    case 0: {
        PlayMotion(0x032, 0.0f);
        warpPos = Position();
        const D3DXVECTOR4 down = sh::Through(D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f), RotationMatrix());
        D3DXVECTOR4& p = Position();
        p.x += down.x;
        p.y += down.y;
        p.z += down.z;
        if (cGameObj* piece = LiveObject(pieces[2]))
            EspManager::CallEffectOnHandle(&motionEffects.effectB, kOwner, kTravelEffect, &timeScaleHandle, piece,
                                           kNoKey, nullptr, 0);
        CopyGround(gPlayer);
        step = 1;
        workTimer = kTravelWait;
        motion.Update();
        break;
    }
    case 1:
        motion.Update();
        break;
    case 2:
        PlayMotion(0x032, 0.0f);
        if (cGameObj* piece = LiveObject(pieces[2]))
            EspManager::CallEffectOnHandle(&motionEffects.effectB, kOwner, kTravelEffect, &timeScaleHandle, piece,
                                           kNoKey, nullptr, 0);
        CopyGround(gPlayer);
        step = 3;
        workTimer = 0.0f;
        [[fallthrough]];
    default:
        motion.Update();
        TurnToPlayer(kTravelTurn, kTravelTurnStep);
        break;
    }
    flags.fetch_and(~(kFlagBackground | kFlagBodyPush));
    gravityOn = 0;
    bodySweep().RestartSweep();
    RestartPieceTrail();
    HideForFrame();
    D3DXVECTOR4& p = Position();
    const D3DXVECTOR4 d(warpPos.x - p.x, warpPos.y - p.y, warpPos.z - p.z, 0.0f);
    if (d.x * d.x + d.y * d.y + d.z * d.z < kArrivedSq) {
        // A frozen player ends the wait at once.
        if (const cPlayerView* player = MainPlayerView(); player != nullptr && player->IsFrozen() != 0)
            workTimer = 0.0f;
        workTimer -= timeScale;
        if (workTimer <= 0.0f) {
            ArriveAtWarpPoint();
            return;
        }
    }
    p.x += d.x * kTravelShare;
    p.y += d.y * kTravelShare;
    p.z += d.z * kTravelShare;
    if (parameter != 3)
        TurnUpTowardTarget();
}

// Action 17: it sinks (309), moves hidden under the player (onto the
// ground within ten units below, else where it sank), waits 30 frames and
// rises with the strike (30a), then falls (7). Step 4 is the ambush
// placement's entry.
void em0040::ActAmbushStrike()
{
    attackFlag = 1;
    attackRunning = 1;
    const auto bodyEffect = [this](const int (&effects)[2][4]) {
        // On the kept handle: only a motion with flag 0x20 ends it.
        EspManager::CallEffectOnHandleSub(&motionEffects.effectA, kOwner,
                                          effects[hardVariant != 0 ? 1 : 0][VariantColumn()], 0, &timeScaleHandle,
                                          this, kNoKey, nullptr, 0);
    };
    switch (step) {
    case 0:
        HardRule();
        PlayMotion(0x309, 20.0f, 0, true, hardVariant != 0 ? 1 : 0);
        PlayWeapons(kAmbushSinkWeapons);
        bodyEffect(kSinkEffect);
        recentHitTime = kAmbushHitTime;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            step = 2;
            return;
        }
        break;
    case 2:
        PlayMotion(0x30a, 0.0f);
        motion.Update();
        if (gPlayer != nullptr) {
            const D3DXVECTOR4& at = gPlayer->Position();
            D3DXVECTOR4 hit;
            if (ColQueryThreadSegmentPos(&hit, D3DXVECTOR4(at.x, at.y + 1.0f, at.z, 1.0f),
                                         D3DXVECTOR4(at.x, at.y - kAmbushDepth, at.z, 1.0f), 0, 0, nullptr) != 0) {
                Position() = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
                bodySweep().RestartSweep();
            }
        }
        workTimer = kAmbushHidden;
        step = 3;
        [[fallthrough]];
    case 3:
        HideForFrame();
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workTimer -= timeScale;
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        gravityOn = 0;
        if (workTimer <= 0.0f)
            step = 4;
        break;
    case 4:
        // The hard word as step 0 left it (0 for the placement's entry).
        PlayMotion(0x30a, 3.0f, 0, true, hardVariant != 0 ? 1 : 0);
        PlayWeapons(kAmbushRiseWeapons);
        bodyEffect(kRiseEffect);
        recentHitTime = kAmbushHitTime;
        step = 5;
        break;
    default:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kActFall, 0, 0);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(14) != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        gravityOn = 0;
    }
    if (motion.seq.TestFlagA(8) != 0)
        noDamageTimer = 2.0f;
    if (motion.seq.TestFlagA(9) != 0)
        flags.fetch_and(~kFlagTargetable);
    if (motion.seq.TestFlagA(0) != 0)
        flags.fetch_and(~kFlagBodyPush);
    if (motion.seq.TestFlagA(1) != 0)
        flags.fetch_and(~kFlagBackground);
}
