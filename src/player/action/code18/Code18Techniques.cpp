// The technique moves of hand weapon code 18: the lunge strings 220 and
// 221, the guard bursts 229 and 230 (the camera closes in), the
// ground-probe strike 239, the air technique 240 and the back strikes 241
// and 242.

#include "player/action/code18/Code18Set.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "state/GameProgress.h"

namespace code18 {

namespace {

constexpr float kLungeFrames = 6.0f;
constexpr float kLungeSpeed = 0.5f;
constexpr float kTechLungeDecay = 0.3f;
constexpr float kLungeFace = 15.0f;
constexpr std::uint32_t kLungeFlags = 0x40;
// The moves below share slot numbers: actFloat[0] is the lunge's timer, the dive's request timer
// and the back strike's rise speed. A value has meaning only within the move that wrote it.
constexpr int kLungeTime = 0;  // actFloat[0]
constexpr int kBurstAirTime = 1;  // actFloat[1]
constexpr int kBurstCamera = 4;
constexpr int kBlockWindow = 9;
constexpr float kProbeFace = 95.0f;
constexpr int kProbeWindow = 23;
constexpr int kSteerWindow = 3;
constexpr float kSteerStep = 0.006981317f;  // 0.4 degree
constexpr std::uint32_t kProbeMask = 0x400068;
// Both probe points are in the root's space: 0.4 along x and 1.4 up, with the end 40 further along
// z. The probe therefore turns with the player.
constexpr D3DXVECTOR4 kProbeFrom{0.4f, 1.4f, 0.0f, 1.0f};
constexpr D3DXVECTOR4 kProbeTo{0.4f, 1.4f, 40.0f, 1.0f};
constexpr int kProbeHitEffect = 5;
constexpr int kProbeCue = 61;
constexpr int kDiveLoops = 0;    // actInt[0]
constexpr int kDiveRequest = 0;  // actFloat[0]
constexpr float kDivePause = 5.0f;
constexpr int kDiveCue = 62;
constexpr int kRise = 0;        // actInt[0]
constexpr int kTechRiseSpeed = 0;   // actFloat[0]
constexpr int kRiseFrames = 1;  // actFloat[1]
constexpr float kRiseVelocity = 0.32f;
constexpr float kRiseFor = 5.0f;
constexpr int kMaxAirJumps = 2;
constexpr int kTechRiseWindow = 18;
constexpr int kJumpEffect = 49;
constexpr std::uint32_t kPlayerCueTable = 0x10010;
constexpr int kBackLoops = 4;
constexpr int kMoveLunge = 5665, kMoveBurst = 5668, kMoveProbe = 5664, kMoveDive = 5694;

// The effect lists of both lunge tables are empty, since ExecCode18Lunge starts the effects
// through PairOnA, which first checks for display A.
const cCode18Row k220[3] = {{0x846, 2, {}, 38}, {0x847, 2, {}, 39}, {0x848, 2, {}, 40}};
const cCode18Row k221[3] = {{0x849, 2, {}, 41}, {0x84a, 2, {}, 42}, {0x84b, 2, {}, 43}};
const cCode18Row k229{0x810, 1, {P(kWp004f, 0, 1), DA(kWp004f, 0, 3, 1)}, 54};
const cCode18Row k230[3] = {{0x812, 1, {}, 55}, {0x813, 1, {}, 56}, {0x814, 1, {}, 57}};
const cCode18Row k239{0x85d, 1, {}, 84};
const cCode18Row k240[3] = {{0x85a, 1, {}, 85}, {0x85b, 1, {}, 86}, {0x85c, 1, {}, 87}};

// The pair of a player effect and a display A effect, only with display A.
void PairOnA(pl0000& p, cCode18Target& t, std::uint32_t bank, int n, int handle)
{
    if (t.DisplayObjectA() == nullptr)
        return;
    StartEffect(p, t, P0(bank, n, handle));
    StartEffect(p, t, DA(bank, n, 3, handle));
}

// Restarts the combo and adds one to the move's use count on each call, so it belongs in a step
// that runs once per move.
void RecordMove(pl0000& p, int move)
{
    p.ResetCombo(0);
    p.mLastMoveIndex = move;
    cGameProgress::CountMoveUse(move);
}

// Item 1 of a special's start: the pause, the turn, the count, the flash.
void SpecialStart(pl0000& p, bool challengeB)
{
    p.mPauseWindowAlt = 1;
    p.TurnForAttack(0);
    // The lunges count toward challenge B; the bursts and the probe pass false and count toward A.
    if (challengeB)
        p.CountChallengeB();
    else
        p.CountChallengeA();
}

// Multiplies a row vector by the root's world matrix with w taken as 1, whatever v.w holds. That
// suits points; a direction would wrongly pick up the translation.
D3DXVECTOR4 InRoot(pl0000& p, const D3DXVECTOR4& v)
{
    const D3DXMATRIX& m = p.Root().world;
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42,
                       v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43, 1.0f);
}

void AddMotionSound(pl0000& p, int cue)
{
    // An id of 0 is treated as no sound and kept out of the motion's sound list.
    const int id = p.PlaySe(cue, static_cast<int>(kCues), 1, 0);
    if (id != 0)
        p.motion.sounds.Add(id, 0.0f);
}

void HitPause(pl0000& p, float frames)
{
    // The timer is set, not added to, so hits on successive frames restart the pause instead of
    // making it longer.
    if (p.AnyAttackHit() != 0) {
        p.mNoAttackTimer = frames;
        p.HitVibration(0);
    }
}

} // namespace

