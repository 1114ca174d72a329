// The em0040's ranged attack built so far, the ring of eight shots (20),
// with the stun check of its row, and the lying on the ground (26) that
// always ends in the get-up (27).

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "esp/EspCallEffect.h"
#include "weapon/wp0126.h"

namespace {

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
