// The em0050's special attacks: the pull (14, em0051), the turning slash
// (15), the charge (16) with its crash into a wall, the jump strike (22),
// the beam (24), the shot (25), the spin (26) and the power-up (28).

#include "enemy/em0050.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

constexpr int kShotType = 33;
constexpr int kShotBone = 6;

} // namespace

void em0050::AimAtPlayer(float rate, float maxStep)
{
    // workTimer is the steering time left, set by the action at its step 0. With 15 and a
    // timeScale of 1 the em0050 turns for 15 calls and then holds its heading, which gives the
    // player a moment to step aside. An action that uses this cannot keep anything else in
    // workTimer.
    if (workTimer > 0.0f) {
        workTimer -= timeScale;
        TurnToPlayer(rate, maxStep);
    }
}

// em0050::FireShot: one et0002 from bone 6 toward 1.5 above the player,
// turned at most 60 degrees from the facing.
void em0050::FireShot()
{
    // Both are checked before Create, so no shot object is made that could not be started.
    const cModelNode* bone = GetBone(kShotBone);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return;
    const D3DXVECTOR4 aim = OwnPoint(gPlayer->Root().world, 0.0f, 1.5f, 0.0f);
    const D3DXVECTOR4 start(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const float yaw = Angles().y;
    // Wrapping the difference picks the shorter way round. With the player 90 degrees to the right
    // the limit below leaves 60, so the shot passes wide.
    float turn = WrapAngle(std::atan2(aim.x - start.x, aim.z - start.z) - yaw);
    turn = std::fmax(-1.0471976f, std::fmin(1.0471976f, turn));
    // The speed follows the difficulty alone. Unlike HardVariant it ignores the timed state, so a
    // powered-up em0050 does not fire faster shots.
    const int d = gGameProgress.difficulty;
    const float speed = d == 3 || d == 4 ? 0.75f : 0.5f;
    const float dx = aim.x - start.x, dy = aim.y - start.y, dz = aim.z - start.z;
    const float flat = std::sqrt(dx * dx + dz * dz);
    // Pitch has no limit, unlike the turn. Straight above or below, where flat is 0, a run of 1
    // stands in for it: a height difference of 1 then gives 45 degrees. The sine and cosine
    // products below keep the velocity's length equal to speed.
    const float pitch = std::atan2(dy, flat > 0.0f ? flat : 1.0f);
    const D3DXVECTOR4 velocity(std::sin(yaw + turn) * std::cos(pitch) * speed, std::sin(pitch) * speed,
                               std::cos(yaw + turn) * std::cos(pitch) * speed, 0.0f);
    shot->Start(start, velocity, kShotType);
    // The same timer makes UpdateSeqAttacks pass an extra value of 0, so the shot follows the rule
    // of the body's own attacks.
    if (noExtraTimer > 0.0f)
        shot->noThirdValue = 1;
    PlaySe(111, static_cast<int>(kOwner), 1, 0);
    HwDebugPrint("[em0050] shot\n");
}

// ---- 14, the pull (em0051)

void em0050::ActPull()
{
    if (step == 0) {
        PlayMotion(0x230, 10.0f);
        KeptEffect(2, 2);
        step = 1;
    }
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The volume is set again on every frame that flag 6 is up, so it follows the player while the
    // pull lasts.
    if (motion.seq.TestFlagA(6) != 0)
        SetVolumeOnPlayer();
    // Think gets the first chance to follow up. Only a 0 from it leads to idle, since ReturnToIdle
    // would otherwise replace the action it picked.
    if (ended != 0 && Think(1) == 0)
        ReturnToIdle();
}

// ---- 15, the turning slash

void em0050::ActTurnSlash()
{
    if (step == 0) {
        hardVariant = HardVariant();
        targetAngle = Angles().y;
        if (gPlayer != nullptr)
            SetTargetAngleToPos(gPlayer->Position());
        // A positive difference picks the right-hand slash. The angle also becomes the turn scale,
        // as in StartTurn: 90 degrees give 1.0 and 45 give 0.5, so the slash ends facing where the
        // player stood at step 0.
        const float d = WrapAngle(targetAngle - Angles().y);
        const bool right = d > 0.0f;
        const bool hard = hardVariant != 0;
        PlayMotionName(right ? "241" : "240", 10.0f, 0, hard ? 1 : 0);
        if (right)
            KeptEffect(hard ? 152 : 47, hard ? 163 : 97);
        else
            KeptEffect(hard ? 151 : 46, hard ? 162 : 96);
        workTimer = std::fabs(d) * kTwoOverPi;
        step = 1;
    }
    if (motion.Update() != 0)
        ReturnToIdle();
    motion.ApplyRootMotion(1.0f, workTimer);
}

// ---- 16, the charge

void em0050::CheckCharge()
{
    // Only the run-up's loop, steps 2 and 3, can crash. Check comes before Exec, so ActCharge
    // enters step 6 in the same frame.
    if ((step == 2 || step == 3) && IsBlockedAhead() != 0)
        step = 6;
}

void em0050::ActCharge()
{
    activeLook = attackFlag = 1;
    // This is read before step 0 refreshes hardVariant, so it is out of date on the first call.
    // Step 0 therefore tests hardVariant itself, and the later steps can use hard.
    const bool hard = hardVariant != 0;
    int ended = 0;
    switch (step) {
    case 0:
        hardVariant = HardVariant();
        PlayMotionName("200", 10.0f, 0, hardVariant != 0 ? 1 : 0);
        KeptEffect(hardVariant != 0 ? 147 : 3, hardVariant != 0 ? 147 : 108);
        workCount = 0;
        // workFlag counts the loops of the running motion. Starting from 4, the fourth motion end
        // brings it to 0 and moves on to the stop.
        workFlag = 4;
        // workCount2 is the permission to steer. It goes to 0 once the player is within 7 units
        // (49 squared) and is not restored, so the last stretch runs straight.
        workCount2 = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        stunMeter = 0.0f;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotionName("201", 3.0f, 0, hard ? 1 : 0);
        HandleEffect(motionEffects.effectC, hard ? 148 : IsTwin() ? 103 : 52);
        step = 3;
        break;
    case 3: {
        stunThreshold = 4.0f;
        guardStance = 1;
        if (gPlayer != nullptr) {
            D3DXMATRIX inverse;
            // The player's centre is taken into the em0050's own space, where a z below -5 means
            // it has run more than 5 units past. Zeroing workFlag does not stop it at once: the
            // current loop plays out, and the decrement then gives -1.
            D3DXMatrixInverse(&inverse, nullptr, &Root().world);
            D3DXVECTOR4 local;
            D3DXVec4Transform(&local, &gPlayer->centre, &inverse);
            if (local.z < -5.0f)
                workFlag = 0;
        }
        if (motion.Update() != 0) {
            // A hit on the player also ends the charge at the next motion end, whatever loops
            // remain.
            if (--workFlag <= 0 || workCount != 0) {
                step = 4;
            } else if (playerDistSq > 100.0f && playerDistSq < 225.0f && startIdle == 0 &&
                       gRandom.RangeInt(0, 10) > 7) {
                SetAction(kModeNormal, kActLeave, 0, 0);
                return;
            }
        }
        break;
    }
    case 4:
        PlayMotionName("202", 10.0f, 0x20, hard ? 1 : 0);
        KeptEffect(hard ? 149 : 4, hard ? 149 : 4);
        step = 5;
        [[fallthrough]];
    case 5:
        ended = motion.Update();
        break;
    case 6:
        // The crash drops any hit counted so far, so the charge ends in idle and not in a taunt
        // unless a hit is counted during the crash motion itself. The 300 in stunTimer outlives
        // this action and is used by CheckApproach.
        PlayMotion(0x203, 10.0f);
        KeptEffect(6, 6);
        stunTimer = 300.0f;
        workCount = 0;
        step = 7;
        HwDebugPrint("[em0050] the charge crashes\n");
        [[fallthrough]];
    default:
        ended = motion.Update();
        break;
    }
    // Steering covers the wind-up and the run but not the stop or the crash, whose steps are 4 and
    // above.
    if (step <= 3 && workCount2 != 0) {
        TurnToPlayer(0.05f, kTwoDegrees);
        if (playerDistSq <= 49.0f)
            workCount2 = 0;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // ended stays 0 through steps 1 to 3, where the motion ends are handled inside the switch.
    // Only the stop or the crash can finish the action here.
    if (ended != 0) {
        if (workCount != 0)
            SetAction(kModeNormal, kActTaunt, 0, 0);
        else
            ReturnToIdle();
        return;
    }
    CountSeqHits();
}

// ---- 22, the jump strike

void em0050::CheckJumpStrike()
{
    // Ground contact is ignored while flag 14 is up and before step 0 has run, since the em0050
    // still stands on the ground as it takes off. After that a landing goes to the recoil if the
    // strike was countered.
    if (motion.seq.TestFlagA(14) == 0 && groundFlag != 0 && step >= 1)
        SetAction(kModeNormal, attackCountered != 0 ? kActCountered : kActLand, 0, 0);
}

void em0050::ActJumpStrike()
{
    attackFlag = activeLook = attackActive = 1;
    // Gravity is switched off on every call and back on only in step 3, so the leap's height comes
    // from the motion alone until the fall begins.
    gravityOn = 0;
    if (step == 0) {
        // The choice is made once, at 2.5 units (6.25 squared), and kept in parameter.
        parameter = playerDistSq > 6.25f ? 1 : 0;
        hardVariant = HardVariant();
        const bool hard = hardVariant != 0, far = parameter == 1;
        PlayMotionName(far ? "305" : "304", 10.0f, 0, hard ? 1 : 0);
        if (far)
            KeptEffect(hard ? 159 : 53, hard ? 167 : 99);
        else
            KeptEffect(hard ? 158 : 25, hard ? 166 : 83);
        chargeFxTimer = 30.0f;
        workTimer = 15.0f;
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0) {
            PlayMotionNoSeq("053", 20.0f);
            // The fall starts with a downward speed already, half the limit used in CheckFalling,
            // instead of building up from rest. If no ground is met in 180 frames, step 3 gives up
            // through kActLeave.
            velocity.y = gravity * -30.0f;
            workTimer2 = 180.0f;
            step = 3;
        }
    } else if (step == 3) {
        gravityOn = 1;
        motion.Update();
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            SetAction(kModeNormal, kActLeave, 0, 1);
            return;
        }
    }
    AimAtPlayer(0.05f, kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 24, the beam; 25, the shot

void em0050::ActBeam()
{
    attackFlag = activeLook = 1;
    if (step == 0) {
        hardVariant = HardVariant();
        PlayMotionName("210", 10.0f, 0, hardVariant != 0 ? 1 : 0);
        KeptEffect(hardVariant != 0 ? 150 : 1, hardVariant != 0 ? 150 : 1);
        workTimer = 30.0f;
        workTimer2 = 0.0f;
        step = 1;
    }
    const int ended = motion.Update();
    AimAtPlayer(0.1f, 0.174533f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0) {
        ReturnToIdle();
        return;
    }
    if (motion.seq.TestFlagA(6) != 0) {
        // The wait is 1 in game time. At normal speed marks are made on every flagged call, at
        // half speed on every second one (1, 0.5, 0). Starting from 0 lets the first flagged call
        // mark at once.
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            workTimer2 = 1.0f;
            MarkBeamHits();
        }
    }
}

void em0050::ActShot()
{
    attackFlag = activeLook = 1;
    if (step == 0) {
        PlayMotionName("25b", 10.0f);
        workTimer = 15.0f;
        workCount = 1;
        step = 1;
    }
    const int ended = motion.Update();
    AimAtPlayer(0.1f, 0.174533f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0) {
        ReturnToIdle();
        return;
    }
    // workCount holds a single shot. Flag 6 may stay up for several frames, and without this each
    // of them would fire.
    if (motion.seq.TestFlagA(6) != 0 && workCount != 0) {
        workCount = 0;
        FireShot();
    }
}

// ---- 26, the spin

void em0050::ActSpin()
{
    attackFlag = showMesh18 = 1;
    if (step == 0) {
        // A parameter of 1, set by whoever starts the action, chooses a motion that has no hard
        // variant, so hardVariant is neither refreshed nor read there.
        if (parameter == 1) {
            PlayMotion(0x060, 10.0f);
            KeptEffect(24, 24);
        } else {
            hardVariant = HardVariant();
            PlayMotionName("250", 10.0f, 0, hardVariant != 0 ? 1 : 0);
            KeptEffect(hardVariant != 0 ? 153 : 24, hardVariant != 0 ? 153 : 24);
        }
        workTimer = 30.0f;
        step = 1;
    }
    const int ended = motion.Update();
    AimAtPlayer(0.1f, 0.174533f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0) {
        ReturnToIdle();
        return;
    }
    if (motion.seq.TestFlagA(6) != 0)
        if (const cModelNode* bone = GetBone(154)) {
            const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
            EspManager::CallEffect(nullptr, kOwner, 57, &timeScaleHandle, nullptr, &at, nullptr,
                                   static_cast<int>(kEffectKey), nullptr, 0);
        }
}

// ---- 28, the power-up: the timed state for 600 frames

void em0050::ActPowerUp()
{
    activeLook = 1;
    if (step == 0) {
        PlayMotion(0x002, 10.0f);
        // The timed state starts with the motion and not at its end, so breaking the action off
        // later does not withhold it. While timedStateActive is set, HardVariant returns 1 and
        // UpdateSeqAttacks raises its power factor.
        BeginTimedState(600);
        PlaySe(115, static_cast<int>(kOwner), 1, 0);
        workTimer = 60.0f;
        step = 1;
    }
    if (workTimer > 0.0f)
        workTimer -= timeScale;
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0)
        ReturnToIdle();
}
