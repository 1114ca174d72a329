// The shield's moves with a held wp0109 or wp0150 (motions in
// "wp012f.dat"): the strikes 264 and 265 (after the guard bursts 229 and
// 230: hits turned back while B9 is on, the camera close), the throw 266,
// which launches the shield's thrown part in A6 (the selectors refuse while
// it is away), and the catch 267, which plays when the common transitions
// see it back.

#include "player/action/borrowed/Borrowed.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/code18/Code18Set.h"
#include "player/action/wset/WsetFrame.h"
#include "weapon/wp0109.h"

namespace borrowed {

namespace {

// Plays the shield's strikes and its throw and catch as step machines that even steps start and
// odd steps run. The ground strike uses steps 0 and 1; the air strike goes on to a fall (2, 3) and
// a landing (4, 5), or straight to the landing if it ends on the ground. Throw and catch share one
// function fed by a cShieldMove row. After the steps, a tail moves the player and deals with uses,
// breaking and the launch, unless the action was left in that frame.
constexpr char kShieldPack[] = "wp012f.dat";
// The effects come from the wp0109 bank for a held wp0150 as well.
constexpr std::uint32_t kShieldBank = kWp0109;
constexpr int kThrowTurnMode = 5;

// One row holds all that tells the throw from the catch. The effect number is used twice, for a
// Full and an Obj effect, and launches picks the tail: the launch test when set, the break rule
// when not.
struct cShieldMove {
    std::int16_t motions[2];  // ground, air
    float blend;
    int turnMode;
    bool discharge;
    int command;
    int effect;
    bool launches;
};

// A throw begun in the air plays 0x817 with a blend of 6, command 5 and effect 4; a catch on the
// ground plays 0x816 with a blend of 1, command 6 and effect 5.
const cShieldMove kShieldThrow{{0x815, 0x817}, 6.0f, kThrowTurnMode, true, 5, 4, true};
const cShieldMove kShieldCatch{{0x816, 0x818}, 1.0f, 0, false, 6, 5, false};

constexpr int kStrikeCamera = 4;
constexpr int kStrikeBlockWindow = 9;
constexpr float kStrikeEffectFade = 3.0f;
constexpr int kStrikeAirTime = 1;  // actFloat[1]

} // namespace

void ExecShieldStrike(pl0000& p)
{
    Prologue(p, false);
    // Asked for anew on each frame of the strike, ahead of the steps.
    CameraManager::MainCamera().RequestMode(kStrikeCamera);
    const bool air = p.action == ShieldAirStrike;
    bool tail = true;
    // The air strike sets its speed here for all of its steps, the ground strike only in step 1.
    if (air)
        p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            StartMotion(p, kShieldPack, air ? 0x812 : 0x810);
            if (!air) {
                StartEffect(p, kShieldBank, Full(0, 1));
                StartEffect(p, kShieldBank, Obj(0, 1));
                p.motion.SetEffectFadeFrames(kStrikeEffectFade);
                Command(p, 1);
            } else {
                StartEffect(p, kShieldBank, Full(2, 2));
                StartEffect(p, kShieldBank, Obj(2, 2));
                Command(p, 2);
                // Cleared at the start so that step 3 counts the fall from zero.
                SetFloat(p, kStrikeAirTime, 0.0f);
            }
            go(1);
            return eFrame::kOn;
        case 1:
            if (!air) {
                Command(p, 1);
                p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
                p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
                return own_moves::EndAtMotionEnd(p);
            }
            Command(p, 2);
            // Clearing the vertical velocity on each frame keeps the player hanging until the
            // strike motion ends.
            p.frame.moveFrameWord = 0;
            p.mVelocity.y = 0.0f;
            if (p.UpdateActionMotion() != 0) {
                // On the frame of this change the whole tail is skipped: no root motion, no use
                // count, no break rule.
                p.step = p.IsGrounded() != 0 ? 4 : 2;
                tail = false;
            }
            return eFrame::kOn;
        case 2:
            p.PlayActionMotion(kShieldPack, 0x813, 0, 6.0f, 0.0f, 0);
            // The use latch is set again for each new motion, here and in step 4, ahead of the
            // tail's CountUses.
            SetInt(p, kUseLatch, 1);
            Command(p, 3);
            // Set once, when the hang ends: sixty times mGravity with its sign turned. Step 3
            // leaves the velocity alone.
            p.mVelocity.y = p.mGravity * -60.0f;
            go(3);
            return eFrame::kOn;
        case 3:
            Command(p, 3);
            // Counts in scaled time, so at a time scale of 0.5 two frames add 1. This step doesn't
            // choose the next one itself.
            SetFloat(p, kStrikeAirTime, Float(p, kStrikeAirTime) + p.timeScale);
            p.UpdateActionMotion();
            return eFrame::kOn;
        case 4:
            p.TurnForAttack(0);
            p.PlayActionMotion(kShieldPack, 0x814, 0, 6.0f, 0.0f, 0);
            SetInt(p, kUseLatch, 1);
            StartEffect(p, kShieldBank, Full(3, 1));
            StartEffect(p, kShieldBank, Obj(3, 1));
            Command(p, 4);
            go(5);
            return eFrame::kOn;
        case 5:
            Command(p, 4);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft || !tail)
        return;
    code18::RootMotionUnlessNear(p);
    // The ground strike turns to its target throughout, the air strike only in steps 0 and 1; its
    // fall and landing are not steered from here.
    if (!air || p.step < 2) {
        p.FaceObject(p.mAttackTarget, 0);
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    if (own_moves::B(p, kStrikeBlockWindow))
        p.frame.blockHitsFrame = 1;
    // Uses are counted first, so one counted in this frame is already in when the break rule runs.
    CountUses(p);
    BreakRule(p);
    if (p.AnyAttackHit() != 0) {
        p.mNoAttackTimer = 3.0f;
        p.HitVibration(0);
    }
    wset::VibrationWindows(p);
}

void ExecShield(pl0000& p)
{
    Prologue(p, false);
    const cShieldMove& m = p.action == ShieldCatch ? kShieldCatch : kShieldThrow;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            wset::NoteStart(p);
            p.mPauseWindowAlt = 1;
            p.TurnForAttack(m.turnMode);
            if (m.discharge)
                wset::DischargeAndFlash(p);
            // Ground or air is chosen once, at the start; a change during the motion does not
            // switch it.
            p.PlayActionMotion(kShieldPack, m.motions[p.IsGrounded() != 0 ? 0 : 1], 0, m.blend, 0.0f, 0);
            // With an empty hand the motion still plays, but step 0 gives no command and no
            // effects.
            if (p.HeldObject() != nullptr) {
                Command(p, m.command);
                StartEffect(p, kShieldBank, Full(m.effect, 2));
                StartEffect(p, kShieldBank, Obj(m.effect, 2));
            }
            SetInt(p, kUseLatch, 1);
            go(1);
            return eFrame::kOn;
        case 1: {
            Command(p, m.command);
            p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
            const bool end = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            // Comes after the damping so that whatever vertical velocity that leaves is cleared,
            // on the last frame too.
            p.mVelocity.y = 0.0f;
            return EndIf(p, end);
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    MovementTail(p);
    if (!m.launches) {
        BreakRule(p);
        return;
    }
    cObj* held = p.HeldObject();
    // A launch needs the A6 window and one of the two shields still in hand; otherwise the throw
    // simply plays out.
    if (!own_moves::A(p, kChainWindow) || held == nullptr || (held->objId != kWp0109 && held->objId != kWp0150))
        return;
    // LoadShot needs a wp0109 object, but the part is marked as out in either case.
    if (wp0109* shield = AsWp0109(held))
        shield->LoadShot();
    p.thrownObjectOut = 1;
}

} // namespace borrowed

void pl0000::ExecBorrowedShield() { borrowed::ExecShield(*this); }
void pl0000::ExecBorrowedShieldStrike() { borrowed::ExecShieldStrike(*this); }
