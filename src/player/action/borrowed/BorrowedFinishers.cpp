// The finishers with a held object, after 220 and 221: the default set's
// 251 and 252 and wp0170's 255 and 256. An opening, a lunge of six frames
// that stops at the first hit, the finisher; a counted hit breaks the
// object, which is released at the motion's next B14.

#include "player/action/borrowed/Borrowed.h"

#include "player/action/code18/Code18Set.h"

namespace borrowed {

namespace {

// Plays the three-stage finishers from one table per action: an opening, a short forward lunge and
// a closing blow. Steps 0, 2 and 4 each start a stage, and steps 1, 3 and 5 wait for its end. The
// steps only write the lunge speed into the work vector; the code after RunSteps reads it, moves
// the player and lets it decay. That tail replaces the shared FrameTail but keeps its order of use
// count, break rule and hit feedback.
constexpr float kFinisherLungeFrames = 6.0f;
constexpr float kFinisherLungeSpeed = 0.5f;
constexpr float kFinisherLungeDecay = 0.3f;
constexpr float kFinisherFace = 15.0f;
// The same slot as kStartMark, which StartMotion sets to 1, so the lunge time has to be written
// after the stage is started.
constexpr int kFinisherLungeTime = 0;  // actFloat[0]
constexpr int kFinisherVec = code18::actVec;

struct cFinisherStage {
    std::int16_t motion;
    std::int16_t command;
    std::uint32_t flags;
    float blend;
};

struct cFinisherSet {
    const char* pack;
    std::uint32_t fixedBank;  // 0: the default set's bank
    cFinisherStage stages[3];
    // The opening's effect (ground, air) and the finisher's, with handles.
    std::int16_t openEffect[2];
    std::int8_t openHandle;
    // Indexed like openEffect: 0 on the ground, 1 in the air, by the player's state in the frame
    // the effect starts and not by the action number.
    std::int16_t closeEffect[2];
    std::int8_t closeHandle;
    bool closeVibration;
};

const cFinisherSet k251{"pl0010.dat", 0,
                        {{0x846, 6, 0, 6.0f}, {0x847, 7, 0x40, 6.0f}, {0x848, 8, 0, 6.0f}},
                        {7, 17}, 2, {8, 18}, 0, true};
const cFinisherSet k252{"pl0010.dat", 0,
                        {{0x849, 6, 0, 6.0f}, {0x84a, 7, 0x40, 6.0f}, {0x84b, 8, 0, 6.0f}},
                        {7, 17}, 2, {8, 18}, 0, true};
const cFinisherSet k255{"wp0170.dat", 0x30170,
                        {{0x8b6, 6, 0, 6.0f}, {0x8b7, 7, 0x240, 3.0f}, {0x8b8, 8, 0x200, 6.0f}},
                        {6, 6}, 2, {7, 7}, 0, false};
const cFinisherSet k256{"wp0170.dat", 0x30170,
                        {{0x8b9, 9, 0, 6.0f}, {0x8ba, 10, 0x240, 3.0f}, {0x8bb, 11, 0x200, 6.0f}},
                        {8, 8}, 2, {9, 9}, 0, false};

const cFinisherSet& FinisherSetOf(int action)
{
    switch (action) {
    case DefaultAirFinisher:
        return k252;
    case Wp0170GroundFinisher:
        return k255;
    case Wp0170AirFinisher:
        return k256;
    default:
        return k251;
    }
}

// The set's effect on the player and on the object; none without one.
void FinisherEffect(pl0000& p, const cFinisherSet& s, int number, int handle)
{
    // Needed for the sets with a fixed bank: StartEffect stops by itself on bank 0, but with
    // 0x30170 the player's effect would still start after the object is gone.
    if (p.HeldObject() == nullptr)
        return;
    const std::uint32_t bank = s.fixedBank != 0 ? s.fixedBank : DefaultBank(p);
    StartEffect(p, bank, Sub(number, handle));
    StartEffect(p, bank, Obj(number, handle));
}

void StartStage(pl0000& p, const cFinisherSet& s, int stage)
{
    const cFinisherStage& m = s.stages[stage];
    // Each stage start sets the use latch again, so a hit in any of the three stages can break the
    // object.
    StartMotion(p, s.pack, m.motion, m.blend, m.flags);
    Command(p, m.command);
}

} // namespace

void ExecFinisher(pl0000& p)
{
    Prologue(p, false);
    const cFinisherSet& s = FinisherSetOf(p.action);
    const int air = p.IsGrounded() != 0 ? 0 : 1;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            StartStage(p, s, 0);
            FinisherEffect(p, s, s.openEffect[air], s.openHandle);
            // Sets the vector to 0, 0, 0, 1. The tail reads element 2 in this same frame, so a
            // value left by an earlier action would push the player.
            for (int i = 0; i < 4; ++i)
                p.actionWork.SetFloat(kFinisherVec + i, i == 3 ? 1.0f : 0.0f);
            p.attackFaceTimer = kFinisherFace;
            go(1);
            return eFrame::kOn;
        case 1:
            Command(p, s.stages[0].command);
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            if (p.UpdateActionMotion() != 0)
                p.step = 2;
            return eFrame::kOn;
        case 2:
            StartStage(p, s, 1);
            // Must follow StartStage, which has just put 1 in this slot; in the other order the
            // lunge would last one frame instead of six at normal speed.
            SetFloat(p, kFinisherLungeTime, kFinisherLungeFrames);
            go(3);
            return eFrame::kOn;
        case 3:
            Command(p, s.stages[1].command);
            // Written again each lunge frame, because the tail shrinks it after use; this keeps
            // the speed at 0.5 for the whole lunge.
            p.actionWork.SetFloat(kFinisherVec + 2, kFinisherLungeSpeed);
            // The motion's end is ignored here: only a hit or the timer leaves this step.
            p.UpdateActionMotion();
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            if (p.AnyAttackHit() != 0) {
                p.step = 4;
            } else {
                // Counts in scaled time: six passes at a timeScale of 1, twelve at 0.5.
                SetFloat(p, kFinisherLungeTime, Float(p, kFinisherLungeTime) - p.timeScale);
                if (Float(p, kFinisherLungeTime) <= 0.0f)
                    p.step = 4;
            }
            return eFrame::kOn;
        case 4:
            StartStage(p, s, 2);
            FinisherEffect(p, s, s.closeEffect[air], s.closeHandle);
            p.attackFaceTimer = kFinisherFace;
            if (s.closeVibration)
                p.Vibrate(0.7f, 0.7f, 10);
            go(5);
            return eFrame::kOn;
        case 5:
            Command(p, s.stages[2].command);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    code18::FaceWhileTimed(p);
    p.AttackLunge(p.mAttackTarget, p.actionWork.Float(kFinisherVec + 2), 0, 0);
    // Once step 3 stops writing the speed, the tail uses 0.5, 0.35, 0.245 and so on at a timeScale
    // of 1, so the player slides out of the lunge instead of stopping dead. At 0.5 the factor is
    // 0.85.
    const float keep = 1.0f - kFinisherLungeDecay * p.timeScale;
    for (int i = 0; i < 4; ++i)
        p.actionWork.SetFloat(kFinisherVec + i, p.actionWork.Float(kFinisherVec + i) * keep);
    p.ApplyLocalVelocity(0.95f);
    // With breaks set, the first counted hit breaks the object at once. This comes before
    // BreakRule so that a hit in a B14 frame releases the object in that same frame.
    CountUses(p, true);
    BreakRule(p);
    HitFeedback(p, 3.0f, false);
}

} // namespace borrowed

void pl0000::ExecBorrowedFinisher() { borrowed::ExecFinisher(*this); }
