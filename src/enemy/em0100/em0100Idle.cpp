// em0100's plain ground actions: the idle (0), the turn toward the player
// (2) and the roar (13).

#include "enemy/em0100.h"

#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"

#include <cmath>

namespace em0100Idle {

constexpr int kRoarEffect = 38, kRoarSecondEffect = 39;
constexpr float kRoarFade = 15.0f;
constexpr float kTwoOverPi = 0.6366198f;

} // namespace em0100Idle

namespace id = em0100Idle;

// The ground idle: 000 with its first sequence; parameter 1 resets the
// heads to their idles. The check starts what follows.
void em0100::ActIdle()
{
    if (step == 0) {
        PlayBody(0x000, 0, 20.0f);
        PartMotion(kPartEm0104, 0);
        if (parameter != 0)
            HeadMotions(0, 1, false);
        workTimer[0] = 0.0f;
        step = 1;
    }
    if (motion.Update() != 0)
        PlayBody(0x000, 0, 0.0f);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The turn: 024 (left or none) or 025 (right), its quarter turn scaled to
// the angle (timer 1 keeps the scale).
void em0100::ActTurn()
{
    if (step == 0) {
        targetAngle = Angles().y;
        if (gPlayer != nullptr)
            SetTargetAngleToPos(gPlayer->Position());
        const float d = WrapAngle(targetAngle - Angles().y);
        ComputeHardVariant();
        PlayBody(d <= 0.0f ? 0x024 : 0x025, VariantSeq(), 20.0f);
        workTimer[0] = std::fabs(d) * id::kTwoOverPi;
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, workTimer[0]);
    if (ended)
        StartAction(kActGroundIdle);
}

// The roar: 000 with its second sequence and effect 38 on the fade handle;
// on the first frame of seq flag 6 those fade over 15 frames and effect 39
// starts once.
void em0100::ActRoar()
{
    if (step == 0) {
        PlayBody(0x000, 1, 20.0f);
        PartMotion(kPartEm0104, 0);
        HeadMotions(0, 1, false);
        BodyEffect(&motionEffects.effectC, id::kRoarEffect, this, 255);
        workCounter[1] = 1;
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (SeqFlag(6) != 0 && workCounter[1] == 1) {
        workCounter[1] = 0;
        motionEffects.effectC.EndAll(id::kRoarFade, 0);
        BodyEffect(nullptr, id::kRoarSecondEffect, this, 255);
    }
    if (ended)
        StartAction(kActGroundIdle);
}
