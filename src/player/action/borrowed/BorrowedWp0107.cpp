// wp0107's moves (motions in "wp0107.dat"): the slash 278 (after 239: one
// strike steered by the stick in A3, probing the ground ahead in A23) and
// the kick 279 (after 240: an opening, two loops asking the kind-6 attack
// in A6, a close). Both use the weapon once in every frame of A6.

#include "player/action/borrowed/Borrowed.h"

#include "hw/math/HwAngle.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/code18/Code18Set.h"

namespace borrowed {

namespace {

// Two moves of one weapon run as step machines that share a motion pack, an effect bank and small
// per-frame helpers. The slash starts a single motion and plays it to its end while the tail turns
// the player to the target and lets the stick bend the course. The kick goes through an opening, a
// looped middle and a close, and asks for its attack again and again while the chain window is
// open. Both skip their tail once the steps report that the move was left.
constexpr char kSlashPack[] = "wp0107.dat";
constexpr std::uint32_t kSlashBank = kWp0107;
constexpr int kSlashEffect = 4, kSlashHitEffect = 5, kKickEffect = 3;
constexpr int kSlashCue = 1, kKickCue = 2;
constexpr float kSlashFace = 95.0f;
constexpr int kSteerWindowA = 3;
constexpr float kSteerTurn = 0.006981317f;  // 0.4 degree
constexpr int kProbeWindowA = 23;
// The loop count and the request timer share index 0 without clashing, as one lives in the int
// slots and the other in the float slots.
constexpr int kKickLoops = 0;     // actInt[0]
constexpr int kKickRequest = 0;   // actFloat[0]
constexpr float kKickPause = 5.0f;

// One use in every frame of A6 while the weapon is held.
void UseInA6(pl0000& p)
{
    if (!own_moves::A(p, kChainWindow))
        return;
    if (cEnemyWeapon* w = p.HeldWeapon())
        w->CountUse();
}

// There is no latch: a window that stays open for three frames calls PlaySe three times.
void CueInA18(pl0000& p, int cue)
{
    if (!own_moves::A(p, kPulseWindow))
        return;
    if (cEnemyWeapon* w = p.HeldWeapon())
        w->PlaySe(cue);
}

void HitPauseFrames(pl0000& p)
{
    if (p.AnyAttackHit() != 0) {
        // Set back to 5 on each frame with a hit, so it runs from the latest hit and not from the
        // first.
        p.mNoAttackTimer = 5.0f;
        p.HitVibration(0);
    }
}

} // namespace

void ExecSlash(pl0000& p)
{
    Prologue(p, false);
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            StartMotion(p, kSlashPack, 0x85d);
            Command(p, 1);
            // Both effects depend on the held object; without it the slash still plays its motion
            // and sends its command.
            if (p.HeldObject() != nullptr) {
                StartEffect(p, kSlashBank, Full(kSlashEffect));
                StartEffect(p, kSlashBank, Obj(kSlashEffect));
            }
            p.attackFaceTimer = kSlashFace;
            go(1);
            return eFrame::kOn;
        case 1:
            Command(p, 1);
            p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    p.ApplyLocalVelocity(0.95f);
    HitPauseFrames(p);
    // This function sets no step above 1, so in its own flow the timer alone decides how long the
    // player is turned towards the target.
    if (p.attackFaceTimer > 0.0f || p.step > 1) {
        p.FaceObject(p.mAttackTarget, 0);
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    // Runs after the turn to the target, so the stick adds to that turn. Ten frames at timeScale 1
    // come to 4 degrees. A stickAngle of exactly 0 counts as the negative side, and WrapAngle
    // brings the sum back into the angle range.
    if (own_moves::A(p, kSteerWindowA) && p.stick.mStickMag2 > own_moves::kPushed) {
        const float turn = kSteerTurn * p.timeScale;
        p.Angles().y = WrapAngle(p.Angles().y + (p.stickAngle > 0.0f ? turn : -turn));
    }
    CueInA18(p, kSlashCue);
    if (own_moves::A(p, kProbeWindowA))
        code18::ProbeFrame(p, kSlashBank, kSlashHitEffect);
    UseInA6(p);
    BreakRule(p);
}

void ExecKick107(pl0000& p)
{
    Prologue(p, false);
    // Comes before the steps, so the clearing of attackHitFlag in step 0 has the last word on the
    // starting frame.
    p.NoteAttackHit();
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            StartMotion(p, kSlashPack, 0x85a);
            Command(p, 2);
            StartEffect(p, kSlashBank, OnHandle(kKickEffect, 2));
            StartEffect(p, kSlashBank, Obj(kKickEffect, 2));
            p.attackHitFlag = 0;
            go(1);
            return eFrame::kOn;
        case 1: {
            Command(p, 2);
            const bool end = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            p.frame.moveFrameWord = 0;
            // Set after the damping so that it overrides the vertical speed left by it: the
            // opening neither rises nor falls.
            p.mVelocity.y = 0.0f;
            if (end)
                p.step = 2;
            return eFrame::kOn;
        }
        case 2:
            p.PlayActionMotion(kSlashPack, 0x85b, 0, 0.0f, 0.0f, 0x240);
            Command(p, 3);
            // Two passes: the first motion end takes the count from 2 to 1 and stays in step 3,
            // the second takes it to 0 and moves to the close.
            SetInt(p, kKickLoops, 2);
            // Starting from zero makes the first frame of the window ask for the attack at once.
            SetFloat(p, kKickRequest, 0.0f);
            go(3);
            return eFrame::kOn;
        case 3: {
            Command(p, 3);
            const bool end = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
            if (end) {
                SetInt(p, kKickLoops, Int(p, kKickLoops) - 1);
                if (Int(p, kKickLoops) < 1)
                    p.step = 4;
            }
            return eFrame::kOn;
        }
        case 4:
            p.PlayActionMotion(kSlashPack, 0x85c, 0, 6.0f, 0.0f, 0x200);
            Command(p, 4);
            go(5);
            return eFrame::kOn;
        case 5:
            Command(p, 4);
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    p.ApplyLocalVelocity(0.95f);
    HitPauseFrames(p);
    // Paces the attack requests. Without a hit the timer goes from 1 to 0 and asks on each frame
    // at timeScale 1, or on every second one at 0.5. A hit raises it to 5, which then runs 4, 3,
    // 2, 1, 0, so the next request comes on the fifth frame, counting the hit's own.
    if (own_moves::A(p, kChainWindow)) {
        if (p.attackHitFlag != 0)
            SetFloat(p, kKickRequest, kKickPause);
        // Cleared as soon as it is used; left set, it would put the timer back to 5 each frame and
        // no further request would come.
        p.attackHitFlag = 0;
        SetFloat(p, kKickRequest, Float(p, kKickRequest) - p.timeScale);
        if (Float(p, kKickRequest) <= 0.0f) {
            SetFloat(p, kKickRequest, 1.0f);
            p.RequestAttackKind6();
        }
        p.Vibrate(0.5f, 0.5f, 2);
    }
    CueInA18(p, kKickCue);
    UseInA6(p);
    BreakRule(p);
}

} // namespace borrowed

void pl0000::ExecBorrowedSlash() { borrowed::ExecSlash(*this); }
void pl0000::ExecBorrowedKick107() { borrowed::ExecKick107(*this); }