// 239's probe along the root's forward axis: a hit effect where it meets
// the floor or a wall within 40 units, and a pulse either way.
void ProbeFrame(pl0000& p, std::uint32_t bank, int hitEffect)
{
    const D3DXVECTOR4 a = InRoot(p, kProbeFrom);
    const D3DXVECTOR4 b = InRoot(p, kProbeTo);
    cColInfo info;
    // The position in info is used only when the query reports a hit. The direction handed to the
    // effect is the whole segment, 40 units long when the root is unscaled, and not a unit vector.
    if (ColQueryThreadSegment(&info, a, b, kProbeMask, 0, nullptr) != 0)
        p.SpawnHitEffect(static_cast<int>(bank), hitEffect, info.position,
                         D3DXVECTOR4(b.x - a.x, b.y - a.y, b.z - a.z, 0.0f), 0, 0.0f);
    Vib(p, 0.5f, 2);
}

} // namespace code18

using namespace code18;
using own_moves::eFrame;

// 220 and 221: the opening, a lunge of six frames that stops at the first
// hit, the finisher.
void pl0000::ExecCode18Lunge()
{
    code18::RaiseMarks(*this);
    cHandSlotTarget t(*this);
    // Rows in the order opening, lunge, finisher; steps 0, 2 and 4 start them and the odd steps
    // run them.
    const cCode18Row* rows = action == Code18LungeString ? k220 : k221;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            SpecialStart(*this, true);
            // 220 is recorded as a move; 221 leaves the combo and the use count alone.
            if (action == Code18LungeString)
                RecordMove(*this, kMoveLunge);
            wset::DischargeAndFlash(*this);
            PlayRow(*this, t, rows[0]);
            PairOnA(*this, t, code18::kWp004b, 7, 2);
            // Element 2 of actVec is the forward speed that the tail hands to AttackLunge. Without
            // this reset, a value left in it would push the player during the opening.
            for (int i = 0; i < 4; ++i)
                actionWork.SetFloat(actVec + i, i == 3 ? 1.0f : 0.0f);
            attackFaceTimer = kLungeFace;
            go(1);
            return eFrame::kOn;
        case 1:
            Damp(*this, eDamp::kGround);
            if (UpdateActionMotion() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            mPauseWindowAlt = 1;
            PlayRow(*this, t, rows[1], kLungeFlags);
            SetFloat(*this, kLungeTime, kLungeFrames);
            go(3);
            return eFrame::kOn;
        case 3:
            // Written again on each frame of the lunge, because the tail lowers it afterwards. The
            // lunge thus keeps 0.5, and once this step is over the speed fades: 0.35, 0.245, 0.17
            // and so on at a timeScale of 1.
            actionWork.SetFloat(actVec + 2, kLungeSpeed);
            UpdateActionMotion();
            Damp(*this, eDamp::kGround);
            // A hit ends the lunge at once, whatever time is left, and the finisher follows.
            if (AnyAttackHit() != 0) {
                step = 4;
            } else {
                // Six frames at a timeScale of 1, twelve at 0.5; the motion's own end plays no
                // part.
                SetFloat(*this, kLungeTime, Float(*this, kLungeTime) - timeScale);
                if (Float(*this, kLungeTime) <= 0.0f)
                    step = 4;
            }
            return eFrame::kOn;
        case 4:
            mPauseWindowAlt = 1;
            PlayRow(*this, t, rows[2]);
            PairOnA(*this, t, code18::kWp004b, 8, 0);
            attackFaceTimer = kLungeFace;
            Vib(*this, 0.7f, 10);
            go(5);
            return eFrame::kOn;
        case 5:
            return own_moves::EndAtMotionEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    FaceWhileTimed(*this);
    // The speed is used before it is decayed, so a lunge frame moves with the full 0.5.
    AttackLunge(mAttackTarget, actionWork.Float(actVec + 2), 0, 0);
    // The share kept per frame follows timeScale: 0.7 at full speed, 0.85 at half speed.
    const float keep = 1.0f - kTechLungeDecay * timeScale;
    for (int i = 0; i < 4; ++i)
        actionWork.SetFloat(actVec + i, actionWork.Float(actVec + i) * keep);
    ApplyLocalVelocity(0.95f);
    HoldWhileA30(*this, t);
    HitPause(*this, 3.0f);
}

// 229 and 230: the guard bursts; hits are turned back while B9 is on and
// the camera closes in (mode 4) while they run. 230 falls and lands.
void pl0000::ExecCode18Burst()
{
    code18::RaiseMarks(*this);
    // Asked for on each frame the move runs, ahead of the steps, so the request also goes out on
    // frames that skip the tail.
    CameraManager::MainCamera().RequestMode(kBurstCamera);
    cHandSlotTarget t(*this);
    const bool second = action == Code18TechniqueBurstB;
    bool tail = true;
    // 230 updates its motion in several steps, so its speed is set once here for all of them; 229
    // sets its own in step 1.
    if (second)
        motion.SetSpeed(weaponSpeedFactor * timeScale);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            SpecialStart(*this, false);
            wset::DischargeAndFlash(*this);
            if (!second) {
                RecordMove(*this, kMoveBurst);
                PlayRow(*this, t, k229);
            } else {
                PlayRow(*this, t, k230[0]);
                PairOnA(*this, t, code18::kWp004f, 2, 2);
                SetFloat(*this, kBurstAirTime, 0.0f);
            }
            go(1);
            return eFrame::kOn;
        case 1:
            if (!second) {
                motion.SetSpeed(weaponSpeedFactor * timeScale);
                Damp(*this, eDamp::kGround);
                return own_moves::EndAtMotionEnd(*this);
            }
            frame.moveFrameWord = 0;
            // Clearing the vertical speed on each frame keeps 230 from falling during its opening
            // when it starts in the air.
            mVelocity.y = 0.0f;
            if (UpdateActionMotion() != 0) {
                // On the ground the fall is skipped and the landing row starts directly; in the
                // air step 2 starts the fall. The tail is left out on this one frame between the
                // two motions.
                step = IsGrounded() != 0 ? 4 : 2;
                tail = false;
            }
            return eFrame::kOn;
        case 2:
            PlayRow(*this, t, k230[1]);
            mVelocity.y = mGravity * -60.0f;
            go(3);
            return eFrame::kOn;
        case 3:
            SetFloat(*this, kBurstAirTime, Float(*this, kBurstAirTime) + timeScale);
            // The end of the falling motion is ignored, and this step sets no next one: the fall
            // is not tied to the motion's length.
            UpdateActionMotion();
            return eFrame::kOn;
        case 4:
            TurnForAttack(0);
            PlayRow(*this, t, k230[2]);
            PairOnA(*this, t, code18::kWp004f, 3, 1);
            go(5);
            return eFrame::kOn;
        case 5:
            return own_moves::EndAtMotionEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft || !tail)
        return;
    RootMotionUnlessNear(*this);
    // 229 keeps turning to the target throughout. 230 does so only in its opening, so its heading
    // is no longer corrected once the fall or the landing has begun.
    if (!second || step < 2) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    HoldWhileA30(*this, t);
    // Raised anew on each frame of the window, so the blocking lasts as long as B9 does.
    if (own_moves::B(*this, kBlockWindow))
        frame.blockHitsFrame = 1;
    HitPause(*this, 3.0f);
    if (own_moves::A(*this, code18::kPulseWindowB))
        Vib(*this, 0.2f, 2);
    if (own_moves::A(*this, code18::kPulseWindowC))
        Vib(*this, 0.7f, 2);
}

