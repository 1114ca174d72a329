// em0100's far attacks (18, 19 and the repeated 1), the strikes near its
// two body points (6, 7), the short attack (10) and the strong attack
// (17) with its three falling strikes.

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "hit/cAtHit.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace em0100Strikes {

constexpr float kTurnRate = 0.04f, kTurnStep = 0.017453292f;
constexpr float kFarRepeatNearSq = 256.0f, kFarRepeatBearing = 0.5235988f;
constexpr int kFarRepeatRuns = 3;
constexpr float kStrikeFirst = 30.0f, kStrikeEvery = 60.0f;
constexpr int kStrikes = 3;
constexpr float kStrongCooldown = 3600.0f;

} // namespace em0100Strikes

namespace st = em0100Strikes;
namespace sh = em0100Shared;

// On seq flag 3 with a player: the lunge scale (timer 2) from the flat
// distance, 0 within 10 x scale, 2 from 40 x scale; the boss turns toward
// the player. A scale of 0 leaves the lunge as it is.
void em0100::UpdateLungeScale()
{
    if (gPlayer == nullptr || SeqFlag(3) == 0)
        return;
    const float s = Scale().z;
    if (s > 0.0f) {
        const D3DXMATRIX& inv = InverseRotationMatrix();
        const D3DXVECTOR4 a = sh::Through(gPlayer->centre, inv), b = sh::Through(Position(), inv);
        const float d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
        workTimer[1] = std::clamp((d - 10.0f * s) / (15.0f * s), 0.0f, 2.0f);
    }
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(st::kTurnRate, st::kTurnStep);
}

// The first far choice: the lunge 173.
void em0100::ActFarLunge()
{
    if (step == 0) {
        ComputeHardVariant();
        PlayBody(0x173, VariantSeq(), 20.0f);
        HeadMotions(hardVariant != 0 ? 155 : 153, hardVariant != 0 ? 156 : 154, true);
        EffectOnBodyAndHeads(nullptr, hardVariant != 0 ? 90 : 59);
        workTimer[1] = 1.0f;
        step = 1;
    }
    HoldArmour();
    const bool ended = motion.Update() != 0;
    UpdateLungeScale();
    motion.ApplyRootMotion(SeqFlag(14) != 0 ? workTimer[1] : 1.0f, 1.0f);
    if (ended)
        StartAction(kActGroundIdle);
}

// The second far choice: the lunge 191 into the sweep's end 181 -> 182.
void em0100::ActFarSweep()
{
    bool ended = false;
    switch (step) {
    case 0:
        ComputeHardVariant();
        PlayBody(0x191, VariantSeq(), 20.0f);
        HeadMotions(hardVariant != 0 ? 159 : 157, hardVariant != 0 ? 160 : 158, true);
        EffectOnBodyAndHeads(&motionEffects.effectC, hardVariant != 0 ? 91 : 68);
        workTimer[1] = 1.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        aimValue = 0.0f;
        PlaySweepEnd(0, eSweepEnd::kPlain);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlaySweepEnd(1, eSweepEnd::kPlain);
        step = 5;
        [[fallthrough]];
    default:
        HoldArmour();
        ended = motion.Update() != 0;
        break;
    }
    UpdateLungeScale();
    motion.ApplyRootMotion(SeqFlag(14) != 0 ? workTimer[1] : 1.0f, 1.0f);
    if (ended)
        StartAction(kActGroundIdle);
}

