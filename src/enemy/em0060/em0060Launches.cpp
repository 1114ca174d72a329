// The em0060 in the air or knocked down: launched (33), the heavy hit (34),
// getting up (35), thrown (36), the tumbling fall (37), pulled (38), stuck
// to a wall (39), hit while down (40, 41), juggled (44) and the landing on
// a bad surface (45); the wall test of its flights and the snaps of its up
// axis.

#include "enemy/em0060.h"
#include "enemy/common/TurnAboutBone0.h"
#include "enemy/em0060/em0060Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/GroundHelpers.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <cmath>

namespace em0060Launches {

// These words and bits are only tested here, and none of them is set. kFallFrames limits four
// actions: the last steps of the launch, the get-up, the tumble and the pulled flight.
constexpr int kAppWord = 2;
constexpr std::uint32_t kStickToWalls = 0x100000u;
constexpr std::uint32_t kLandingSurface = 0x1000u;
constexpr float kFallFrames = 360.0f;
constexpr float kWallDamage = 500;
constexpr int kWallCue = 2;
constexpr int kPoseBit = 24;

} // namespace em0060Launches

namespace la = em0060Launches;
namespace sh = em0060Shared;

// A rate of 1 with a limit of pi asks for the whole turn in one call, where AlignUpToTarget asks
// for a tenth. Clearing tilted matters to CheckWallImpact, which sticks the body to a wall only
// while tilted is 0.
void em0060::SnapUpright()
{
    TurnUpAboutBone0(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, sh::kPi);
    tilted = 0;
}

void em0060::SnapUpToPlayer()
{
    if (gPlayer == nullptr)
        return;
    // The second row of the rotation matrix is the player's up axis in world space, so the body
    // ends up standing the way the player stands, on a slanted surface too. Without a player
    // neither the axis nor tilted changes.
    const D3DXMATRIX& r = gPlayer->RotationMatrix();
    TurnUpAboutBone0(*this, D3DXVECTOR3(r._21, r._22, r._23), 1.0f, sh::kPi);
    tilted = 0;
}

// Three probes behind it; a wall costs 500 and sticks it there or drops it.
int em0060::CheckWallImpact()
{
    // The points are in the root's own space at height 1. The first segment runs straight back
    // from z 1 to z -2; the other two start at the middle and spread one unit to either side by z
    // -2.
    const D3DXMATRIX& root = Root().world;
    const float probes[3][6] = {{0, 1, 1, 0, 1, -2}, {0, 1, 0, 1, 1, -2}, {0, 1, 0, -1, 1, -2}};
    cColInfo info;
    bool hit = false;
    for (const auto& p : probes) {
        // The first probe to hit ends the loop, so info still holds that contact when its surface
        // flags, normal and position are read below.
        if (ColQueryThreadSegment(&info, sh::PointOf(root, p[0], p[1], p[2]), sh::PointOf(root, p[3], p[4], p[5]), 0, 0,
                                  &colOwner) != 0) {
            hit = true;
            break;
        }
    }
    if (!hit)
        return 0;
    // The sound and the damage come before the outcome is chosen, so a body that sticks and one
    // that drops both pay them.
    PlaySe(la::kWallCue, static_cast<int>(kOwner), 1, 0);
    ApplyDamage(static_cast<int>(la::kWallDamage), 0, 0);
    // Sticking needs three things at once: a surface without the landing bit, an untilted body and
    // the game flag. If one is missing, the body falls instead.
    if ((info.GetSurfaceFlags() & la::kLandingSurface) == 0 && tilted == 0 &&
        GameFlags::Test(la::kAppWord, la::kStickToWalls)) {
        const D3DXVECTOR4& n = info.GetNormal();
        TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), 1.0f, sh::kPi);
        Position() = info.GetPos();
        poseFlag = 1;
        SetAction(kModeNormal, kActWallStick, 0, 0);
        return 1;
    }
    // The last argument is the tumble's parameter. With 3, ActTumble drops the body at 30 times
    // gravity and leaves its up axis alone, where 0 would snap it upright first.
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetAction(kModeNormal, kActTumble, 0, 3);
    return 1;
}

// The flight away from the attacker's heading, 0.5 a frame.
D3DXVECTOR4 em0060::AwayFromHit(float speed)
{
    // The yaw is applied first and the body's rotation after it, as row vectors multiply from the
    // left. A w of 0 makes the vector a pure direction that takes no translation from the matrix.
    D3DXMATRIX yaw;
    MatrixRotationEuler(&yaw, D3DXVECTOR3(0.0f, hitFromHeading, 0.0f), 5);
    return sh::Through(D3DXVECTOR4(0.0f, 0.0f, -speed, 0.0f), yaw * RotationMatrix());
}