// 239: one strike steered by the stick in A3, probing the ground ahead in
// A23.
void pl0000::ExecCode18Probe()
{
    code18::RaiseMarks(*this, wset::kMarkKeepTarget);
    cHandSlotTarget t(*this);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            SpecialStart(*this, false);
            wset::DischargeAndFlash(*this);
            RecordMove(*this, kMoveProbe);
            PlayRow(*this, t, k239);
            // PairOnA builds its player effect with P0, while this pair needs P, so the check for
            // display A is repeated here.
            if (t.DisplayObjectA() != nullptr) {
                StartEffect(*this, t, P(code18::kWp004e, 4));
                StartEffect(*this, t, DA(code18::kWp004e, 4, 3));
            }
            attackFaceTimer = kProbeFace;
            go(1);
            return eFrame::kOn;
        case 1:
            Damp(*this, eDamp::kAirAlways);
            return own_moves::EndAtMotionEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    RootTail(*this, t);
    HitPause(*this, 5.0f);
    if (attackFaceTimer > 0.0f || step > 1) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    // Only the sign of the stick's yaw counts, not its size, so the turn rate is fixed: 60 frames
    // at a timeScale of 1 give 24 degrees. It is added after the turn to the target, so the player
    // can pull the strike off that line.
    if (own_moves::A(*this, kSteerWindow) && stick.mStickMag2 > own_moves::kPushed) {
        const float turn = kSteerStep * timeScale;
        Angles().y = WrapAngle(Angles().y + (stick.mStickRawYaw > 0.0f ? turn : -turn));
    }
    if (own_moves::A(*this, code18::kPulseWindowA))
        AddMotionSound(*this, kProbeCue);
    // Runs on each frame of the window, so a surface that stays in reach gets a new hit effect
    // every time.
    if (own_moves::A(*this, kProbeWindow))
        ProbeFrame(*this, code18::kWp004e, kProbeHitEffect);
}