// The third far choice: 061 up to three runs, fewer once the player comes
// within 16 units or leaves the 30 degrees before the boss; then the idle
// with the heads reset.
void em0100::ActFarRepeat()
{
    const auto heads = [this] { HeadMotions(hardVariant != 0 ? 4 : 2, hardVariant != 0 ? 5 : 3, false); };
    if (step == 0) {
        ComputeHardVariant();
        PlayBody(0x061, VariantSeq(), 20.0f);
        PartMotion(kPartEm0104, 0);
        heads();
        BodyEffect(&motionEffects.effectC, 17, this, 0);
        BodyEffect(&motionEffects.effectC, hardVariant != 0 ? 84 : 17, Head(0), 2);
        BodyEffect(&motionEffects.effectC, hardVariant != 0 ? 84 : 17, Head(1), 3);
        if (parameter == 0)
            workCounter[0] = st::kFarRepeatRuns;
        workCounter[1] = 0;
        step = 1;
    }
    if (workCounter[1] != 0)
        heads();
    const bool ended = motion.Update() != 0;
    workCounter[1] = ended ? 1 : 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (gPlayer != nullptr && SeqFlag(3) != 0) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(st::kTurnRate, st::kTurnStep);
    }
    if (!ended)
        return;
    --workCounter[0];
    if (playerDistSq < st::kFarRepeatNearSq || std::fabs(PlayerBearing()) > st::kFarRepeatBearing)
        workCounter[0] = 0;
    StartAction(workCounter[0] <= 0 ? kActGroundIdle : kActFarRepeat, 1);
}

// The strikes near body point A (6, 04a) and B (7, 04b).
void em0100::ActBodyStrike()
{
    const bool a = action == kActBodyStrikeA;
    if (step == 0) {
        ComputeHardVariant();
        PlayBody(a ? 0x04a : 0x04b, VariantSeq(), 20.0f);
        BodyEffect(&motionEffects.effectA, a ? (hardVariant != 0 ? 80 : 5) : (hardVariant != 0 ? 81 : 7), this, 255);
        step = 1;
    }
    RunOneMotionAttack();
}

// The short attack 04d: the first cloth follows the bones meanwhile.
void em0100::ActShortAttack()
{
    clothReset = 1;
    if (step == 0) {
        PlayBody(0x04d, 0, 20.0f);
        step = 1;
    }
    RunOneMotionAttack();
}

// The strong attack: 190, then the idle 000 while three et0003 strikes
// fall at the player 30, 90 and 150 frames in; at 210 frames the boss
// disarms it (cooldown 3600). Once a body volume has hit, the body's
// sequence attacks stay off for the rest of the action.
void em0100::ActStrongAttack()
{
    switch (step) {
    case 0: {
        PlayBody(0x190, 0, 20.0f);
        BodyEffect(&motionEffects.effectA, 65, this, 0);
        if (cObj* e0101 = parts[kPartEm0101].Get(); e0101 != nullptr && !e0101->IsRetired()) {
            PartMotion(kPartEm0101, 2);
            BodyEffect(&motionEffects.effectA, 65, e0101, 1);
        }
        HeadMotions(69, 70, true);
        workCounter[1] = 0;
        step = 1;
        [[fallthrough]];
    }
    case 1:
        noStaggerA = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(0x000, 0, 20.0f);
        PartMotion(kPartEm0104, 0);
        HeadMotions(0, 1, false);
        workTimer[0] = st::kStrikeFirst;
        workCounter[0] = st::kStrikes;
        step = 3;
        [[fallthrough]];
    default:
        strikeCamera = 1;
        motion.Update();
        workTimer[0] -= timeScale;
        if (workTimer[0] <= 0.0f) {
            workTimer[0] = st::kStrikeEvery;
            if (workCounter[0] <= 0) {
                roomSignal = 1;
                strongArmed = 0;
                strongCooldown = st::kStrongCooldown;
                StartAction(kActGroundIdle);
            } else {
                DropShotAt(0);
                --workCounter[0];
            }
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (SeqFlag(30) != 0)
        SetPadVibration(0, 0.5f, 0.5f, 2, 0);
    if (SeqFlag(31) != 0)
        SetPadVibration(0, 1.0f, 1.0f, 2, 0);
    for (int i = 0; i < kAttackVolumes; ++i)
        if (windowAttack(i).hitCount.load(std::memory_order_relaxed) > 0)
            workCounter[1] = 1;
    if (workCounter[1] != 0)
        seqAttackBlock = 1;
}
