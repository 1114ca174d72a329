// The three-hit strings with a held object: 246 and 247 (the wp0101 group,
// after 215 and 216, the air string's third hit plunging and landing), the
// default set's 249 and 250 (whose third air hit ends like the others),
// the gm0189 string 280 and the gm018a swing 281 (with the room script's
// hit-stop pause).

#include "player/action/borrowed/Borrowed.h"

#include "obj/RoomEventFlags.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/code18/Code18Set.h"

#include <algorithm>

namespace borrowed {

namespace {

// Eight string moves run through one step machine fed by constant tables. ExecString takes the set
// from the action and the hit from the parameter, then runs the prologue, the current step and a
// closing tail. Steps 0 and 1 start a hit and play it out. A set with a plunge motion leads its
// third hit on to steps 2 and 3 for the fall and steps 4 and 5 for the landing. The per-move work
// slots hold the air time, the landing shake and the gimmick pause between frames, so step 0 has
// to run before the later steps read them.
constexpr int kNoMotion = -1;
constexpr int kNoCommand = -1;
constexpr std::uint32_t kPlungeFlags = 0x40;
constexpr int kPlungeStep = 2;
constexpr int kPauseTimer = 1;  // actFloat[1] of 280 and 281
// Counted down by timeScale, so it lasts 120 calls at timeScale 1 and 240 at 0.5.
constexpr float kPauseFrames = 120.0f;
constexpr float kPauseHold = 2.0f;
constexpr int kLandingShake = 3;  // actFloat[3] of 247
constexpr float kLandingShakeFrames = 10.0f;

enum class eBank : std::uint8_t { kOwn, kDefault, kFixed };
enum class eDamp : std::uint8_t { kGround, kAir, kAirAlways };

// The defaults of -1 mark an empty entry. A string without a plunge is written as {} and
// recognised by that motion number.
struct cHit {
    std::int16_t motion = kNoMotion;
    std::int16_t command = kNoCommand;
    // Six slots because the third hit of k258 fills them all. PlayHit hands every slot to
    // StartEffect, empty ones included.
    cEffect effects[6] = {};
};

// The tables below fill this struct by position, so a field put in the middle shifts the values
// after it. New fields belong at the end with a default, as pulses has, so that the shorter tables
// still mean the same.
struct cStringSet {
    const char* pack;
    eBank bank;
    std::uint32_t fixedBank;  // the bank without an object (kOwn) or always (kFixed)
    cHit hits[3];
    // A motion other than -1 here is what turns on steps 2 to 5. Step 2 plays the motion itself
    // instead of calling PlayHit, so effects listed in this entry are not started.
    cHit plunge;
    cHit landing;
    // A factor on mGravity, not a speed by itself: -60 in k247 gives four times the fall speed of
    // -15 in k258.
    float plungeSpeed;
    float plungeBlend;
    // Used while a hit plays in step 1. The landing in step 5 uses the ground damping whatever is
    // set here.
    eDamp damp;
    float hitTimer;
    bool cue;    // the object's cue 30 in A18
    bool pause;  // the gimmick pause
    bool spinButton;
    bool pulses = false;  // A20 and A21 of the code-18 string B
};

const cStringSet k246{"wp012e.dat",
                      eBank::kOwn,
                      kWp0101,
                      {{0x820, 0, {Full(1), Obj(1)}}, {0x821, 1, {Full(2), Obj(1)}}, {0x822, 2, {Full(3), Obj(3)}}},
                      {},
                      {},
                      0.0f,
                      0.0f,
                      eDamp::kGround,
                      3.0f,
                      false,
                      false,
                      true};
// The third hit runs on from 0x825 into the plunge 0x826 and then the landing 0x827, with commands
// 5, 6 and 7 in step with them.
const cStringSet k247{"wp012e.dat",
                      eBank::kOwn,
                      kWp0101,
                      {{0x823, 3, {Sub(4), Obj(4)}}, {0x824, 4, {Sub(5), Obj(5)}}, {0x825, 5, {Sub(6, 2), Obj(6)}}},
                      {0x826, 6, {}},
                      {0x827, 7, {Full(7), Obj(7)}},
                      -60.0f,
                      6.0f,
                      eDamp::kAir,
                      2.0f,
                      false,
                      false,
                      true};
const cStringSet k257{"wp0106.dat",
                      eBank::kOwn,
                      kWp0106,
                      {{0x850, 0, {Full(0), Obj(0)}},
                       {0x851, 1, {Full(1), Obj(1), Pair(2)}},
                       {0x852, 2, {Full(3), Obj(3), Pair(4)}}},
                      {},
                      {},
                      0.0f,
                      0.0f,
                      eDamp::kGround,
                      3.0f,
                      false,
                      false,
                      false,
                      true};
// Has the plunge and landing of k247 but a slower fall, no blend into the plunge and damping that
// stays in its air form without a target.
const cStringSet k258{"wp0106.dat",
                      eBank::kOwn,
                      kWp0106,
                      {{0x853, 3, {Sub(5), Obj(5)}},
                       {0x854, 4, {Sub(6), Obj(6), Pair(7)}},
                       {0x855, 5, {Obj(15, 2), Obj(12, 2), Obj(13, 2), Pair(15, 2), Pair(12, 2), Pair(13, 2)}}},
                      {0x856, 6, {}},
                      {0x857, 7, {Full(14), Obj(14), Pair(14)}},
                      -15.0f,
                      0.0f,
                      eDamp::kAirAlways,
                      2.0f,
                      false,
                      false,
                      false,
                      true};
const cStringSet k249{"pl0010.dat",
                      eBank::kDefault,
                      0,
                      {{0x840, 0, {Sub(1), Obj(1)}}, {0x841, 1, {Sub(2), Obj(2)}}, {0x842, 2, {Sub(3), Obj(3)}}},
                      {},
                      {},
                      0.0f,
                      0.0f,
                      eDamp::kGround,
                      3.0f,
                      true,
                      false,
                      false};
// An air string with no plunge entry: its third hit ends from step 1 like the first two.
const cStringSet k250{"pl0010.dat",
                      eBank::kDefault,
                      0,
                      {{0x843, 3, {Sub(4), Obj(4)}}, {0x844, 4, {Sub(5), Obj(5)}}, {0x845, 5, {Sub(6, 2), Obj(6, 2)}}},
                      {},
                      {},
                      0.0f,
                      0.0f,
                      eDamp::kAirAlways,
                      2.0f,
                      false,
                      false,
                      false};
const cStringSet k280{"gm0189.dat",
                      eBank::kFixed,
                      kGm0189,
                      {{0x871, kNoCommand, {Sub(2), Obj(2)}},
                       {0x872, kNoCommand, {Sub(3), Obj(3)}},
                       {0x873, kNoCommand, {Sub(4), Obj(4)}}},
                      {},
                      {},
                      0.0f,
                      0.0f,
                      eDamp::kGround,
                      3.0f,
                      true,
                      true,
                      false};
// One motion: the plain Check never chains it.
const cStringSet k281{"gm018a.dat",
                      eBank::kFixed,
                      kGm018a,
                      {{0x870, kNoCommand, {Full(0), Obj(0)}}, {}, {}},
                      {},
                      {},
                      0.0f,
                      0.0f,
                      eDamp::kGround,
                      3.0f,
                      true,
                      true,
                      false};

// An action without a case plays k246, so a new string needs its case here as well as its table.
const cStringSet& SetOf(int action)
{
    switch (action) {
    case BorrowedAirString:
        return k247;
    case BorrowedGroundStringB:
        return k257;
    case BorrowedAirStringB:
        return k258;
    case DefaultGroundString:
        return k249;
    case DefaultAirString:
        return k250;
    case GimmickString:
        return k280;
    case GimmickSwing:
        return k281;
    default:
        return k246;
    }
}

// Chosen again at the start of each hit, so a change of held object between two hits changes the
// effects too. For k247 an own bank of 0 falls back to kWp0101; the kDefault sets ignore their
// fixedBank.
std::uint32_t BankOf(pl0000& p, const cStringSet& s)
{
    switch (s.bank) {
    case eBank::kDefault:
        return DefaultBank(p);
    case eBank::kFixed:
        // The gimmick banks start nothing once the object is gone.
        return p.HeldObject() != nullptr ? s.fixedBank : 0;
    default: {
        const std::uint32_t own = OwnBank(p);
        return own != 0 ? own : s.fixedBank;
    }
    }
}

void Damp(pl0000& p, eDamp d)
{
    switch (d) {
    case eDamp::kGround:
        p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
        return;
    case eDamp::kAir:
        if (p.mAttackTarget != nullptr)
            p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
        else
            p.AirDampVelocity(nullptr, -0.1f, 0);
        return;
    case eDamp::kAirAlways:
        p.AirDampVelocity(p.mAttackTarget, 0.0f, 1);
        return;
    }
}

// Starts a hit or a landing: motion first, then the effects, then the command. Both callers in
// this file leave flags and blend at their defaults.
void PlayHit(pl0000& p, const cStringSet& s, const cHit& h, std::uint32_t flags = 0, float blend = 6.0f)
{
    StartMotion(p, s.pack, h.motion, blend, flags);
    const std::uint32_t bank = BankOf(p, s);
    for (const cEffect& e : h.effects)
        StartEffect(p, bank, e);
    Command(p, h.command);
    if (s.pause) {
        // The room script is asked once per hit. Without a request the slot is set to zero, so a
        // pause left from the hit before can't hold this one.
        SetFloat(p, kPauseTimer, RoomScriptPauseRequested() != 0 ? kPauseFrames : 0.0f);
    }
}

void StepPause(pl0000& p)
{
    if (Float(p, kPauseTimer) <= 0.0f)
        return;
    SetFloat(p, kPauseTimer, Float(p, kPauseTimer) - p.timeScale);
    // Written again on each paused call, including the one that brings the timer to zero or below;
    // after that the early return leaves hitStopLength alone.
    p.hitStopLength = kPauseHold;
}

} // namespace

bool GimmickPaused(const pl0000& p)
{
    // The step test comes before the timer because PlayHit writes that slot in step 0; until then
    // its value says nothing about a pause.
    return (p.action == GimmickString || p.action == GimmickSwing) && p.step >= 1 && Float(p, kPauseTimer) > 0.0f;
}

void ExecString(pl0000& p)
{
    const cStringSet& s = SetOf(p.action);
    Prologue(p, s.spinButton);
    // The gimmick pause holds the move where it is (motion, steps, tail)
    // until it runs out.
    if (GimmickPaused(p)) {
        StepPause(p);
        return;
    }
    // A parameter outside the three hits is pulled in: -1 plays the first hit and 5 the third.
    const int n = std::clamp(p.parameter, 0, 2);
    const bool plunges = s.plunge.motion != -1 && n == 2;
    // The entry follows from the step on arrival, since nothing is kept between frames. With the
    // third hit of k247, step 1 gives hits[2], step 3 the plunge and step 5 the landing. Without a
    // plunge it stays hits[n] at any step.
    const cHit* hit = p.step >= 4 && plunges ? &s.landing : p.step >= 2 && plunges ? &s.plunge : &s.hits[n];
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            PlayHit(p, s, s.hits[n]);
            // The fall is counted from zero for each hit. The pausing sets leave the slot as
            // PlayHit left it, and they have no plunge that would count in it.
            SetFloat(p, kAirTime, s.pause ? Float(p, kAirTime) : 0.0f);
            go(1);
            return eFrame::kOn;
        case 1: {
            Command(p, hit->command);
            const bool end = p.UpdateActionMotion() != 0;
            Damp(p, s.damp);
            // The end of the third hit leads to the plunge instead of ending the move; EndIf is
            // reached for the other hits and for sets without a plunge.
            if (end && plunges) {
                p.step = kPlungeStep;
                return eFrame::kOn;
            }
            return EndIf(p, end);
        }
        case 2:
            // hit was chosen from the step at entry, so it is set again here to stay right if the
            // step changes within one call.
            hit = &s.plunge;
            p.mPauseWindowAlt = 1;
            p.TurnForAttack(0);
            p.PlayActionMotion(s.pack, s.plunge.motion, 0, s.plungeBlend, 0.0f, kPlungeFlags);
            Command(p, s.plunge.command);
            p.mVelocity.y = p.mGravity * s.plungeSpeed;
            go(3);
            return eFrame::kOn;
        case 3:
            Command(p, hit->command);
            SetFloat(p, kAirTime, Float(p, kAirTime) + p.timeScale);
            // The result is dropped on purpose of the step: the end of the falling motion doesn't
            // end the move. Step 3 has no exit of its own and stays until the step or action is
            // changed elsewhere.
            p.UpdateActionMotion();
            return eFrame::kOn;
        case 4:
            hit = &s.landing;
            // The air string's landing shakes for ten frames.
            if (p.action == BorrowedAirString) {
                p.motion.SetEffectFadeFrames(kLandingShakeFrames);
                SetFloat(p, kLandingShake, kLandingShakeFrames);
            }
            PlayHit(p, s, s.landing);
            go(5);
            return eFrame::kOn;
        case 5: {
            if (Float(p, kLandingShake) > 0.0f) {
                // Goes down by timeScale and stops at zero: from 10 at timeScale 1 it reaches 0 on
                // the tenth call, and that call still vibrates.
                SetFloat(p, kLandingShake, std::max(Float(p, kLandingShake) - p.timeScale, 0.0f));
                p.Vibrate(1.0f, 1.0f, 2);
            }
            Command(p, hit->command);
            const bool end = p.UpdateActionMotion() != 0;
            Damp(p, eDamp::kGround);
            return EndIf(p, end);
        }
        default:
            return eFrame::kOn;
        }
    });
    // The move has ended, so the tail must not act on whatever the player does next.
    if (f == eFrame::kLeft)
        return;
    FrameTail(p, s.hitTimer, s.cue);
    if (s.pulses)
        BasePulses(p);
    // The frame that starts a hit was not paused on entry, so the first pause frame is counted
    // here: 120 becomes 119 at timeScale 1, and the branch at the top counts the rest.
    if (s.pause)
        StepPause(p);
}

} // namespace borrowed

void pl0000::ExecBorrowedString() { borrowed::ExecString(*this); }