// 240: the player hangs through an opening and two loops; in A6 the
// attack is asked every frame, pausing four frames after each hit.
void pl0000::ExecCode18AirDive()
{
    code18::RaiseMarks(*this, wset::kMarkKeepTarget);
    NoteAttackHit();
    cHandSlotTarget t(*this);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            // Only the count is taken from the usual start: this move does not turn toward the
            // target first.
            CountChallengeA();
            PlayRow(*this, t, k240[0]);
            PairOnA(*this, t, code18::kWp004e, 3, 2);
            RecordMove(*this, kMoveDive);
            // A hit from before the move must not count as one of its own and hold back the first
            // request.
            attackHitFlag = 0;
            go(1);
            return eFrame::kOn;
        case 1: {
            const bool end = UpdateActionMotion() != 0;
            Damp(*this, eDamp::kGround);
            frame.moveFrameWord = 0;
            // Cleared after the motion update and the damping, so that no vertical speed from
            // either remains and the player hangs in place.
            mVelocity.y = 0.0f;
            if (end)
                step = 2;
            return eFrame::kOn;
        }
        case 2:
            Play(*this, k240[1].motion, k240[1].seq, 0.0f, 0x240);
            t.SendCode(k240[1].code);
            // Each end of the looping motion takes one off: 2, 1, 0, and at 0 the closing motion
            // follows.
            SetInt(*this, kDiveLoops, 2);
            // At 0 the first frame inside the window already asks for an attack.
            SetFloat(*this, kDiveRequest, 0.0f);
            go(3);
            return eFrame::kOn;
        case 3: {
            const bool end = UpdateActionMotion() != 0;
            Damp(*this, eDamp::kAirAlways);
            if (end) {
                SetInt(*this, kDiveLoops, Int(*this, kDiveLoops) - 1);
                if (Int(*this, kDiveLoops) < 1)
                    step = 4;
            }
            return eFrame::kOn;
        }
        case 4:
            PlayRow(*this, t, k240[2], 0x200);
            go(5);
            return eFrame::kOn;
        case 5:
            Damp(*this, eDamp::kGround);
            return own_moves::EndAtMotionEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    motion.ApplyRootMotion(1.0f, 1.0f);
    ApplyLocalVelocity(0.95f);
    HitPause(*this, 5.0f);
    HoldWhileA30(*this, t);
    if (own_moves::A(*this, code18::kFollowWindow)) {
        // On a hit the timer goes to 5 and drops to 4 in the same frame. At a timeScale of 1 that
        // frame and the next three (3, 2, 1) ask for nothing, and the one that reaches 0 asks
        // again. Without hits the timer is reset to 1 and runs out on the next frame.
        if (attackHitFlag != 0)
            SetFloat(*this, kDiveRequest, kDivePause);
        // Cleared on each frame of the window, so one hit starts the pause once.
        attackHitFlag = 0;
        SetFloat(*this, kDiveRequest, Float(*this, kDiveRequest) - timeScale);
        if (Float(*this, kDiveRequest) <= 0.0f) {
            SetFloat(*this, kDiveRequest, 1.0f);
            RequestAttackKind7();
        }
        Vib(*this, 0.5f, 2);
    }
    if (own_moves::A(*this, code18::kPulseWindowA))
        AddMotionSound(*this, kDiveCue);
}

