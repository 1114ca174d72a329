// The ring bursts of hand weapon code 18 (233 on the ground, 234 in the
// air), SpawnCode18Ring, and the foot technique moves 235 and 236 whose
// hold ends in a steered drift.

#include "player/action/code18/Code18Set.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace code18 {

namespace {

constexpr std::uint32_t kRingObject = 0x60013;
constexpr int kRingVariant = 4;
constexpr float kRingHeight = 0.3f;
constexpr std::uint32_t kLoopFlags = 0x40;
constexpr int kFullHold = 0;   // actInt[0]
constexpr int kDriftLoops = 1; // actInt[1]
constexpr int kAirTime = 1;    // actFloat[1]
constexpr float kDriftGain = 0.05f;
constexpr float kDriftLimitSq = 0.04f;
constexpr float kDriftSpeed = 0.2f;
constexpr float kDriftDecay = 0.1f;

struct cBurst {
    cCode18Row windUp, loop, release;
    int loopCue;
    cCode18Row fall, landing, drift, finish;
    int move;  // recorded move (kNone: none)
};

const cBurst k233{{0x890, 1, {PH(kWp0051, 12, 2)}, 62}, {0x891, 1, {}, 63}, {0x892, 1, {P(kWp0051, 13)}, 64}, 4,
                  {}, {}, {}, {}, kNone};
const cBurst k234{{0x896, 1, {PH(kWp0051, 17, 2)}, 72}, {0x897, 1, {}, 73}, {0x898, 1, {P(kWp0051, 18, 2)}, 74}, 4,
                  {0x89c, 1, {}, 75}, {0x89d, 1, {PH(kWp0051, 19)}, 76}, {}, {}, kNone};
const cBurst k235{{0x890, 1, {PH(kWp0052, 12, 2)}, 62}, {0x891, 1, {}, 63}, {0x893, 1, {P(kWp0052, 13, 2)}, 65}, 7,
                  {}, {}, {0x894, 1, {}, 66}, {0x895, 1, {PH(kWp0052, 14)}, 67}, 5669};
const cBurst k236{{0x896, 1, {PH(kWp0052, 15, 2)}, 72}, {0x897, 1, {}, 73}, {0x899, 1, {P(kWp0052, 16, 2)}, 77}, 7,
                  {}, {}, {0x89a, 1, {}, 78}, {0x89b, 1, {PH(kWp0052, 17)}, 79}, 5695};

const cBurst& BurstOf(int action)
{
    switch (action) {
    case Code18RingAir:
        return k234;
    case Code18FootTechniqueGround:
        return k235;
    case Code18FootTechniqueAir:
        return k236;
    default:
        return k233;
    }
}

// The hold of these moves: the foot button down unless the hand button
// went down this frame (the auto input holds always).
bool HeldNow(pl0000& p) { return p.IsButtonDownUnlessPressed(own_moves::kFootButton, own_moves::kHandButton) != 0; }

void CountFootHold(pl0000& p)
{
    if (HeldNow(p)) {
        SetFloat(p, 4, Float(p, 4) + p.timeScale);
        if (Float(p, 4) >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        SetFloat(p, 4, 0.0f);
        p.attackHold = 0;
    }
}

// 234 and 235 hang while winding up, looping and releasing.
void Hang(pl0000& p)
{
    if (p.action == Code18RingAir || p.action == Code18FootTechniqueGround) {
        p.frame.moveFrameWord = 0;
        p.mVelocity.y = 0.0f;
    }
}

void LoopCue(pl0000& p, int cue)
{
    const int id = p.PlaySe(cue, static_cast<int>(kCues), 1, 0);
    if (id != 0)
        p.motion.sounds.Add(id, 0.0f);
}

// A frame of the wind-up: at its end the held loop (step 2) after a full
// hold, else the release (4).
void RingWindUpFrame(pl0000& p)
{
    Damp(p, eDamp::kGround);
    Hang(p);
    CountFootHold(p);
    if (p.UpdateActionMotion() != 0)
        p.step = p.attackHold != 0 ? 2 : 4;
}

// A frame of the held loop: the release (4) at its end (a full hold) or
// once let go. The ground foot technique damps twice.
void RingHeldFrame(pl0000& p)
{
    Vib(p, 0.5f, 2);
    Damp(p, eDamp::kGround);
    Hang(p);
    if (p.action == Code18FootTechniqueGround)
        Damp(p, eDamp::kGround);
    if (p.UpdateActionMotion() != 0) {
        SetInt(p, kFullHold, 1);
        p.step = 4;
    } else if (!HeldNow(p)) {
        p.attackHold = 0;
        p.step = 4;
    }
}

} // namespace

// One frame of the drift: the stick pushes the local velocity up to 0.2,
// at rest it loses 10 % a frame; the player moves by it.
void Drift(pl0000& p)
{
    D3DXVECTOR4 v(p.actionWork.Float(actVec), p.actionWork.Float(actVec + 1), p.actionWork.Float(actVec + 2),
                  p.actionWork.Float(actVec + 3));
    if (p.stick.mStickMag2 > own_moves::kPushed) {
        const float yaw = p.stick.mStickYaw;
        const D3DXVECTOR4 push(std::sin(yaw) * kDriftGain, 0.0f, std::cos(yaw) * kDriftGain, 1.0f);
        v = D3DXVECTOR4(v.x + push.x * p.timeScale, v.y + push.y * p.timeScale, v.z + push.z * p.timeScale,
                        v.w + push.w * p.timeScale);
        if (v.x * v.x + v.y * v.y + v.z * v.z > kDriftLimitSq) {
            D3DXVECTOR3 n(v.x, v.y, v.z);
            Vec3Normalize(&n, &n);
            v = D3DXVECTOR4(n.x * kDriftSpeed, n.y * kDriftSpeed, n.z * kDriftSpeed, v.w * kDriftSpeed);
        }
    } else {
        const float keep = 1.0f - kDriftDecay * p.timeScale;
        v = D3DXVECTOR4(v.x * keep, v.y * keep, v.z * keep, v.w * keep);
    }
    for (int i = 0; i < 4; ++i)
        p.actionWork.SetFloat(actVec + i, (&v.x)[i]);
    const D3DXVECTOR3 moved = ObjMath::Turned(D3DXVECTOR3(v.x, v.y, v.z), p.RotationMatrix());
    D3DXVECTOR4& at = p.Position();
    at.x += moved.x * p.timeScale;
    at.y += moved.y * p.timeScale;
    at.z += moved.z * p.timeScale;
}

} // namespace code18

