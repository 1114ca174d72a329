// em0100's attacks that its heads carry out while the body aims them: the
// alternating head shots (3), one head's side strike (4, 5), the mid-range
// attack of both heads (8), one head's attack at random (9) and the long
// and close sweeps (11, 12).

#include "enemy/em0100.h"

#include "hw/math/cRandom.h"
#include "model/cMotion.h"

namespace em0100HeadAttacks {

constexpr em0100::cAimSetting kShotAim{0.5235988f, 1.9098593f, true};
constexpr em0100::cAimSetting kMidAim{0.87266463f, 1.1459156f, false};
constexpr em0100::cAimSetting kSweepAim{0.7853982f, 1.2732396f, false};
constexpr int kShots = 2;

} // namespace em0100HeadAttacks

namespace ha = em0100HeadAttacks;

// The shots: 150 aims, then head A (steps 2-3) and head B (4-5) take turns
// for two shots (a broken head's turns go to the other), then 153.
void em0100::ActHeadShots()
{
    const bool aBroken = LiveHead(0) == nullptr, bBroken = LiveHead(1) == nullptr;
    const auto shoot = [this](int which) {
        PlayBody(0x152, 0, 5.0f);
        AddAimLayers(0x156, 0x15a);
        ApplyAimWeights();
        HeadMotion(which, 9, false);
        HeadMotion(1 - which, 8, true);
        workCounter[1] = 0;
        FireHeadShot(which);
    };
    switch (step) {
    case 0:
        ComputeHardVariant();
        PlayBody(0x150, VariantSeq(), 20.0f);
        AddAimLayers(0x154, 0x158);
        aimValue = 0.0f;
        for (int which = 0; which < 2; ++which) {
            HeadMotion(which, hardVariant != 0 ? 7 : 6, true);
            HeadFadeEffect(which, hardVariant != 0 ? 85 : 9);
        }
        workTimer[0] = 0.0f;
        workCounter[0] = ha::kShots;
        workCounter[1] = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        HoldArmour();
        AimAtPlayer(ha::kShotAim);
        if (motion.Update() != 0) {
            if (gRandom.RangeInt(0, 100) < 50)
                step = bBroken ? 2 : 4;
            else
                step = aBroken ? 4 : 2;
        }
        break;
    case 2:
    case 4:
        shoot(step == 2 ? 0 : 1);
        ++step;
        [[fallthrough]];
    case 3:
    case 5: {
        AimAtPlayer(ha::kShotAim);
        ApplyAimWeights();
        HoldArmour();
        const bool ended = motion.Update() != 0;
        if (ended || SeqFlag(2) != 0) {
            --workCounter[0];
            if (workCounter[0] < 1)
                step = 6;
            else if (step == 3)
                step = bBroken ? 2 : 4;
            else
                step = aBroken ? 4 : 2;
        }
        break;
    }
    case 6:
        PlayBody(0x153, 0, 20.0f);
        AddAimLayers(0x157, 0x15b);
        ApplyAimWeights();
        HeadMotions(10, 10, false);
        step = 7;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            motion.ApplyRootMotion(1.0f, 1.0f);
            StartAction(kActGroundIdle);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// A side strike of head A (4, 049) or head B (5, 04f): the head strikes
// whenever its link is set; effect 0 on the kill handle with the head as
// parent.
void em0100::ActSideStrike()
{
    const int which = action == kActSideStrikeA ? 0 : 1;
    if (step == 0) {
        PlayBody(which == 0 ? 0x049 : 0x04f, 0, 20.0f);
        HeadMotion(which, 18, false);
        BodyEffect(&motionEffects.effectA, 0, Head(which), 255);
        aimValue = 0.0f;
        step = 1;
    }
    RunOneMotionAttack();
}

// The mid-range attack: 04c aims on seq flag 3 while both heads strike.
// The aim starts at 0 (timer 1 may hold the turn's rotation scale, which is
// no angle).
void em0100::ActMidAttack()
{
    if (step == 0) {
        ComputeHardVariant();
        PlayBody(0x04c, VariantSeq(), 20.0f, cMotion::kPlayLayerRoots);
        AddAimLayers(0x05b, 0x05c);
        aimValue = 0.0f;
        workTimer[0] = 0.0f;
        HeadMotions(hardVariant != 0 ? 24 : 22, hardVariant != 0 ? 25 : 23, false);
        for (int which = 0; which < 2; ++which)
            BodyEffect(&motionEffects.effectA, hardVariant != 0 ? 82 : 24, Head(which), 255);
        step = 1;
    }
    if (SeqFlag(3) != 0)
        AimAtPlayer(ha::kMidAim);
    RunOneMotionAttack();
}

// One head's attack at random (050): head B's 33 or head A's 32 with its
// sequence, the other head's 34/35 without; the body aims every frame.
void em0100::ActHeadAttack()
{
    if (step == 0) {
        PlayBody(0x050, 0, 20.0f);
        AddAimLayers(0x051, 0x052);
        workTimer[0] = 0.0f;
        aimValue = 0.0f;
        if (gRandom.RangeInt(0, 100) < 50)
            HeadMotions(34, 33, false);
        else
            HeadMotions(32, 35, false);
        step = 1;
    }
    AimAtPlayer(ha::kMidAim);
    RunOneMotionAttack();
}

void em0100::PlaySweepEnd(int part, eSweepEnd form)
{
    PlayBody(part == 0 ? 0x181 : 0x182, 0, 0.0f, part == 0 ? cMotion::kPlayKeepEffectC : 0u);
    if (form == eSweepEnd::kAimed) {
        AddAimLayers(part == 0 ? 0x187 : 0x188, part == 0 ? 0x184 : 0x185);
        ApplyAimWeights();
    }
    if (form == eSweepEnd::kClose)
        HeadMotions(part == 0 ? 116 : 117, part == 0 ? 119 : 120, true);
    else
        HeadMotions(part == 0 ? 109 : 110, part == 0 ? 113 : 114, true);
    PartMotion(kPartEm0104, part == 0 ? 19 : 20);
    if (part != 0)
        EffectOnBodyAndHeads(nullptr, 27);
}

// The sweeps 180 -> 181 -> 182: the long one (11) aims during 180 and
// keeps that aim; the close one (12) has no layers. The aim value goes to
// the heads and em0104 every frame.
void em0100::ActSweep()
{
    const bool aims = action == kActLongSweep;
    bool ended = false;
    switch (step) {
    case 0:
        if (aims) {
            ComputeHardVariant();
            PlayBody(0x180, VariantSeq(), 20.0f);
            AddAimLayers(0x186, 0x183);
            HeadMotions(hardVariant != 0 ? 108 : 107, hardVariant != 0 ? 112 : 111, true);
            EffectOnBodyAndHeads(&motionEffects.effectC, hardVariant != 0 ? 92 : 26);
        } else {
            PlayBody(0x180, 0, 20.0f);
            HeadMotions(115, 118, true);
            EffectOnBodyAndHeads(&motionEffects.effectC, 26);
        }
        PartMotion(kPartEm0104, 17);
        aimValue = 0.0f;
        workTimer[0] = 0.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        ApplyAimWeights();
        HoldArmour();
        ended = motion.Update() != 0;
        if (aims && !ended && SeqFlag(3) != 0)
            AimAtPlayer(ha::kSweepAim);
        if (ended)
            step = 2;
        break;
    case 2:
        PlaySweepEnd(0, aims ? eSweepEnd::kAimed : eSweepEnd::kClose);
        step = 3;
        [[fallthrough]];
    case 3:
        HoldArmour();
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlaySweepEnd(1, aims ? eSweepEnd::kAimed : eSweepEnd::kClose);
        step = 5;
        [[fallthrough]];
    default:
        HoldArmour();
        ended = motion.Update() != 0;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ShareAimValue();
    if (ended && step >= 5)
        StartAction(kActGroundIdle);
}
