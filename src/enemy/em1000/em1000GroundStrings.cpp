// em1000's ground strings, the player's own: the hand string with its
// finisher (13), the kick strings that chain by their parameter (14), the
// dashing hand (15), the kick with a held loop (16), the rising hand (17)
// and the three-part kick (22).

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "hw/math/cRandom.h"

namespace em1000GroundStrings {

// One link of the kick string: first is the attacking motion, second the one that closes the link
// if nothing chains out of it. hardEffect replaces effect when hardVariant is set.
struct cKickRow {
    const char* first;
    int effect, hardEffect;
    const char* second;
};
constexpr cKickRow kKicks[4] = {
    {"pl0010_110.mot", 13, 50, "pl0010_111.mot"},
    {"pl0010_112.mot", 14, 51, "pl0010_113.mot"},
    {"pl0010_114.mot", 15, 52, "pl0010_115.mot"},
    {"pl0010_116.mot", 16, 53, "pl0010_117.mot"},
};
constexpr int kFinisherBit = 6, kTurnHoldBit = 3;
constexpr float kArmour = 2.0f;

// Any parameter outside 1 to 3 yields row 0, so the table is never read out of bounds, even though
// CheckKickString raises the parameter with no upper limit.
const cKickRow& KickRow(int parameter)
{
    return parameter >= 1 && parameter <= 3 ? kKicks[parameter] : kKicks[0];
}

} // namespace em1000GroundStrings

namespace gs = em1000GroundStrings;
namespace ru = em1000Rules;

// Even steps open a motion and fall through to the odd step that runs it, so a new motion is
// already processed on the frame it starts. Steps 0 to 3 are the two hits, 4 and 5 the ending, 6
// and 7 the optional finisher, 8 onward its own ending.
void em1000::ActHandString()
{
    switch (step) {
    case 0:
        OpenStep("pl0010_1e3.mot", 6.0f, 10, 15.0f);
        [[fallthrough]];
    case 1:
        AttackLandedStep();
        // Advance stands first because || stops early: the motion has to move on every pass,
        // whether or not the chain window is open.
        if (Advance() != 0 || WindowA(ru::kChainBit) != 0)
            step = 2;
        break;
    case 2:
        OpenStep("pl0010_1c0.mot", 6.0f, 11, 20.0f);
        [[fallthrough]];
    case 3:
        AttackLandedStep();
        if (Advance() != 0)
            step = 4;
        break;
    case 4:
        OpenStep("pl0010_1c1.mot", 6.0f);
        [[fallthrough]];
    case 5:
        if (EndAtMotionEnd())
            return;
        // The roll is repeated on every pass while the window is open, so the chance adds up:
        // about one half for one pass, but 1 - 0.5 * 0.5 * 0.5 = 0.875 for three. Levels 0 and 4
        // never reach the finisher.
        if (WindowA(ru::kChainBit) != 0 && level != 0 && level != 4 && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f)
            step = 6;
        break;
    case 6:
        Play("pl0010_10d.mot", 6.0f);
        Effect(12);
        actionTimer = 20.0f;
        onceFlag = 1;
        step = 7;
        [[fallthrough]];
    case 7:
        AttackLandedStep();
        // The window can stay open for several passes; onceFlag, armed in step 6, limits the spawn
        // to one per finisher.
        if (WindowA(gs::kFinisherBit) != 0 && onceFlag != 0) {
            onceFlag = 0;
            SpawnEt007a(0);
        }
        if (Advance() != 0)
            step = 8;
        break;
    case 8:
        OpenStep("pl0010_107.mot", 6.0f);
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        break;
    }
    TurningTail();
    RootMotion();
}

// The row is looked up again on each call, so parameter must not change while the action runs.
// With parameter 2 and hardVariant set, it plays pl0010_114 with effect 52, then pl0010_115.
void em1000::ActKickString()
{
    const gs::cKickRow& row = gs::KickRow(parameter);
    switch (step) {
    case 0:
        ComputeHardVariant();
        OpenStep(row.first, 6.0f, hardVariant != 0 ? row.hardEffect : row.effect, 15.0f);
        [[fallthrough]];
    case 1:
        AttackLandedStep();
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        OpenStep(row.second, 6.0f);
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        break;
    }
    TurningTail();
    RootMotion();
}

