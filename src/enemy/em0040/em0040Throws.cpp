// The em0040's ranged attacks: the throw of weapon A (18), the chained
// throw of weapon B with the flight after it (19), the ring of eight shots
// (20), with the stun check of their rows, and the lying on the ground
// (26) that always ends in the get-up (27). A weapon gone at any check
// counts as back.

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Names.h"
#include "enemy/em0040/em0040Shared.h"

#include "esp/EspCallEffect.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "weapon/wp0126.h"

#include <cmath>

namespace sh = em0040Shared;

namespace {

constexpr float kThrowTurn = 0.2f, kThrowTurnStep = 1.5707964f;
constexpr float kThrowSpeed = 0.5f;
constexpr int kThrowGlowA = 22, kThrowGlowAEm0042 = 52, kThrowGlowB = 23;
constexpr int kThrowCueA = 59, kThrowCueB = 67;
constexpr int kChainWeapons = 27;
constexpr float kStuckWait = 30.0f, kPullFrames = 90.0f, kPullReachSq = 4.0f;
constexpr int kPullBone = 16, kTakeBackBone = 14;
constexpr float kHookedWaitA = 15.0f, kHookedWaitB = 10.0f, kFlightFrames = 60.0f;
constexpr float kFlightShare = 0.15f, kFlightTurn = 0.3f, kFlightTurnStep = 0.523599f;
constexpr float kFlightBack = 2.0f;

constexpr float kRingTurn = 0.2f, kRingTurnStep = 1.5707964f;
constexpr int kRingWeapons = 29, kRingGlow = 10, kRingGlowEm0042 = 61;
constexpr float kDownFrames = 30.0f, kLongDownFrames = 300.0f;

} // namespace

void em0040::CheckStunned()
{
    if (stunTimer > 0.0f)
        SetAction(kModeNormal, kActStunned, 0, 0);
}

// Action 20: the ring fires once, at the first frame of flag 6; the
// shots' start while flag 17 holds keeps the deflection off.
void em0040::ActShotRing()
{
    attackFlag = 1;
    attackRunning = 1;
    if (step == 0) {
        PlayMotion(0x320, 20.0f, 0, true);
        for (cObjRef* slot : {&weaponA, &weaponB})
            if (wp0126* w = AsWp0126(LiveObject(*slot)))
                w->PlayMotion(kRingWeapons);
        const int glow = objId == kEm0042 ? kRingGlowEm0042 : kRingGlow;
        const auto call = [&](cObj* parent, int sub) {
            EspManager::CallEffect(&motionEffects.effectB, kOwner, glow, &timeScaleHandle, parent, nullptr, nullptr,
                                   static_cast<int>(0x80000000u), nullptr, 0, EspManager::kAnyVariant, 0, nullptr,
                                   sub, 1.0f);
        };
        call(this, 0);
        if (cObj* a = LiveObject(weaponA))
            call(a, 1);
        if (cObj* b = LiveObject(weaponB))
            call(b, 2);
        step = 1;
        workCount = 1;
    }
    strikeFlag = 1;
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    if (motion.seq.TestFlagA(3) != 0)
        TurnToPlayer(kRingTurn, kRingTurnStep);
    if (motion.seq.TestFlagA(6) != 0 && workCount != 0) {
        workCount = 0;
        SpawnShotRing();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(17) != 0)
        recentHitTime = 2.0f;
}

void em0040::CheckDown()
{
    CheckWallSurface(1);
}