using namespace code18;
using own_moves::eFrame;

// pl0000::SpawnCode18Ring. In: the mode (1: 8 rings, else 4), the player's
// position, yaw and rotation. Out: et0013 objects (variant 4) round the
// player, 0.3 up; the point is the position plus the turned offset (the
// rotation's translation row is not added a second time).
void pl0000::SpawnCode18Ring(int mode)
{
    const int count = mode == 1 ? 8 : 4;
    const float step = Hw::kTwoPi / static_cast<float>(count);
    const D3DXVECTOR3 up = ObjMath::Turned(D3DXVECTOR3(0.0f, kRingHeight, 0.0f), RotationMatrix());
    const D3DXVECTOR4& at = Position();
    ObjSpawnInfo spawn;
    spawn.rotation = RotationMatrix();
    spawn.position = D3DXVECTOR4(at.x + up.x, at.y + up.y, at.z + up.z, 1.0f);
    spawn.variant = kRingVariant;
    float angle = Angles().y;
    for (int i = 0; i < count; ++i) {
        spawn.angles[1] = angle;
        ObjManager::Create(kRingObject, &spawn, ObjManager::kCategoryAsTable);
        angle = WrapAngle(angle + step);
    }
    HwDebugPrint("[Player] code 18 rings, %d\n", count);
}

