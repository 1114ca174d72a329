// The foot moves of the heavy weapons (motions in "wp0162.dat"). The
// shock rings of wp0126 and wp0163 (270 on the ground, 271 in the air,
// after 233 and 234): a wind-up, a loop while the foot button stays down,
// the release; in A6 the weapon breaks and the rings go out (8 after a
// full hold, else 4), and the weapon is released at the next B14. 271 then
// falls and lands. The foot technique of wp0160 and wp0165 (272, 273,
// after 235 and 236): the same wind-up and loop, a strike, a steered drift
// of 10 loops after a full hold (else 5) whose start breaks the weapon,
// the finish.

#include "player/action/borrowed/Borrowed.h"

#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/code18/Code18Set.h"
#include "player/action/wset/WsetFrame.h"
#include "state/GameProgress.h"

namespace borrowed {

namespace {

constexpr char kRingPack[] = "wp0162.dat";
// actInt[0] is the use latch, set at every motion start: the full hold
// keeps a word of its own.
constexpr int kRingFullHold = 2;  // actInt[2]
constexpr int kRingHold = 4;      // actFloat[4]
constexpr int kRingAirTime = 1;   // actFloat[1]
constexpr int kRingDriftLoops = 1;  // actInt[1]
constexpr std::uint32_t kRingLoopFlags = 0x40;
constexpr std::uint32_t kRingCues = 0x30126;
constexpr int kRingLoopCue = 7;
constexpr int kTechniqueLoopCue = 11;
constexpr int kTechniqueFullLoops = 10;
constexpr int kTechniqueShortLoops = 5;

struct cRingStage {
    std::int16_t motion;
    std::int16_t command;
    cEffect effect;
};
struct cRingMove {
    cRingStage windUp, loop, release, fall, landing;
};
const cRingMove k270{{0x890, 1, OnHandle(12, 2)}, {0x891, 2, {}}, {0x892, 3, Full(13)}, {-1, -1, {}}, {-1, -1, {}}};
const cRingMove k271{{0x896, 1, OnHandle(17, 2)}, {0x897, 2, {}}, {0x898, 7, Full(18, 2)}, {0x89c, 8, {}},
                     {0x89d, 9, OnHandle(19)}};
struct cTechniqueMove {
    cRingStage windUp, loop, strike, drift, finish;
};
const cTechniqueMove k272{{0x890, 1, OnHandle(12, 2)}, {0x891, 2, {}}, {0x893, 4, Full(13, 2)}, {0x894, 5, {}},
                          {0x895, 6, OnHandle(14)}};
const cTechniqueMove k273{{0x896, 1, OnHandle(15, 2)}, {0x897, 2, {}}, {0x899, 4, Full(14, 2)}, {0x89a, 5, {}},
                          {0x89b, 6, OnHandle(17)}};

bool FootDown(pl0000& p) { return (p.padDown & cGameProgress::GetActionButtons(own_moves::kFootButton)) != 0; }

void RingHoldCount(pl0000& p)
{
    if (FootDown(p)) {
        SetFloat(p, kRingHold, Float(p, kRingHold) + p.timeScale);
        if (Float(p, kRingHold) >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        SetFloat(p, kRingHold, 0.0f);
        p.attackHold = 0;
    }
}

void PlayStage(pl0000& p, const cRingStage& s, std::uint32_t flags = 0)
{
    p.PlayActionMotion(kRingPack, s.motion, 0, 6.0f, 0.0f, flags);
    SetInt(p, kUseLatch, 1);
    const std::uint32_t bank = OwnBank(p);
    StartEffect(p, bank, s.effect);
    HeavyCopies(p, s.effect);
    Command(p, s.command);
}

void RingDamp(pl0000& p) { p.AirDampVelocity(p.mAttackTarget, -0.1f, 0); }

// 271 and 272 hang while winding up, looping and releasing (as 234 and 235).
void Hang(pl0000& p)
{
    if (p.action == HeavyRingAir || p.action == HeavyTechniqueGround) {
        p.frame.moveFrameWord = 0;
        p.mVelocity.y = 0.0f;
    }
}

// The loop's cue from the heavy weapons' table, stopped with the motion.
void LoopCue(pl0000& p, int entry)
{
    const int id = p.PlaySe(entry, static_cast<int>(kRingCues), 1, 0);
    if (id != 0)
        p.motion.sounds.Add(id, 0.0f);
}

// A frame of the wind-up: at its end the held loop (step 2) after a full
// hold, else the release (4).
void WindUpFrame(pl0000& p, int command)
{
    Command(p, command);
    RingDamp(p);
    Hang(p);
    RingHoldCount(p);
    if (p.UpdateActionMotion() != 0)
        p.step = p.attackHold != 0 ? 2 : 4;
}

// A frame of the held loop: the release (4) at its end (a full hold) or
// once let go. The ground technique damps twice (as 235).
void HeldLoopFrame(pl0000& p, int command)
{
    Command(p, command);
    p.Vibrate(0.5f, 0.5f, 2);
    RingDamp(p);
    Hang(p);
    if (p.action == HeavyTechniqueGround)
        RingDamp(p);
    if (p.UpdateActionMotion() != 0) {
        SetInt(p, kRingFullHold, 1);
        p.step = 4;
    } else if (!FootDown(p)) {
        p.attackHold = 0;
        p.step = 4;
    }
}

// Steps 0-3 of both: the wind-up with the hold count, the held loop with
// its cue; false for the later steps.
bool WindUpSteps(pl0000& p, const cRingStage& windUp, const cRingStage& loop, int loopCue,
                 const own_moves::cStepGo& go)
{
    switch (p.step) {
    case 0:
        wset::NoteStart(p);
        p.mPauseWindowAlt = 1;
        PlayStage(p, windUp);
        p.attackHold = 0;
        SetFloat(p, kRingHold, 0.0f);
        SetInt(p, kRingFullHold, 0);
        SetFloat(p, kRingAirTime, 0.0f);
        go(1);
        return true;
    case 1:
        WindUpFrame(p, windUp.command);
        return true;
    case 2:
        PlayStage(p, loop, kRingLoopFlags);
        LoopCue(p, loopCue);
        go(3);
        return true;
    case 3:
        HeldLoopFrame(p, loop.command);
        return true;
    default:
        return false;
    }
}

// The tail of both: root motion whatever the target's distance, the local
// velocity, the use count and the break rule.
void RootUseTail(pl0000& p)
{
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    p.ApplyLocalVelocity(0.95f);
    CountUses(p);
    BreakRule(p);
}

} // namespace

void ExecRing(pl0000& p)
{
    Prologue(p, false);
    const bool air = p.action == HeavyRingAir;
    const cRingMove& m = air ? k271 : k270;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        if (WindUpSteps(p, m.windUp, m.loop, kRingLoopCue, go))
            return eFrame::kOn;
        switch (p.step) {
        case 4:
            PlayStage(p, m.release);
            go(5);
            return eFrame::kOn;
        case 5:
            Command(p, m.release.command);
            p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
            RingDamp(p);
            if (!air)
                return EndIf(p, p.UpdateActionMotion() != 0);
            Hang(p);
            if (p.UpdateActionMotion() != 0)
                p.step = 6;
            return eFrame::kOn;
        case 6:
            PlayStage(p, m.fall, kRingLoopFlags);
            p.mVelocity.y = p.mGravity * -60.0f;
            go(7);
            return eFrame::kOn;
        case 7:
            Command(p, m.fall.command);
            SetFloat(p, kRingAirTime, Float(p, kRingAirTime) + p.timeScale);
            p.UpdateActionMotion();
            return eFrame::kOn;
        case 8:
            PlayStage(p, m.landing);
            go(9);
            return eFrame::kOn;
        case 9:
            Command(p, m.landing.command);
            p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    RootUseTail(p);
    if (own_moves::A(p, kChainWindow)) {
        if (cEnemyWeapon* w = p.HeldWeapon())
            w->BreakNow();
        p.SpawnShockRing(Int(p, kRingFullHold));
        p.Vibrate(1.0f, 1.0f, 15);
    }
}

void ExecTechnique(pl0000& p)
{
    Prologue(p, false);
    const cTechniqueMove& m = p.action == HeavyTechniqueAir ? k273 : k272;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        if (WindUpSteps(p, m.windUp, m.loop, kTechniqueLoopCue, go))
            return eFrame::kOn;
        switch (p.step) {
        case 4:
            p.mPauseWindowAlt = 1;
            PlayStage(p, m.strike);
            p.attackHold = 0;
            SetFloat(p, kRingHold, 0.0f);
            SetInt(p, kRingDriftLoops, Int(p, kRingFullHold) != 0 ? kTechniqueFullLoops : kTechniqueShortLoops);
            go(5);
            return eFrame::kOn;
        case 5:
            Command(p, m.strike.command);
            RingDamp(p);
            Hang(p);
            if (p.UpdateActionMotion() != 0)
                p.step = 6;
            return eFrame::kOn;
        case 6:
            PlayStage(p, m.drift, kRingLoopFlags);
            if (cEnemyWeapon* w = p.HeldWeapon())
                w->BreakNow();
            for (int i = 0; i < 4; ++i)
                p.actionWork.SetFloat(code18::actVec + i, i == 3 ? 1.0f : 0.0f);
            go(7);
            return eFrame::kOn;
        case 7:
            Command(p, m.drift.command);
            code18::Drift(p);
            RingDamp(p);
            if (p.UpdateActionMotion() != 0) {
                SetInt(p, kRingDriftLoops, Int(p, kRingDriftLoops) - 1);
                if (Int(p, kRingDriftLoops) < 1)
                    p.step = 8;
            }
            return eFrame::kOn;
        case 8:
            PlayStage(p, m.finish);
            p.targetAngle = p.Angles().y;
            if (p.stick.mStickMag2 > own_moves::kPushed)
                p.FaceStickDirection();
            go(9);
            return eFrame::kOn;
        case 9: {
            Command(p, m.finish.command);
            p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
            const bool ended = p.UpdateActionMotion() != 0;
            RingDamp(p);
            p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
            return EndIf(p, ended);
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    RootUseTail(p);
    if (p.AnyAttackHit() != 0) {
        p.mNoAttackTimer = 3.0f;
        p.HitVibration(0);
    }
}

} // namespace borrowed

void pl0000::ExecBorrowedRing() { borrowed::ExecRing(*this); }
void pl0000::ExecBorrowedTechnique() { borrowed::ExecTechnique(*this); }