// Action 26: lies 30 frames (300 with a parameter), then gets up.
void em0040::ActDown()
{
    flags.fetch_and(~kFlagBodyPush);
    downFlag = 1;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(poseFlag != 0 ? 0x213 : 0x216, 3.0f);
        PlayWeapons(0);
        workTimer = parameter != 0 ? kLongDownFrames : kDownFrames;
        step = 1;
    }
    motion.Update();
    workTimer -= timeScale;
    if (workTimer <= 0.0f)
        SetAction(kModeNormal, kActGetUp, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 18 and 19, the throws

void em0040::OfferWeaponPrompt()
{
    OfferLinkedStrikePrompt(this, LiveObject(weaponA));
}

void em0040::MotionCue(int cue)
{
    motion.sounds.Add(PlaySe(cue, static_cast<int>(kOwner), 1, 0), 0.0f);
}

int em0040::WeaponChecksA()
{
    wp0126* w = AsWp0126(LiveObject(weaponA));
    if (w == nullptr || w->weaponOut == 0) {
        step = 4;
    } else if (weaponHooked(*w)) {
        step = 10;
    } else if (w->weaponStuck != 0) {
        step = 6;
    } else {
        keepFlying(*w);
        OfferWeaponPrompt();
        return 0;
    }
    return 1;
}

int em0040::WeaponChecksB()
{
    wp0126* w = AsWp0126(LiveObject(weaponB));
    if (w == nullptr || w->weaponOut == 0) {
        step = 4;
    } else if (weaponHooked(*w)) {
        step = 6;
    } else if (w->weaponStuck != 0) {
        step = 4;
    } else {
        keepFlying(*w);
        return 0;
    }
    return 1;
}

// Steps 1 and 3 of 18 and 19: the wind-up, whose flag 6 throws the weapon
// once, and the flight after the release.
void em0040::ThrowWindUp(bool second)
{
    strikeFlag = 1;
    if (motion.Update() != 0) {
        step = 2;
        return;
    }
    if (motion.seq.TestFlagA(6) != 0 && workCount == 0)
        if (wp0126* w = AsWp0126(LiveObject(second ? weaponB : weaponA))) {
            const D3DXVECTOR4 velocity = sh::Through(D3DXVECTOR4(0.0f, 0.0f, kThrowSpeed, 0.0f), Root().world);
            if (second)
                LaunchChain(*w, velocity);
            else
                Launch(*w, velocity);
            MotionCue(second ? kThrowCueB : kThrowCueA);
            workCount = 1;
        }
    if (workCount != 0 && (second ? WeaponChecksB() : WeaponChecksA()) != 0)
        return;
    TurnToPlayer(kThrowTurn, kThrowTurnStep);
}

void em0040::ThrowFlight(bool second)
{
    strikeFlag = 1;
    if (wp0126* w = AsWp0126(LiveObject(second ? weaponB : weaponA)))
        keepFlying(*w);
    motion.Update();
    if (second)
        WeaponChecksB();
    else
        WeaponChecksA();
}

// Action 18: weapon A thrown at the first frame of flag 6; back (4), stuck
// (6-9: a wait, then the pull to it for at most 90 frames) or hooked on
// the player (10-13: a wait, then the haul until it is home).
void em0040::ActThrowWeaponA()
{
    attackFlag = 1;
    attackRunning = 1;
    switch (step) {
    case 0:
        PlayMotion(0x310, 20.0f, 0, true);
        GlowEffect(&motionEffects.effectB, objId == kEm0042 ? kThrowGlowAEm0042 : kThrowGlowA);
        step = 1;
        workCount = 0;
        [[fallthrough]];
    case 1:
        ThrowWindUp(false);
        break;
    case 2:
        PlayMotion(0x311, 3.0f, cMotion::kPlayKeepSounds);
        step = 3;
        break;
    case 3:
        ThrowFlight(false);
        break;
    case 4:
        PlayMotion(0x312, 3.0f, 0, true);
        if (wp0126* w = AsWp0126(LiveObject(weaponA)))
            w->PlayMotion(0);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    case 6:
        PlayMotion(0x311, 3.0f);
        workTimer = kStuckWait;
        step = 7;
        break;
    case 7:
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            step = 8;
        break;
    case 8:
        PlayMotion(0x314, 10.0f);
        workTimer = kPullFrames;
        step = 9;
        break;
    case 9:
        PullToWeaponA();
        break;
    case 10:
        PlayMotion(0x311, 3.0f);
        workTimer = kHookedWaitA;
        step = 11;
        break;
    case 11:
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            step = 12;
        break;
    case 12:
        PlayMotion(0x313, 3.0f, 0, true);
        step = 13;
        break;
    default: {
        motion.Update();
        const wp0126* w = AsWp0126(LiveObject(weaponA));
        if (w == nullptr || w->weaponOut == 0)
            SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(17) != 0)
        recentHitTime = 2.0f;
}

// Step 9 of 18: one unit a frame toward the stuck weapon; within 2 units of
// bone 16, or after 90 frames on the world's time scale, the weapon is
// taken back onto bone 14 from wherever it is.
void em0040::PullToWeaponA()
{
    motion.Update();
    wp0126* w = AsWp0126(LiveObject(weaponA));
    if (w == nullptr) {
        step = 4;
        return;
    }
    workTimer -= timeScale;
    const D3DXVECTOR4 hand = sh::BonePoint(*this, kPullBone);
    const D3DXVECTOR4& at = w->Position();
    const D3DXVECTOR3 d(at.x - hand.x, at.y - hand.y, at.z - hand.z);
    const float lengthSq = d.x * d.x + d.y * d.y + d.z * d.z;
    if (lengthSq < kPullReachSq || workTimer <= 0.0f) {
        w->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        w->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        w->SetRotationMatrix(identity);
        w->RebuildInverseRotation();
        w->AttachToBone(this, kTakeBackBone);
        step = 4;
        return;
    }
    const float length = std::sqrt(lengthSq);
    D3DXVECTOR4& p = Position();
    p.x += d.x / length * timeScale;
    p.y += d.y / length * timeScale;
    p.z += d.z / length * timeScale;
}

// Action 19: weapon B thrown on its chain; back or stuck (4), or hooked on
// the player (6-9: a wait, then the flight to two units before the player
// for at most 60 frames, ended by a choice of Think, the idle or the fall).
void em0040::ActThrowWeaponB()
{
    attackFlag = 1;
    attackRunning = 1;
    switch (step) {
    case 0:
        PlayMotion(0x315, 20.0f, 0, true);
        if (wp0126* w = AsWp0126(LiveObject(weaponB)))
            w->PlayMotion(kChainWeapons);
        GlowEffect(&motionEffects.effectB, kThrowGlowB);
        step = 1;
        workCount = 0;
        [[fallthrough]];
    case 1:
        ThrowWindUp(true);
        break;
    case 2:
        PlayMotion(0x316, 3.0f, cMotion::kPlayKeepSounds);
        step = 3;
        break;
    case 3:
        ThrowFlight(true);
        break;
    case 4:
        PlayMotion(0x317, 3.0f, 0, true);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    case 6:
        PlayMotion(0x316, 6.0f);
        workTimer = kHookedWaitB;
        step = 7;
        break;
    case 7:
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            step = 8;
        else
            TurnToPlayer(kThrowTurn, kThrowTurnStep);
        break;
    case 8:
        PlayMotion(0x318, 10.0f);
        workTimer = kFlightFrames;
        step = 9;
        break;
    default:
        if (FlyAfterWeaponB() != 0)
            return;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(17) != 0)
        recentHitTime = 2.0f;
}

// Step 9 of 19. 1 when Think started an action on the arrival (the frame
// ends there).
int em0040::FlyAfterWeaponB()
{
    const auto land = [this]() { SetAction(kModeNormal, groundFlag != 0 ? kActIdle : kActFall, 0, 0); };
    if (gPlayer != nullptr) {
        cGameObj& player = *gPlayer;
        D3DXVECTOR4 t = player.GetBone(0) != nullptr && GetBone(0) != nullptr
                            ? sh::PointOf(player.Root().world, 0.0f, 1.0f, 0.0f)
                            : player.Position();
        SetTargetAngleToPos(t);
        const D3DXVECTOR4 back = sh::Through(
            D3DXVECTOR4(-kFlightBack * std::sin(targetAngle), 0.0f, -kFlightBack * std::cos(targetAngle), 0.0f),
            RotationMatrix());
        t.x += back.x;
        t.y += back.y;
        t.z += back.z;
        const D3DXVECTOR4 from = sh::BonePoint(*this, 0);
        const D3DXVECTOR3 d(t.x - from.x, t.y - from.y, t.z - from.z);
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1.0f) {
            if (Think(0) != 0)
                return 1;
            land();
            return 0;
        }
        gravityOn = 0;
        D3DXVECTOR4& p = Position();
        p.x += d.x * kFlightShare * timeScale;
        p.y += d.y * kFlightShare * timeScale;
        p.z += d.z * kFlightShare * timeScale;
        SetTargetAngleToPos(t);
        TurnToTargetAngle(kFlightTurn, kFlightTurnStep);
    }
    motion.Update();
    workTimer -= timeScale;
    if (workTimer <= 0.0f)
        land();
    return 0;
}