namespace {

// Rows for a start on the ground and in the air; the choice is made once, in step 0.
struct cBackRow {
    cCode18Row ground, air;
};
// 241 lists no effects because PairOnA starts them, with a different effect for ground and air.
// 242 lists its own in the rows, and both of its rows have code 19.
const cBackRow k241{{0x84c, 0, {}, 44}, {0x84d, 0, {}, 45}};
const cBackRow k242{{0x88a, 1, {DA(code18::kWp004c, 22, 3, 2), DB(code18::kWp004c, 22, 4, 2)}, 19},
                    {0x88d, 1, {DA(code18::kWp004c, 23, 3, 2), DB(code18::kWp004c, 23, 4, 2)}, 19}};

// 242's rise in B18 (the first two air jumps; the second plays the jump
// effect), then the rise itself or the ground damping.
void BackRise(pl0000& p, bool window)
{
    // The count is tested before it is raised: at 0 the rise starts without the effect, at 1 with
    // it, and at 2 it is refused. Air jumps already counted therefore use up rises.
    if (window && p.airJumpCount < kMaxAirJumps && own_moves::B(p, kTechRiseWindow)) {
        SetFloat(p, kTechRiseSpeed, kRiseVelocity);
        SetInt(p, kRise, 1);
        SetFloat(p, kRiseFrames, kRiseFor);
        if (p.airJumpCount > 0)
            EspManager::CallEffectOnObject(own_moves::kOwnBank, kJumpEffect, &p.timeScaleHandle, &p, -1, nullptr, 0);
        ++p.airJumpCount;
        p.PlaySe(0, static_cast<int>(kPlayerCueTable), 1, 0);
    }
    // Without a rise under way the strike is damped as on the ground, and the rise values below
    // are not read.
    if (Int(p, kRise) == 0) {
        Damp(p, eDamp::kGround);
        return;
    }
    // The upward speed is held at 0.32 for five frames at a timeScale of 1. After that gravity is
    // taken off it until it is no longer positive, and from then on this function leaves it alone.
    if (Float(p, kRiseFrames) > 0.0f) {
        SetFloat(p, kRiseFrames, Float(p, kRiseFrames) - p.timeScale);
        p.mVelocity.y = Float(p, kTechRiseSpeed);
    } else if (p.mVelocity.y > 0.0f) {
        p.mVelocity.y -= p.mGravity * p.timeScale;
    }
}

} // namespace