// Overwrites poseFlag with the sequence's bit, so a value set by an earlier action lasts only
// until the first call here.
void em0060::PoseFromSeq()
{
    poseFlag = motion.seq.TestFlagA(la::kPoseBit);
}

// Turned fully to the player, then up to 10 degrees off.
void em0060::FlyAtPlayer()
{
    // The z speed falls between 0.1 and 0.2 a frame and is set even without a player; in that case
    // the heading stays as it was.
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.1f + 0.1f * gRandom.RangeFloat(0.0f, 1.0f), 1.0f);
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(1.0f, sh::kPi);
        Angles().y = WrapAngle(Angles().y + gRandom.RangeFloat(0.0f, 1.0f) * 0.17453292f);
    }
}

// ---- 33: launched

void em0060::CheckLaunched()
{
    // Nothing is tested while time stands still or before step 0 has set up the flight. A landing
    // counts in steps 1 to 3 once the body has stopped rising, and restarts the action at step 4.
    // Otherwise walls are tested while the horizontal speed is above 0.1: x and z of 0.08 give
    // 0.0128 and pass, 0.07 each gives 0.0098 and does not.
    if (timeScale <= 0.0f || step <= 0)
        return;
    if (step < 4 && velocity.y <= 0.0f && groundFlag != 0)
        SetAction(kModeNormal, kActLaunched, 4, 0);
    else if (velocity.x * velocity.x + velocity.z * velocity.z > 0.01f)
        CheckWallImpact();
}

void em0060::ActLaunched()
{
    inReaction = 1;
    if (step == 0) {
        StartFlinch(0x050, 1.0f, false, true, 10);
        // workTimer2 is the delay before the lift and workTimer the length of the lift. At a time
        // scale of 1, five frames pass, then seven frames add 0.057 each, about 0.4 of upward
        // speed in all, provided the clip lasts that long.
        workTimer2 = 5.0f;
        workTimer = 7.0f;
        moveHoldTimer = 0.0f;
    }
    // In the air from the first frame of the lift to the landing.
    if (step >= 1 && step <= 3)
        airReaction = 1;
    if (step == 1) {
        EscapeCount(true);
        if (workTimer2 > 0.0f) {
            workTimer2 -= timeScale;
        } else {
            if (velocity.y > 0.0f)
                gravity = 0.03f;
            if (workTimer > 0.0f) {
                workTimer -= timeScale;
                velocity.y += timeScale * 0.057f;
            }
        }
        if (motion.Update() != 0)
            step = 2;
    } else if (step == 2) {
        PlayMotion(0x000, 3.0f);
        // workCount remembers that the fall began while still rising. Step 3 then restarts the
        // clip once, when the vertical speed turns negative, and clears it so that the restart
        // does not repeat.
        workCount = velocity.y >= 0.0f ? 1 : 0;
        workTimer = la::kFallFrames;
        step = 3;
    } else if (step == 3) {
        motion.Update();
        PoseFromSeq();
        if (workCount == 1 && velocity.y < 0.0f) {
            PlayMotion(0x000, 3.0f);
            workCount = 0;
        }
        workTimer -= timeScale;
        // A body that finds no ground within 360 scaled frames is killed, whatever hp it had, so
        // the fall cannot go on for ever. At a time scale of 0.5 that takes 720 calls.
        if (workTimer <= 0.0f) {
            hp = 0;
            SetAction(kModeNormal, kActFallDeath, 0, 0);
            return;
        }
    } else if (step == 4) {
        PlayMotion(0x000, 6.0f, 0, true);
        PlaySe(la::kWallCue, static_cast<int>(kOwner), 1, 0);
        step = 5;
    }
    // A separate test and not an else, so step 4 starts the landing clip and this part updates it
    // in the same call.
    if (step == 5) {
        downFlag = 1;
        poseFlag = 0;
        const bool ended = motion.Update() != 0;
        PoseFromSeq();
        // Flag 2 lets a body without hp leave for its death before the clip is over; one with hp
        // left waits for the end of the clip.
        if (ended || motion.seq.TestFlagA(2) != 0) {
            if (hp <= 0) {
                SetAction(kModeNormal, kActFallDeath, 0, 1);
                return;
            }
            if (ended) {
                SetAction(kModeNormal, kActIdle, 0, 0);
                return;
            }
        }
    }
    // Drag takes 3 percent of the horizontal speed a frame, or 1.5 percent at a time scale of 0.5.
    // The vertical speed is left to gravity and the lift.
    velocity.x *= 1.0f - timeScale * 0.03f;
    velocity.z *= 1.0f - timeScale * 0.03f;
    if (FatalRule())
        return;
    PoseFromSeq();
}