// 233 and 234: wind-up, a held loop, the release (234 then falls and
// lands); a ring in every frame of A6, 8 after a full hold.
void pl0000::ExecCode18Ring()
{
    RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const cBurst& b = BurstOf(action);
    const bool air = action == Code18RingAir;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            mPauseWindowAlt = 1;
            CountChallengeB();
            PlayRow(*this, t, b.windUp);
            attackHold = 0;
            SetFloat(*this, 4, 0.0f);
            SetInt(*this, kFullHold, 0);
            SetFloat(*this, kAirTime, 0.0f);
            go(1);
            return eFrame::kOn;
        case 1:
            RingWindUpFrame(*this);
            return eFrame::kOn;
        case 2:
            PlayRow(*this, t, b.loop, kLoopFlags);
            LoopCue(*this, b.loopCue);
            go(3);
            return eFrame::kOn;
        case 3:
            RingHeldFrame(*this);
            return eFrame::kOn;
        case 4:
            PlayRow(*this, t, b.release);
            go(5);
            return eFrame::kOn;
        case 5:
            if (!air) {
                motion.SetSpeed(weaponSpeedFactor * timeScale);
                const bool ended = UpdateActionMotion() != 0;
                Damp(*this, eDamp::kGround);
                if (ended) {
                    EndMove(*this);
                    return eFrame::kLeft;
                }
                return eFrame::kOn;
            }
            Damp(*this, eDamp::kGround);
            Hang(*this);
            if (UpdateActionMotion() != 0)
                step = 6;
            return eFrame::kOn;
        case 6:
            PlayRow(*this, t, b.fall, kLoopFlags);
            mVelocity.y = mGravity * -60.0f;
            go(7);
            return eFrame::kOn;
        case 7:
            SetFloat(*this, kAirTime, Float(*this, kAirTime) + timeScale);
            UpdateActionMotion();
            return eFrame::kOn;
        case 8:
            PlayRow(*this, t, b.landing);
            go(9);
            return eFrame::kOn;
        case 9:
            motion.SetSpeed(weaponSpeedFactor * timeScale);
            return own_moves::EndAtMotionEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    RootTail(*this, t);
    if (own_moves::A(*this, kFollowWindow)) {
        SpawnCode18Ring(Int(*this, kFullHold));
        Vib(*this, 1.0f, 15);
    }
}

// 235 and 236: wind-up, a held loop, the strike, the steered drift of 10
// loops after a full hold (else 5), the finish.
void pl0000::ExecCode18FootTechnique()
{
    RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const cBurst& b = BurstOf(action);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            mPauseWindowAlt = 1;
            CountChallengeB();
            PlayRow(*this, t, b.windUp);
            ResetCombo(0);
            mLastMoveIndex = b.move;
            cGameProgress::CountMoveUse(b.move);
            attackHold = 0;
            SetFloat(*this, 4, 0.0f);
            SetInt(*this, kFullHold, 0);
            go(1);
            return eFrame::kOn;
        case 1:
            RingWindUpFrame(*this);
            return eFrame::kOn;
        case 2:
            PlayRow(*this, t, b.loop, kLoopFlags);
            LoopCue(*this, b.loopCue);
            go(3);
            return eFrame::kOn;
        case 3:
            RingHeldFrame(*this);
            return eFrame::kOn;
        case 4:
            mPauseWindowAlt = 1;
            PlayRow(*this, t, b.release);
            attackHold = 0;
            SetFloat(*this, 4, 0.0f);
            SetInt(*this, kDriftLoops, Int(*this, kFullHold) != 0 ? 10 : 5);
            go(5);
            return eFrame::kOn;
        case 5:
            Damp(*this, eDamp::kGround);
            Hang(*this);
            if (UpdateActionMotion() != 0)
                step = 6;
            return eFrame::kOn;
        case 6:
            PlayRow(*this, t, b.drift, kLoopFlags);
            for (int i = 0; i < 4; ++i)
                actionWork.SetFloat(actVec + i, i == 3 ? 1.0f : 0.0f);
            go(7);
            return eFrame::kOn;
        case 7:
            Drift(*this);
            Damp(*this, eDamp::kGround);
            if (UpdateActionMotion() != 0) {
                SetInt(*this, kDriftLoops, Int(*this, kDriftLoops) - 1);
                if (Int(*this, kDriftLoops) < 1)
                    step = 8;
            }
            return eFrame::kOn;
        case 8:
            PlayRow(*this, t, b.finish);
            targetAngle = Angles().y;
            if (stick.mStickMag2 > own_moves::kPushed)
                FaceStickDirection();
            go(9);
            return eFrame::kOn;
        case 9: {
            motion.SetSpeed(weaponSpeedFactor * timeScale);
            const bool ended = UpdateActionMotion() != 0;
            Damp(*this, eDamp::kGround);
            TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
            if (ended) {
                EndMove(*this);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    RootTail(*this, t);
    if (AnyAttackHit() != 0) {
        mNoAttackTimer = 3.0f;
        HitVibration(0);
    }
}