// 241 and 242: the back strikes; 242 rises in B18, loops four times and
// grows the weapon through its closing motion.
void pl0000::ExecCode18BackStrike()
{
    code18::RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const bool hand = action == Code18HandBackStrike;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            wset::NoteStart(*this);
            mPauseWindowAlt = 1;
            CountChallengeA();
            TurnForAttack(0);
            if (hand)
                CountChallengeA();
            else
                CountChallengeB();
            wset::DischargeAndFlash(*this);
            const bool ground = IsGrounded() != 0;
            const cBackRow& r = hand ? k242 : k241;
            const cCode18Row& row = ground ? r.ground : r.air;
            Play(*this, row.motion, row.seq, hand ? 6.0f : 3.0f);
            t.SendCode(row.code);
            if (hand)
                for (const cEffect& e : row.effects)
                    StartEffect(*this, t, e);
            else
                PairOnA(*this, t, code18::kWp004b, ground ? 19 : 20, 0);
            // 241 stores its start in parameter, 0 for ground and 1 for air; 242 leaves parameter
            // as it was.
            if (!hand)
                parameter = ground ? 0 : 1;
            chargeShotTimer = 0.0f;
            chargeLevel = 0;
            attackHold = 1;
            wset::DischargeAndFlash(*this);
            // BackRise reads these slots from step 1 on. A nonzero value left in actInt[0] by
            // another move would look like a rise already under way.
            SetInt(*this, kRise, 0);
            SetFloat(*this, kTechRiseSpeed, 0.0f);
            SetFloat(*this, kRiseFrames, 0.0f);
            attackFaceTimer = 10.0f;
            mVelocity.y = 0.0f;
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            const bool end = UpdateActionMotion() != 0;
            // 241 consists of this one motion and ends with it; steps 2 to 5 belong to 242.
            if (!hand) {
                Damp(*this, eDamp::kGround);
                if (end) {
                    EndMove(*this);
                    return eFrame::kLeft;
                }
                return eFrame::kOn;
            }
            BackRise(*this, true);
            if (end)
                step = 2;
            return eFrame::kOn;
        }
        case 2:
            Play(*this, 0x88b, 1, 5.0f, 0x40);
            // The rise flag's slot now serves as the loop counter. That works because BackRise is
            // not called during the loops, and the counter is back at 0, meaning no rise, when
            // step 5 calls it.
            SetInt(*this, kRise, kBackLoops);
            go(3);
            return eFrame::kOn;
        case 3:
            // Any speed left from the rise is dropped, so the player hangs while the loops run.
            mVelocity.y = 0.0f;
            if (UpdateActionMotion() != 0) {
                SetInt(*this, kRise, Int(*this, kRise) - 1);
                if (Int(*this, kRise) <= 0)
                    step = 4;
            }
            return eFrame::kOn;
        case 4:
            Play(*this, 0x88c, 1, 5.0f);
            attackHold = 1;
            SetFloat(*this, 4, 0.0f);
            go(5);
            return eFrame::kOn;
        case 5: {
            const bool end = UpdateActionMotion() != 0;
            // The weapon grows on each frame until the end window opens, not just once.
            if (!own_moves::A(*this, code18::kEndWindow))
                t.Grow();
            // With false no new rise can start during the closing motion.
            BackRise(*this, false);
            if (end) {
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
    FaceWhileTimed(*this);
    // A speed of 0 is passed here, where the lunge strings pass their decaying actVec speed.
    AttackLunge(mAttackTarget, 0.0f, 0, 0);
    ApplyLocalVelocity(0.95f);
    // Does the work of HitPause with 3 frames, and also raises the hand weapon's hit mark for the
    // frame.
    if (AnyAttackHit() != 0) {
        frame.frameHandAttackHit = 1;
        mNoAttackTimer = 3.0f;
        HitVibration(0);
    }
    HoldWhileA30(*this, t);
}