// ---- 34: the heavy hit; 35: getting up

void em0060::ActHeavyHit()
{
    inReaction = hardMode = airReaction = 1;
    gravityOn = 0;
    if (step == 0) {
        StartFlinch(0x072, 1.0f, true, true, 10);
        EspManager::CallEffect(&motionEffects.effectA, kOwner, 24, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        flinchLock = 45.0f;
        Angles().y = hitFromHeading;
    }
    EscapeCount(true);
    // Returning here skips the root motion and FatalRule on the frame the clip ends, because the
    // next action has already been chosen. hp is brought up to 0 if the hit took it below.
    if (motion.Update() != 0) {
        if (hp <= 0) {
            hp = 0;
            SetAction(kModeNormal, kActFallDeath, 0, 0);
        } else {
            SetAction(kModeNormal, kActIdle, 0, 0);
        }
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    FatalRule();
}

// The get-up's 360-frame limit counts down by the time scale, as the
// falls' do (left unlowered it never ended a get-up).
void em0060::ActGetUp()
{
    inReaction = hardMode = 1;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x000, 3.0f, 0, true);
        PlaySe(la::kWallCue, static_cast<int>(kOwner), 1, 0);
        workTimer2 = la::kFallFrames;
        step = 1;
    }
    workTimer2 -= timeScale;
    // Running out of time is fatal here even with hp left, as in the falls.
    if (workTimer2 <= 0.0f) {
        hp = 0;
        SetAction(kModeNormal, kActFallDeath, 0, 0);
        return;
    }
    downFlag = poseFlag = 1;
    const bool ended = motion.Update() != 0;
    if (ended || motion.seq.TestFlagA(2) != 0) {
        if (hp <= 0) {
            SetAction(kModeNormal, kActFallDeath, 0, 0);
            return;
        }
        if (ended) {
            SetAction(kModeNormal, kActIdle, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    FatalRule();
}

// ---- 36: thrown

void em0060::CheckThrown()
{
    if (timeScale <= 0.0f || step <= 0)
        return;
    // The wall goes first: it may already have started a wall stick or a tumble, which a landing
    // tested afterwards would replace. The ground counts only once the 60 frames of level flight
    // are over.
    if (CheckWallImpact() != 0)
        return;
    if (workTimer <= 0.0f && groundFlag != 0)
        SetAction(kModeNormal, kActGetUp, 0, 1);
}

// The body is carried by adding workVec to its position, not by velocity. At 0.5 a frame, the 60
// frames with gravity off cover 30 units; afterwards workVec still moves it while gravity is no
// longer held off, so the path bends down.
void em0060::ActThrown()
{
    inReaction = hardMode = airReaction = 1;
    if (step == 0) {
        StartFlinch(0x000, 3.0f, false, true, 10);
        flinchLock = 30.0f;
        moveHoldTimer = 0.0f;
        Angles().y = hitFromHeading;
        attackB().hit.store(0);
        workVec = AwayFromHit(0.5f);
        workTimer = 60.0f;
        workFlag = 1;
    }
    EscapeCount(true);
    Position() = Position() + D3DXVECTOR4(workVec.x, workVec.y, workVec.z, 0.0f) * timeScale;
    // Update stands first in the test so that it runs on each call. workFlag lets the follow-up
    // clip start once, at the end of the first; later ends are ignored.
    if (motion.Update() != 0 && workFlag != 0) {
        PlayMotion(0x000, 3.0f);
        workFlag = 0;
    }
    if (workTimer > 0.0f) {
        workTimer -= timeScale;
        gravityOn = 0;
    }
    // A nonzero result leaves before the body attack is set for this frame.
    if (FatalRule())
        return;
    SetBodyAttack(2.5f, 500, 267);
}

// ---- 37: the tumbling fall; 38: pulled toward the player

void em0060::CheckTumble()
{
    if (timeScale <= 0.0f || step != 1 || groundFlag == 0)
        return;
    // workTimer holds the damage that ActTumble has been adding up, 10 a frame, so a fall of 30
    // frames costs 300. It must be applied before hp is tested below. The step test and the change
    // of action keep it to one payment a fall.
    ApplyDamage(static_cast<int>(workTimer), 0, 0);
    PlayHpCues(0);
    if (parameter == 1 && hp <= 0)
        comboBonusGiven = 1;
    SetAction(kModeNormal, kActDownHit, 0, motion.seq.TestFlagA(la::kPoseBit) != 0 ? 2 : 0);
}

void em0060::ActTumble()
{
    inReaction = hardMode = airReaction = 1;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x060, 3.0f, cMotion::kPlayKillEffectA);
        flinchLock = 30.0f;
        moveHoldTimer = 0.0f;
        // The parameter picks the start. 1 flies at the player, 2 takes the player's up axis and
        // drops, 3 drops with the axis as it is, and the default snaps upright and drops at half
        // that speed. With a gravity of 0.03 the drops begin at -0.9 and -0.45.
        switch (parameter) {
        case 1: FlyAtPlayer(); break;
        case 2:
            SnapUpToPlayer();
            velocity = D3DXVECTOR4(0.0f, -30.0f * gravity, 0.0f, 1.0f);
            break;
        case 3: velocity = D3DXVECTOR4(0.0f, -30.0f * gravity, 0.0f, 1.0f); break;
        default:
            SnapUpright();
            velocity = D3DXVECTOR4(0.0f, -15.0f * gravity, 0.0f, 1.0f);
            break;
        }
        workTimer = 0.0f;
        workTimer2 = la::kFallFrames;
        workCount = 10;
        step = 1;
    }
    EscapeCount(true);
    workTimer += timeScale * 10.0f;
    motion.Update();
    workTimer2 -= timeScale;
    if (workTimer2 <= 0.0f) {
        hp = 0;
        SetAction(kModeNormal, kActFallDeath, 0, 1);
        return;
    }
    FatalRule();
}

// The landing only moves the step on, so ActPulled plays its own landing clip and no new action
// begins.
void em0060::CheckPulled()
{
    if (step == 1 && timeScale > 0.0f && groundFlag != 0)
        step = 2;
}

void em0060::ActPulled()
{
    inReaction = hardMode = airReaction = 1;
    // With time stopped even the set-up waits; only the reaction flags above are kept up.
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x000, 5.0f);
        flinchLock = 30.0f;
        FlyAtPlayer();
        moveHoldTimer = 0.0f;
        workTimer2 = la::kFallFrames;
        step = 1;
    }
    // In flight the clip's end is ignored and no root motion is applied; only the ground or the
    // time limit ends this step.
    if (step == 1) {
        motion.Update();
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            hp = 0;
            SetAction(kModeNormal, kActFallDeath, 0, 1);
        }
        return;
    }
    if (step == 2) {
        PlayMotion(0x000, 3.0f);
        PlaySe(3, static_cast<int>(kOwner), 1, 0);
        step = 3;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 39: stuck to a wall; 45: landing on a bad surface

void em0060::CheckWallLanding()
{
    CheckLandingSurface(1);
}

void em0060::ActWallStick()
{
    inReaction = 1;
    downFlag = 1;
    // A body without hp stops pushing others. The atomic and clears this one bit and leaves the
    // other flags as they are.
    if (hp <= 0)
        flags.fetch_and(~kFlagBodyPush);
    if (step == 0) {
        StartFlinch(0x000, 3.0f, true, true, 1);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        moveHoldTimer = 0.0f;
        workTimer = 15.0f;
    }
    EscapeCount(true);
    if (motion.Update() != 0) {
        SetAction(kModeNormal, hp > 0 ? kActIdle : kActFallDeath, 0, 0);
        return;
    }
    // The 15 frames matter only to a body without hp, which may leave before its clip ends; a
    // living one waits for the clip.
    workTimer -= timeScale;
    if (workTimer <= 0.0f && hp <= 0)
        SetAction(kModeNormal, kActFallDeath, 0, 0);
}

void em0060::ActLandingImpact()
{
    inReaction = 1;
    downFlag = 1;
    if (step == 0) {
        StartFlinch(0x000, 0.0f, true, false, 1);
        PlaySe(la::kWallCue, static_cast<int>(kOwner), 1, 0);
        PlaySe(hp <= 0 ? 61 : 60, static_cast<int>(kOwner), 1, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    EscapeCount(true);
    // Parameter 0 leads to the tumble's default case, so the body is snapped upright and falls
    // away from the surface.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActTumble, 0, 0);
}

// ---- 40, 41: hit while down

void em0060::ActDownHit()
{
    // Both actions share this body. 40 plays its cue at once and reads the pose after the update;
    // 41 reads the pose before it and holds its cue back until flag 6, with workFlag keeping it to
    // a single play.
    const bool b = action == kActDownHitB;
    inReaction = 1;
    if (step == 0) {
        if (!b)
            PlaySe(la::kWallCue, static_cast<int>(kOwner), 1, 0);
        StartFlinch(0x051, 1.0f, true, true, 1);
        flinchLock = 30.0f;
        moveHoldTimer = 0.0f;
        armourTimer = 10.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workFlag = b ? 1 : 0;
    }
    if (b)
        PoseFromSeq();
    EscapeCount(true);
    const bool ended = motion.Update() != 0;
    if (!b) {
        PoseFromSeq();
        if (motion.seq.TestFlagA(10) != 0)
            downFlag = 1;
    }
    if (ended || motion.seq.TestFlagA(2) != 0) {
        if (hp <= 0) {
            SetAction(kModeNormal, kActFallDeath, 0, 1);
            return;
        }
        if (ended) {
            if (b)
                downFlag = 1;
            SetAction(kModeNormal, kActIdle, 0, 0);
            return;
        }
    }
    if (hp <= 0)
        flags.fetch_and(~kFlagBodyPush);
    motion.ApplyRootMotion(1.0f, 1.0f);
    // While flag 14 is set the body is held where the clip puts it, without speed or gravity;
    // otherwise it counts as down.
    if (motion.seq.TestFlagA(14) != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        gravityOn = 0;
    } else {
        downFlag = 1;
    }
    if (FatalRule())
        return;
    if (b && motion.seq.TestFlagA(6) != 0 && workFlag == 1) {
        workFlag = 0;
        PlaySe(la::kWallCue, static_cast<int>(kOwner), 1, 0);
    }
}

// ---- 44: juggled, lifted to meet an airborne player

void em0060::CheckJuggled()
{
    // Enters the launch at step 4, so the body goes straight to the landing and skips the lift.
    // Flag 6 holds this off while the clip keeps the body up.
    if (motion.seq.TestFlagA(6) == 0 && groundFlag != 0)
        SetAction(kModeNormal, kActLaunched, 4, 0);
}

void em0060::ActJuggled()
{
    inReaction = 1;
    if (step == 0) {
        StartFlinch(FlinchSideMotion(), 1.0f, true, true, 1);
        armourTimer = 10.0f;
        velocity = D3DXVECTOR4(0.0f, 0.12f, 0.0f, 1.0f);
        workTimer3 = 0.0f;
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        const cPlayerView* view = MainPlayerView();
        // The climb is only for a hit by the player while the player is off the ground. The gap is
        // measured in the body's own axes, and must be under 2.5 units sideways and under 2.5
        // along its up axis.
        if (gPlayer != nullptr && lastHitAttacker == gPlayer && view != nullptr && view->IsGrounded() == 0) {
            const D3DXVECTOR4 d = sh::Through(gPlayer->Position() - Position(), InverseRotationMatrix());
            if (d.x * d.x + d.z * d.z < 6.25f && std::fabs(d.y) < 2.5f) {
                workTimer3 = 15.0f;
                workVec = D3DXVECTOR4(0.0f, d.y * 0.8f, 0.0f, 1.0f);
            }
        }
        flinchLock = 30.0f;
        moveHoldTimer = 0.0f;
    }
    // Falling speed is capped at five times gravity while flag 6 is set, so the body sinks slowly.
    if (motion.seq.TestFlagA(6) != 0 && velocity.y < -5.0f * gravity)
        velocity.y = -5.0f * gravity;
    if (workTimer3 > 0.0f) {
        workTimer3 -= timeScale;
        // Each frame covers a tenth of what is left. For a gap of 2, workVec starts at 1.6 and the
        // steps are 0.16, 0.144 and so on, about 1.27 after 15 frames. Zeroing the vertical speed
        // keeps the starting 0.12 and gravity from adding to the climb.
        const D3DXVECTOR4 s = workVec * (0.1f * timeScale);
        workVec = workVec - s;
        Position() = Position() + sh::Through(s, RotationMatrix());
        velocity.y = 0.0f;
    }
    EscapeCount(true);
    const bool ended = motion.Update() != 0;
    if ((motion.seq.TestFlagA(2) != 0 && hp <= 0) || (ended && hp <= 0)) {
        SetAction(kModeNormal, kActFallDeath, 0, 1);
        return;
    }
    if (ended) {
        SetAction(kModeNormal, kActIdle, 0, 0);
        return;
    }
    if (hp <= 0)
        flags.fetch_and(~kFlagBodyPush);
    FatalRule();
}