void em1000::CheckKickString()
{
    // Below step 1 the first motion has not been opened yet, so no window is tested.
    if (CheckRecoil() != 0 || step < 1)
        return;
    if (WindowA(ru::kDecideBit) != 0) {
        Decide(0);
        return;
    }
    // 12.25 is 3.5 squared, compared with a squared distance. From parameter 3 the next is 4,
    // which KickRow maps to row 0 again.
    if (WindowA(ru::kChainBit) != 0 && playerDistSq < 12.25f)
        Start(kActKickString, parameter + 1);
}

void em1000::ActDashHand()
{
    switch (step) {
    case 0:
        ComputeHardVariant();
        OpenStep("pl0010_14a.mot", 6.0f, hardVariant != 0 ? 54 : 17, 15.0f);
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        [[fallthrough]];
    case 1:
        AttackStep();
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        OpenStep("pl0010_14b.mot", 6.0f, -1, 30.0f);
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        break;
    }
    // This has to precede TurningTail, and it overwrites whatever time was left, larger or
    // smaller, on every pass with the window open.
    if (WindowA(gs::kTurnHoldBit) != 0)
        actionTimer = 2.0f;
    TurningTail();
    RootMotion();
    DriftTail(0.15f);
}

void em1000::ActHeldKick()
{
    switch (step) {
    case 0:
        ComputeHardVariant();
        OpenStep("pl0010_14c.mot", 6.0f, hardVariant != 0 ? 55 : 18, 15.0f);
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        [[fallthrough]];
    case 1:
        AttackLandedStep();
        armorTimer = gs::kArmour;
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play("pl0010_239.mot", 3.0f);
        timer2 = 6.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        AttackLandedStep();
        armorTimer = gs::kArmour;
        // The result is ignored on purpose of the loop: only timer2 or a landed hit leaves this
        // step, not the end of the motion.
        Advance();
        // Within 2 units (4.0 is squared) the remaining hold is cut to 2, never lengthened. At a
        // timeScale of 1 the loop lasts six passes, or two if the player is close from the start.
        if (playerDistSq < 4.0f && timer2 > 2.0f)
            timer2 = 2.0f;
        timer2 -= timeScale;
        if (timer2 <= 0.0f || attackLanded != 0)
            step = 4;
        break;
    case 4:
        Play("pl0010_14d.mot", 6.0f);
        // Done once, since step moves on to 5 here: a drift.z of 0.5 drops to 0.1 for the ending.
        drift.z *= 0.2f;
        step = 5;
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        break;
    }
    if (WindowA(gs::kTurnHoldBit) != 0)
        actionTimer = 2.0f;
    TurningTail(0.3f);
    RootMotion();
    DriftTail(0.05f);
}

void em1000::ActRisingHand()
{
    switch (step) {
    case 0:
        Play("pl0010_108.mot", 6.0f);
        FullEffect(19);
        actionTimer = 15.0f;
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        noDamageTimer = 10.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        AttackStep();
        // Armour and noCounter are renewed on each pass of this step, while noDamageTimer is set
        // only once at the opening.
        armorTimer = gs::kArmour;
        noCounter = 1;
        if (Advance() == 0)
            break;
        Play("pl0010_109.mot", 3.0f);
        FullEffect(20);
        velocity.y = gravity * 30.0f;
        // There is no case 2; step 3 lands in default, which runs from the next call.
        step = 3;
        break;
    default:
        AttackLandedStep();
        // Once the upward speed set at launch has turned negative, it is zeroed and physicsOn is
        // cleared, so the fall does not build up during the rest of the motion.
        if (velocity.y < 0.0f) {
            velocity.y = 0.0f;
            physicsOn = 0;
        }
        if (EndAtMotionEnd())
            return;
        break;
    }
    TurningTail();
    RootMotion();
}

// Unlike the other strings here, this one never calls TurningTail; only RootMotion follows the
// steps.
void em1000::ActThreeKick()
{
    switch (step) {
    case 0:
        OpenStep("pl0010_158.mot", 6.0f, 27, 15.0f);
        [[fallthrough]];
    case 1:
        AttackStep();
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        OpenStep("pl0010_159.mot", 2.0f);
        [[fallthrough]];
    case 3:
        AttackStep();
        if (Advance() != 0)
            step = 4;
        break;
    case 4:
        OpenStep("pl0010_15A.mot", 2.0f);
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        break;
    }
    RootMotion();
}
