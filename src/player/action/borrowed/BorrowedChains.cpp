// wp010d's moves (motions in "wp010d.dat"): the chains 260 and 261 (after
// 225 and 226: a first blow, a middle looping three times, a last, with the
// object's cues 3, 5 and 4 in turn at A18) and the kicks 262 and 263 (after
// 227 and 228: one motion, two uses a counted hit).

#include "player/action/borrowed/Borrowed.h"

#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/wset/WsetFrame.h"

namespace borrowed {

namespace {

// Runs the two attack families of a held wp010d as small step machines. Each frame raises the
// marks, picks the ground or air table by the action number, lets RunSteps advance the step, and
// then runs the shared tail unless the move has just ended. The chain goes through steps 0-1, 2-3
// and 4-5, one start step and one wait step per motion. The kick has a single such pair. The use
// latch, the loops left and the cue position live in the player's integer work slots, so they last
// from frame to frame.
constexpr char kChainPack[] = "wp010d.dat";
constexpr std::uint32_t kChainBank = kWp010d;
constexpr int kChainLoops = 3;
constexpr int kChainLoopsLeft = 1;  // actInt[1]
constexpr int kChainCueCount = 2;   // actInt[2]
constexpr int kChainCues[3] = {3, 5, 4};

struct cChain {
    std::int16_t motions[3];
    int effect;
};
const cChain k260{{0x860, 0x861, 0x862}, 0};
const cChain k261{{0x864, 0x865, 0x866}, 3};

struct cKick {
    std::int16_t motion;
    int effect;
};
const cKick k262{0x863, 1};
const cKick k263{0x867, 4};

// Called in the ground moves as well as the air ones; there is no ground test here.
void ChainDamp(pl0000& p) { p.AirDampVelocity(p.mAttackTarget, -0.1f, 0); }

} // namespace

void ExecChain(pl0000& p)
{
    Prologue(p, false);
    const cChain& c = p.action == BorrowedAirChain ? k261 : k260;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            StartMotion(p, kChainPack, c.motions[0]);
            StartEffect(p, kChainBank, Obj(c.effect));
            Command(p, 0);
            // The cue position belongs to the whole chain: it is reset only here, so the middle
            // and last motions go on from where the first stopped.
            SetInt(p, kChainCueCount, 0);
            go(1);
            return eFrame::kOn;
        case 1:
            Command(p, 0);
            ChainDamp(p);
            if (p.UpdateActionMotion() != 0)
                p.step = 2;
            return eFrame::kOn;
        case 2:
            // Played directly and not through StartMotion, so the attack turn, the discharge and
            // the start mark are not repeated. The use latch must then be set by hand, or hits of
            // this motion would wear nothing.
            p.PlayActionMotion(kChainPack, c.motions[1], 0, 6.0f, 0.0f, 0);
            SetInt(p, kUseLatch, 1);
            SetInt(p, kChainLoopsLeft, kChainLoops);
            go(3);
            return eFrame::kOn;
        case 3: {
            Command(p, 0);
            const bool end = p.UpdateActionMotion() != 0;
            ChainDamp(p);
            if (end) {
                // Each motion end takes one off: 3, 2, 1, 0, and the third end moves on to step 4.
                // The latch is not set again between loops, so the three loops together count one
                // use at most.
                SetInt(p, kChainLoopsLeft, Int(p, kChainLoopsLeft) - 1);
                if (Int(p, kChainLoopsLeft) < 1)
                    p.step = 4;
            }
            return eFrame::kOn;
        }
        case 4:
            p.PlayActionMotion(kChainPack, c.motions[2], 0, 6.0f, 0.0f, 0);
            SetInt(p, kUseLatch, 1);
            go(5);
            return eFrame::kOn;
        case 5:
            Command(p, 0);
            ChainDamp(p);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    // The action has already ended here, so the tail must not move the player or count uses for
    // it.
    if (f == eFrame::kLeft)
        return;
    // The cue argument is false because the chain plays its own cues below; the A18 vibration
    // still comes from the tail.
    FrameTail(p, 2.0f, false);
    if (own_moves::A(p, kPulseWindow)) {
        // The position grows without wrapping and the remainder picks the cue: 0, 1, 2, 3 give
        // cues 3, 5, 4, 3. It advances even when the weapon is gone, and only the sound is
        // skipped.
        const int n = Int(p, kChainCueCount);
        if (cEnemyWeapon* w = p.HeldWeapon())
            w->PlaySe(kChainCues[n % 3]);
        SetInt(p, kChainCueCount, n + 1);
    }
}

void ExecKick(pl0000& p)
{
    Prologue(p, false);
    const cKick& k = p.action == BorrowedAirKick ? k263 : k262;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            StartMotion(p, kChainPack, k.motion);
            StartEffect(p, kChainBank, Full(k.effect));
            StartEffect(p, kChainBank, Obj(k.effect));
            go(1);
            return eFrame::kOn;
        case 1: {
            const bool end = p.UpdateActionMotion() != 0;
            ChainDamp(p);
            return EndIf(p, end);
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // A counted hit calls CountUse twice. The latch is spent by then, so later hits of the same
    // motion add nothing.
    FrameTail(p, 2.0f, false, false, 2);
    BasePulses(p);
}

} // namespace borrowed

void pl0000::ExecBorrowedChain() { borrowed::ExecChain(*this); }
void pl0000::ExecBorrowedKick() { borrowed::ExecKick(*this); }
