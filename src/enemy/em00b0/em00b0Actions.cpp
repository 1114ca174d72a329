// The em00b0's 24 actions and their tables: the idle and its decision, the
// attacks on foot, the volleys, the flight (take-off, hover, descent,
// landing, dashes), the knock-back, the death and the big form's entrance
// and barrage.

#include "enemy/em00b0.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/place/PlaceAreaManager.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em00b0Actions {

// Angles are in radians and compared with wrapped differences. kTwoOverPi turns an angle into a
// fraction of a quarter turn, so 1.5708 gives 1.
constexpr float kDeg10 = 0.17453292f, kDeg30 = 0.5235988f, kDeg45 = 0.7853982f, kDeg60 = 1.0471976f;
constexpr float kDeg115 = 2.0071287f, kTwoOverPi = 0.6366198f;
// Names ending in Sq are squared lengths, compared with squared distances to save a square root:
// 3600 is 60 units, 900 is 30, 625 is 25 and 225 is 15. kHighRise and kGustRise are plain heights.
constexpr float kFarSq = 3600.0f, kHighRise = 20.0f, kOffGroundLimit = 3.0f;
constexpr float kPushSq = 900.0f, kPushStrength = 0.025f, kGustRise = 5.0f;
constexpr float kAirVolleyCooldown = 900.0f, kAirVolleyRangeSq = 625.0f;
constexpr float kHoverLandSq = 225.0f, kHoverLongTime = 600.0f;
constexpr float kDeathBrightness = 20.0f;
// Numbers of the sequence flags the bodies test with TestFlagA. The motion's sequence data raises
// them, so these must change together with that data.
constexpr int kSeqAim = 3, kSeqBurst = 6, kSeqStretch = 14, kSeqShotEnd = 2;
constexpr int kDifficultyLow = 1;

// A volley's numbers (action 3 on foot, 17 in the air).
struct cVolley {
    // open, shot and close are body motions, and the A and B beside each are the two aim layers
    // added with it. The part fields are motion numbers commanded to em00b2 and em00b3: both get
    // the same one on opening and closing, while a shot gives `fire` to the shooter and `wait` to
    // the other. `after` is the action that follows. The two tables below fill the fields by
    // position, so a field moved here shifts their values.
    int open, openA, openB, partOpen, partOpenHard, effect, effectHard;
    int shot, shotA, shotB, fire, wait;
    int close, closeA, closeB, partClose, after;
};
constexpr cVolley kFootVolley{0x150, 0x154, 0x158, 6, 7, 9, 85, 0x152, 0x156, 0x15a, 9, 8,
                              0x153, 0x157, 0x15b, 10, em00b0::kActIdle};
// ActBarrage writes the same opening, shot and closing motions and layers as literals, so a change
// here does not reach the big form.
constexpr cVolley kAirVolley{0x15c, 0x160, 0x164, 11, 12, 18, 86, 0x15e, 0x162, 0x166, 14, 13,
                             0x15f, 0x163, 0x167, 15, em00b0::kActHover};

bool PlayerAlive()
{
    return gPlayer != nullptr && gPlayer->hp > 0;
}

// The one-motion actions: step 0 plays the motion (the hard flag first
// when asked) and goes to step 1, the caller then adding its step-0 work;
// later frames update it and, once it ended, start `next`.
enum class eOnce { kStarted, kRunning, kLeft };
// On kLeft the action has already been switched, so the caller must return at once; otherwise it
// would work on behalf of the next action. The starting frame does not call Update, which first
// runs a frame later. `hard` has to be stored before PlayBody because sequence -2 is picked by the
// hard flag; callers that pass -2 therefore pass true here as well.
eOnce MotionOnce(em00b0& e, int number, int k, std::int32_t next, float blend = 20.0f, bool hard = false)
{
    if (e.step == 0) {
        if (hard)
            e.hard = e.HardFlag();
        e.PlayBody(number, k, blend);
        e.step = 1;
        return eOnce::kStarted;
    }
    if (e.motion.Update() == 0)
        return eOnce::kRunning;
    e.SetAction(em00b0::kModeNormal, next, 0, 0);
    return eOnce::kLeft;
}

} // namespace em00b0Actions

namespace ac = em00b0Actions;

using E = em00b0;

// Indexed by the eAction number, like the table below, so both must keep the enum's order and
// length. Actions 0, 14, 15 and 16 have a real check, and the others share the empty one.
constinit const em00b0::Handler em00b0::ActionCheckTable[kActionCount] = {
    &E::CheckIdle, &E::CheckNone, &E::CheckNone, &E::CheckNone,    &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,    &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckGust, &E::CheckDescend, &E::CheckLand, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,    &E::CheckNone, &E::CheckNone,
};

// Entry 20, named kActFall in the enum, runs ActKnockBack. A handler put out of order would still
// compile and simply run under the wrong action.
constinit const em00b0::Handler em00b0::ActionExecTable[kActionCount] = {
    &E::ActIdle,      &E::ActRepeatAttack, &E::ActTurn,      &E::ActVolley,     &E::ActPartStrike,
    &E::ActStrikeA,   &E::ActStrikeB,      &E::ActAimedAttack, &E::ActTurnAround, &E::ActRush,
    &E::ActLongRush,  &E::ActCloseBurst,   &E::ActTakeOff,   &E::ActHover,      &E::ActGust,
    &E::ActDescend,   &E::ActLand,         &E::ActAirVolley, &E::ActDash,       &E::ActCloseIn,
    &E::ActKnockBack, &E::ActDeath,        &E::ActEntrance,  &E::ActBarrage,
};

// The bodies are small state machines over `step`: step 0 starts the motion, the part commands and
// the effects, later steps advance them, and SetAction with step 0 hands over to the next action.
// Anything a body must do once belongs behind a step test, since the body is run again on later
// frames.
void em00b0::RunAction()
{
    ObjActionTable<em00b0, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em00b0& e) {
        ObjLogFirstEntry("em00b0", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// ---- checks and the decision

void em00b0::CheckIdle()
{
    // At step 0 offGroundTime still holds what the previous action left, and ActIdle zeroes it
    // there, so the count starts from step 1. At time scale 1 it reads 1, 2, 3 without effect and
    // the fourth frame off the ground starts the take-off.
    if (step >= 1) {
        if (groundFlag != 0) {
            offGroundTime = 0.0f;
        } else {
            offGroundTime += timeScale;
            if (offGroundTime > ac::kOffGroundLimit) {
                SetAction(kModeNormal, kActTakeOff, 0, 0);
                return;
            }
        }
    }
    // With the player dead or absent it makes no decision and stays idle. The ground test above
    // still applies, so it can still take off when its footing is gone.
    if (!ac::PlayerAlive())
        return;
    if (playerDistSq > ac::kFarSq || playerRiseAbs > ac::kHighRise) {
        SetAction(kModeNormal, kActTakeOff, 0, 0);
        return;
    }
    if (ChooseAction() != 0)
        return;
    // Reached when the decision chose nothing. Beyond 10 units it corrects a facing error over 30
    // degrees, a tighter limit than the 45 used in ChooseAction; closer in, it tolerates the
    // error.
    if (playerDistSq > 100.0f) {
        SetTargetAngleToPos(gPlayer->Position());
        if (std::fabs(WrapAngle(targetAngle - Angles().y)) > ac::kDeg30)
            SetAction(kModeNormal, kActTurn, 0, 0);
    }
}

// The tests run in order of priority and the first that holds wins, so moving one changes how
// often those after it happen. Random numbers are drawn only once the distance and angle tests
// beside them have passed. Returning 0 leaves the action unchanged and lets CheckIdle try its own
// turn.
int em00b0::ChooseAction()
{
    if (gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4 local = ToOwnFrame(gPlayer->Position());
    const float a = std::fabs(WrapAngle(std::atan2(local.x, local.z) - Angles().y));
    const float s = playerDistSq;
    const auto set = [this](std::int32_t next) {
        SetAction(kModeNormal, next, 0, 0);
        return 1;
    };
    // Off the ground, the air volley is the one choice, and the attacks on foot below are not
    // reached. The cooldown is restarted at 900 as the volley is chosen, not when it ends.
    if (groundFlag == 0) {
        if (airVolleyCooldown <= 0.0f && s < ac::kAirVolleyRangeSq) {
            SetTargetAngleToPos(gPlayer->Position());
            if (std::fabs(WrapAngle(targetAngle - Angles().y)) < ac::kDeg10) {
                airVolleyCooldown = ac::kAirVolleyCooldown;
                return set(kActAirVolley);
            }
        }
        return 0;
    }
    const D3DXVECTOR4& pp = gPlayer->Position();
    // True when the player's position is less than 4 units (16 squared) from the bone's world
    // position in all three axes. A missing bone counts as not near, so its strike is skipped.
    const auto near = [this, &pp](int id) {
        const cModelNode* bone = GetBone(id);
        if (bone == nullptr)
            return false;
        const float dx = pp.x - bone->world._41, dy = pp.y - bone->world._42, dz = pp.z - bone->world._43;
        return dx * dx + dy * dy + dz * dz < 16.0f;
    };
    if (near(3))
        return set(kActStrikeA);
    if (near(16))
        return set(kActStrikeB);
    if (a < ac::kDeg60 && s > 25.0f && s < 100.0f && gRandom.RangeInt(0, 100) >= 50)
        return set(kActAimedAttack);
    if (s > 9.0f && s < 49.0f && a < ac::kDeg45 && PartIn(kPartB2) != nullptr)
        return set(kActPartStrike);
    // The longer it has been on foot, the nearer the player may be for it to take off: beyond 50
    // units from a footTime of 600, beyond 16 units from 1200. At 30 units (900 squared) with
    // footTime 800 neither half holds.
    if ((s > 256.0f && footTime >= 1200.0f) || (s > 2500.0f && footTime >= 600.0f))
        return set(kActTakeOff);
    if (s > 64.0f) {
        // About three times in four it picks one of three attacks with nearly equal chances. When
        // the roll fails, the volley follows only under 30 degrees; from 30 to 45 degrees no later
        // test matches either and the result is 0.
        if (a < ac::kDeg45 && gRandom.RangeFloat(0.0f, 1.0f) > 0.25f) {
            const float r = gRandom.RangeFloat(0.0f, 1.0f);
            return set(r <= 0.33f ? kActRush : r <= 0.66f ? kActLongRush : kActRepeatAttack);
        }
        if (a < ac::kDeg30)
            return set(kActVolley);
    }
    if (s < 16.0f && playerRiseAbs < 2.0f)
        return set(kActCloseBurst);
    if (a > ac::kDeg115)
        return set(kActTurnAround);
    if (a > ac::kDeg45)
        return set(kActTurn);
    return 0;
}

// The gust is an action on foot, so losing the ground at any moment breaks it off into a take-off,
// without the grace time CheckIdle gives.
void em00b0::CheckGust()
{
    if (groundFlag == 0)
        SetAction(kModeNormal, kActTakeOff, 0, 0);
}

// This is how the descent succeeds: ground contact turns it into the landing. Without contact
// ActDescend runs out its own timer and goes back to the hover.
void em00b0::CheckDescend()
{
    if (groundFlag != 0)
        SetAction(kModeNormal, kActLand, 0, 0);
}

void em00b0::CheckLand()
{
    if (groundFlag == 0)
        SetAction(kModeNormal, kActTakeOff, 0, 0);
}

// ---- on foot

void em00b0::ActIdle()
{
    if (step == 0) {
        PlayBody(0x000, -1);
        CommandPart(kPartB4, 0);
        // A nonzero parameter also sends the paired parts back to their motion 0. ActRepeatAttack
        // passes 1 for this when it ends, since it had set them on motions of their own.
        if (parameter != 0)
            CommandSides(0, 0);
        offGroundTime = 0.0f;
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    AlignUpToPlayer();
}

void em00b0::ActRepeatAttack()
{
    if (step == 0) {
        hard = HardFlag();
        PlayBody(0x061, -2);
        CommandPart(kPartB4, 0);
        CommandSides(hard != 0 ? 4 : 2, hard != 0 ? 5 : 3);
        CallOnBodyAndSides(hard != 0 ? 84 : 17, &handles[2]);
        // parameter 0 means a fresh start and sets the count; the repeat below passes 1 so the
        // count survives re-entry. The count goes 2, 1, 0, so the motion plays twice before the
        // idle.
        if (parameter == 0)
            repeatCount = 2;
        step = 1;
    } else if (motion.Update() != 0) {
        if (--repeatCount <= 0)
            SetAction(kModeNormal, kActIdle, 0, 1);
        else
            SetAction(kModeNormal, kActRepeatAttack, 0, 1);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.02f, 0.008726646f);
    }
    AlignUpToPlayer();
}

void em00b0::ActTurn()
{
    if (step == 0) {
        targetAngle = Angles().y;
        offGroundTime = 1.0f;
        if (gPlayer != nullptr)
            SetTargetAngleToPos(gPlayer->Position());
        // The sign of the wrapped difference picks the left or right turning motion, and its size
        // scales that motion's turn: 90 degrees gives turnScale 1, 45 degrees gives 0.5. Without a
        // player the difference is 0 and the motion plays without turning.
        const float c = WrapAngle(targetAngle - Angles().y);
        hard = HardFlag();
        PlayBody(c > 0.0f ? 0x025 : 0x024, -2);
        turnScale = std::fabs(c) * ac::kTwoOverPi;
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kActIdle, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, turnScale);
    AlignUpToPlayer();
}

namespace em00b0Actions {

// The single strikes: the motion, then idle.
void Strike(em00b0& e, int number, bool resetCloth)
{
    // Raised again on each frame of the action, as StepBodyCloth clears the request when it takes
    // it. Cloth 0 thus stays reset to the bones throughout the quick turn instead of for one
    // frame.
    if (resetCloth)
        e.clothReset = 1;
    if (MotionOnce(e, number, 0, em00b0::kActIdle) != eOnce::kLeft)
        e.motion.ApplyRootMotion(1.0f, 1.0f);
}

} // namespace em00b0Actions

void em00b0::ActPartStrike()
{
    if (step == 0) {
        aimWeight = 0.0f;
        // The part may have been retired since the action was chosen, so the slot is looked up
        // again. Without it the body still plays its strike, with no command or effect.
        if (cGameObj* b2 = PartIn(kPartB2)) {
            CommandPart(kPartB2, 16);
            CallOwnEffect(0, b2, &handles[0]);
        }
    }
    ac::Strike(*this, 0x049, false);
}

void em00b0::ActStrikeA()
{
    if (step == 0)
        CallOwnEffect(5, this, &handles[0]);
    ac::Strike(*this, 0x04a, false);
}

void em00b0::ActStrikeB()
{
    if (step == 0)
        CallOwnEffect(7, this, &handles[0]);
    ac::Strike(*this, 0x04b, false);
}

void em00b0::ActTurnAround()
{
    ac::Strike(*this, 0x04d, true);
}

void em00b0::ActAimedAttack()
{
    if (step == 0) {
        hard = HardFlag();
        PlayBody(0x04c, -2, 20.0f, 8);
        aimWeight = 0.0f;
        AddAimLayers(0x05b, 0x05c);
        CommandSides(hard != 0 ? 19 : 17, hard != 0 ? 20 : 18);
        const int fx = hard != 0 ? 82 : 24;
        if (cGameObj* b2 = PartIn(kPartB2))
            CallOwnEffect(fx, b2, &handles[0], 2);
        if (cGameObj* b3 = PartIn(kPartB3))
            CallOwnEffect(fx, b3, &handles[0], 3);
        step = 1;
    } else {
        // Aiming follows the player only while the sequence holds flag 3. The limit is 50 degrees
        // and the gain is its reciprocal, so an aim angle at the limit times the gain gives 1.
        if (motion.seq.TestFlagA(ac::kSeqAim) != 0)
            Aim(0.87266463f, 1.1459156f);
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kActIdle, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

namespace em00b0Actions {

// The rush's stretch: while sequence flag 3 is set the distance factor
// from the player's distance and the turn toward it; the root motion
// scaled by it while flag 14 is set.
void RushFrame(em00b0& e)
{
    if (e.motion.seq.TestFlagA(kSeqAim) != 0 && gPlayer != nullptr) {
        const D3DXVECTOR4 local = e.ToOwnFrame(gPlayer->centre);
        const float sz = e.Scale().z > 0.0f ? e.Scale().z : 1.0f;
        // The factor stretches the motion's travel to suit the gap. At scale 1, a distance of 10
        // or less gives 0, 25 gives 1 and 40 or more gives 2. It is refreshed only under flag 3,
        // so afterwards the last value stands and the rush no longer follows the player. A scale
        // of 0 or less is replaced by 1, which keeps the division valid.
        e.distanceFactor = std::clamp((std::sqrt(local.x * local.x + local.z * local.z) - 10.0f * sz) / (15.0f * sz),
                                      0.0f, 2.0f);
        e.SetTargetAngleToPos(gPlayer->Position());
        e.TurnToTargetAngle(0.04f, 0.017453292f);
    }
    e.motion.ApplyRootMotion(e.motion.seq.TestFlagA(kSeqStretch) != 0 ? e.distanceFactor : 1.0f, 1.0f);
}

} // namespace em00b0Actions

void em00b0::ActRush()
{
    const ac::eOnce once = ac::MotionOnce(*this, 0x173, -2, kActIdle, 20.0f, true);
    if (once == ac::eOnce::kLeft)
        return;
    if (once == ac::eOnce::kStarted) {
        CommandSides(hard != 0 ? 52 : 50, hard != 0 ? 53 : 51);
        CallOnBodyAndSides(hard != 0 ? 90 : 59, nullptr);
        distanceFactor = 1.0f;
    }
    ac::RushFrame(*this);
}

// Three motions in a row: steps 0, 2 and 4 start one, and the odd steps 1, 3 and 5 share the
// default case, which waits for its end. The end in step 1 leads to 2, in step 3 to 4, and in step
// 5 to the idle. RushFrame runs on starting frames too, so distanceFactor is set to 1 in step 0.
void em00b0::ActLongRush()
{
    switch (step) {
    case 0: {
        hard = HardFlag();
        PlayBody(0x191, -2);
        CommandSides(hard != 0 ? 56 : 54, hard != 0 ? 57 : 55);
        CallOnBodyAndSides(hard != 0 ? 91 : 68, &handles[2], 0);
        distanceFactor = 1.0f;
        step = 1;
        break;
    }
    case 2:
        PlayBody(0x181, 0, 0.0f, 64);
        aimWeight = 0.0f;
        CommandSides(60, 64);
        CommandPart(kPartB4, 14);
        step = 3;
        break;
    case 4: {
        PlayBody(0x182, 0, 0.0f);
        CommandSides(61, 65);
        CommandPart(kPartB4, 15);
        CallOnBodyAndSides(27, nullptr);
        step = 5;
        break;
    }
    default:
        if (motion.Update() != 0) {
            if (step >= 5) {
                SetAction(kModeNormal, kActIdle, 0, 0);
                return;
            }
            ++step;
        }
        break;
    }
    ac::RushFrame(*this);
}

void em00b0::ActCloseBurst()
{
    if (step == 0) {
        PlayBody(0x000, 1);
        CommandPart(kPartB4, 0);
        CommandSides(0, 1);
        CallOwnEffect(38, this, &handles[2]);
        burstArmed = 1;
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kActIdle, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Flag 6 may stay set for several frames; burstArmed lets the burst through once per action.
    // The charge effect held by handle 2 is told to end before the burst effect starts.
    if (motion.seq.TestFlagA(ac::kSeqBurst) != 0 && burstArmed != 0) {
        burstArmed = 0;
        handles[2].EndAll(15.0f, 0);
        CallOwnEffect(39);
    }
}

void em00b0::ActGust()
{
    const ac::eOnce once = ac::MotionOnce(*this, 0x022, 0, kActIdle);
    if (once == ac::eOnce::kLeft)
        return;
    if (once == ac::eOnce::kStarted) {
        CommandPart(kPartB4, 5);
        SwingWaves();
        CallOwnEffect(12);
        offGroundTime = 0.0f;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The player's centre near it (in its own frame) is blown away.
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 c = ToOwnFrame(gPlayer->centre);
        // The reach is a flat disc in the body's own frame, 30 units in radius and 5 units up or
        // down, so it tilts with the body when it stands on a slope or wall.
        if (c.x * c.x + c.z * c.z < ac::kPushSq && std::fabs(c.y) < ac::kGustRise)
            AreaForceSetCenter(Position(), ac::kPushStrength);
    }
}

// ---- volleys

namespace em00b0Actions {

// Steps 2 and 4: the shot motion, the firing and the waiting part.
void VolleyShot(em00b0& e, const cVolley& v, int side)
{
    e.PlayBody(v.shot, 0, 5.0f);
    e.AddAimLayers(v.shotA, v.shotB);
    const auto firing = side == 0 ? em00b0::kPartB2 : em00b0::kPartB3;
    const auto waiting = side == 0 ? em00b0::kPartB3 : em00b0::kPartB2;
    e.CommandPart(firing, v.fire);
    e.CommandPart(waiting, v.wait);
    // The effect goes to the side that is waiting, as a sign of the shot to come. It is therefore
    // left out on the first shot and when no further shot remains.
    if (e.firstShot == 0 && e.shotsLeft > 1)
        e.CommandPartEffect(waiting, 10);
    e.firstShot = 0;
    e.FireShot(side);
}

// The steps are 0 open, 1 wait, 2 and 3 a shot from em00b2, 4 and 5 a shot from em00b3, 6 close
// and 7 wait. With both parts present and em00b2 first, the path is 0, 1, 2, 3, 4, 5, 6, 7:
// shotsLeft falls from 2 to 1 after step 3 and to 0 after step 5.
void Volley(em00b0& e, const cVolley& v)
{
    const bool b2 = e.PartIn(em00b0::kPartB2) != nullptr, b3 = e.PartIn(em00b0::kPartB3) != nullptr;
    switch (e.step) {
    case 0:
        e.hard = e.HardFlag();
        e.PlayBody(v.open, -2);
        e.aimWeight = 0.0f;
        e.AddAimLayers(v.openA, v.openB);
        e.CommandSides(e.hard != 0 ? v.partOpenHard : v.partOpen, e.hard != 0 ? v.partOpenHard : v.partOpen);
        e.CommandPartEffect(em00b0::kPartB2, e.hard != 0 ? v.effectHard : v.effect);
        e.CommandPartEffect(em00b0::kPartB3, e.hard != 0 ? v.effectHard : v.effect);
        e.aimAngle = 0.0f;
        e.shotsLeft = 2;
        e.firstShot = 1;
        e.step = 1;
        break;
    case 1:
        e.Aim(kDeg30, 1.9098593f);
        if (e.motion.Update() != 0) {
            // A coin toss picks the first side, and a missing part passes its turn to the other.
            // With both gone a shot step is still entered, but commands to missing parts are
            // skipped and FireShot fires nothing, so the volley runs to its end.
            if (gRandom.RangeInt(0, 100) < 50)
                e.step = b3 ? 4 : 2;
            else
                e.step = b2 ? 2 : 4;
        }
        break;
    case 2:
    case 4:
        VolleyShot(e, v, e.step == 2 ? 0 : 1);
        ++e.step;
        break;
    case 3:
    case 5: {
        e.Aim(kDeg30, 1.9098593f);
        const bool ended = e.motion.Update() != 0;
        // Flag 2 lets the next shot start before the motion has ended; the motion's end serves
        // when the flag is not raised.
        if (ended || e.motion.seq.TestFlagA(kSeqShotEnd) != 0) {
            if (--e.shotsLeft > 0)
                e.step = e.step == 3 ? (b3 ? 4 : 2) : (b2 ? 2 : 4);
            else
                e.step = 6;
        }
        break;
    }
    case 6:
        e.PlayBody(v.close, 0);
        e.AddAimLayers(v.closeA, v.closeB);
        e.CommandSides(v.partClose, v.partClose);
        e.step = 7;
        break;
    default:
        if (e.motion.Update() != 0) {
            e.SetAction(em00b0::kModeNormal, v.after, 0, 0);
            return;
        }
        break;
    }
    e.motion.ApplyRootMotion(1.0f, 1.0f);
}

// The hover's steering: the turn to the player, the height and the
// swinging distance.
void HoverSteer(em00b0& e)
{
    if (gPlayer == nullptr)
        return;
    e.SetTargetAngleToPos(gPlayer->Position());
    e.TurnToTargetAngle(0.05f, 0.034906585f);
    e.hoverPhase[0] = WrapAngle(e.hoverPhase[0] + 0.034906585f * e.timeScale);
    e.FollowPlayerHeight();
    e.hoverPhase[1] = WrapAngle(e.hoverPhase[1] + 0.02617994f * e.timeScale);
    // The distance swings between 10 and 18 units around 14. The phase moves 1.5 degrees per unit
    // of time, so one swing takes 240 frames at time scale 1. Wrapping the phase keeps it small,
    // so the float loses no precision in a long fight.
    e.KeepDistance(14.0f + 4.0f * std::sin(e.hoverPhase[1]));
}

} // namespace em00b0Actions

void em00b0::ActVolley()
{
    ac::Volley(*this, ac::kFootVolley);
}

void em00b0::ActAirVolley()
{
    KeepFlying();
    ac::Volley(*this, ac::kAirVolley);
    // Volley may just have switched to the hover, so the action is tested again and the steering
    // left to the new action.
    if (action == kActAirVolley)
        ac::HoverSteer(*this);
}

// ---- flight

void em00b0::ActTakeOff()
{
    // Needed on each frame of a flying action, and before any early return: applyVelocity is set
    // again every frame, and one frame without this would let the fall act on the body.
    KeepFlying();
    const ac::eOnce once = ac::MotionOnce(*this, 0x020, 0, kActHover);
    if (once == ac::eOnce::kLeft)
        return;
    if (once == ac::eOnce::kStarted) {
        airTime = 0.0f;
        CommandPart(kPartB4, 2);
        CallOwnEffect(11);
        offGroundTime = 0.0f;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (gPlayer != nullptr) {
        const D3DXVECTOR4& c = gPlayer->centre;
        const D3DXVECTOR4& p = Position();
        const float dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
        // Unlike the gust, this reach is a full sphere of 30 units around the body's position,
        // measured in world axes.
        if (dx * dx + dy * dy + dz * dz < ac::kPushSq)
            AreaForceSetCenter(p, ac::kPushStrength);
    }
    AlignUpToPlayer();
}

void em00b0::ActHover()
{
    KeepFlying();
    if (step == 0) {
        PlayBody(0x021, -1);
        CommandPart(kPartB4, 3);
        offGroundTime = 0.0f;
        step = 1;
    }
    // At the end of the motion, about one time in four it goes to the air volley; otherwise it
    // tries an arena dash. When no dash is chosen the hover carries on below with the landing test
    // and the steering.
    if (motion.Update() != 0) {
        if (gPlayer != nullptr) {
            if (gRandom.RangeFloat(0.0f, 1.0f) > 0.25f) {
                if (ChooseArenaDash() != 0)
                    return;
            } else {
                SetAction(kModeNormal, kActAirVolley, 0, 0);
                return;
            }
        }
    } else {
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    // It tries to come down with the player within 15 units horizontally or after more than 600 of
    // airTime. CheckLanding sets the descent itself when its probes agree; otherwise the hover
    // continues and the test is repeated next frame.
    if (gPlayer != nullptr && (playerDistSq < ac::kHoverLandSq || airTime > ac::kHoverLongTime))
        if (CheckLanding() != 0)
            return;
    ac::HoverSteer(*this);
    AlignUpToPlayer();
}

void em00b0::ActDescend()
{
    KeepFlying();
    switch (step) {
    case 0:
        PlayBody(0x028, 0);
        CommandPart(kPartB4, 8);
        CommandSides(23, 28);
        offGroundTime = 0.0f;
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(0x029, -1);
        CommandPart(kPartB4, 9);
        CommandSides(24, 29);
        // Parameter 1 allows a descent of 60 units, any other value 10. The body sinks 1 unit per
        // unit of time and the timer falls at the same rate, so the depth is the same at any time
        // scale: at 0.5 it takes 120 frames for the same 60 units.
        descentTimer = parameter == 1 ? 60.0f : 10.0f;
        step = 3;
        break;
    default: {
        motion.Update();
        const D3DXVECTOR4 down = ToWorldDirection(D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f));
        MoveBy(down);
        descentTimer -= timeScale;
        if (descentTimer <= 0.0f) {
            SetAction(kModeNormal, kActHover, 0, 0);
            return;
        }
        break;
    }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    AlignUpToPlayer();
}

void em00b0::ActLand()
{
    const ac::eOnce once = ac::MotionOnce(*this, 0x02a, 0, kActIdle, 3.0f);
    if (once == ac::eOnce::kLeft)
        return;
    if (once == ac::eOnce::kStarted) {
        CallOwnEffect(51);
        CommandPart(kPartB4, 10);
        CommandSides(25, 30);
        SwingWaves();
        offGroundTime = 0.0f;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em00b0::ActDash()
{
    KeepFlying();
    const ac::eOnce once = ac::MotionOnce(*this, 0x168, -2, kActHover, 20.0f, true);
    if (once == ac::eOnce::kLeft)
        return;
    if (once == ac::eOnce::kStarted) {
        CommandPart(kPartB4, 11);
        CommandSides(hard != 0 ? 44 : 40, hard != 0 ? 45 : 41);
        CallOwnEffect(hard != 0 ? 87 : 13, this, &handles[0]);
    }
    motion.ApplyRootMotion(0.8f, 1.0f);
}

void em00b0::ActCloseIn()
{
    KeepFlying();
    const ac::eOnce once = ac::MotionOnce(*this, 0x169, -2, kActHover, 20.0f, true);
    if (once == ac::eOnce::kLeft)
        return;
    if (once == ac::eOnce::kStarted) {
        CommandSides(hard != 0 ? 46 : 42, hard != 0 ? 47 : 43);
        CallOwnEffect(hard != 0 ? 88 : 14, this, &handles[0]);
        moveOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        targetAngle = Angles().y;
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 body = ToOwnFrame(centre), player = ToOwnFrame(gPlayer->centre);
            const D3DXVECTOR4 d(body.x - player.x, body.y - player.y, body.z - player.z, 0.0f);
            const float len = std::sqrt(d.x * d.x + d.z * d.z);
            const float nx = len > 0.0f ? d.x / len : 0.0f, nz = len > 0.0f ? d.z / len : 0.0f;
            moveOffset = ToWorldDirection(D3DXVECTOR4(nx - 13.0f * d.x, 13.0f * d.y, nz - 13.0f * d.z, 0.0f));
            SetTargetAngleToPos(gPlayer->centre);
        }
    }
    // Takes a tenth of the remaining offset, capped at 0.2 (0.04 squared). An offset 5 units long
    // would give 0.5 and is cut to 0.2; one of 1 unit gives 0.1, so the move eases out. The same
    // scaled step is taken off the remainder, which keeps moveOffset equal to what is left to
    // travel.
    D3DXVECTOR4 s(moveOffset.x * 0.1f, moveOffset.y * 0.1f, moveOffset.z * 0.1f, 0.0f);
    const float sq = s.x * s.x + s.y * s.y + s.z * s.z;
    if (sq > 0.04f) {
        const float k = 0.2f / std::sqrt(sq);
        s.x *= k;
        s.y *= k;
        s.z *= k;
    }
    MoveBy(s);
    moveOffset.x -= s.x * timeScale;
    moveOffset.y -= s.y * timeScale;
    moveOffset.z -= s.z * timeScale;
    motion.ApplyRootMotion(0.8f, 1.0f);
}

void em00b0::ActKnockBack()
{
    // BeginFrame clears this, so it is raised on each frame of the reaction.
    inReaction = 1;
    if (step == 0) {
        PlayBody(0x000, -1, 3.0f);
        frameCounter = 8;
        step = 1;
    } else {
        // Counts 8 frames whatever the time scale, unlike the timers that subtract timeScale.
        if (frameCounter > 0) {
            --frameCounter;
            usePlayerTime = 1;
        }
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kActIdle, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Step 0 ends everything still running, step 1 raises the brightness, step 2 gives the drops and
// step 3 waits for removal. The time scale is forced back to 1 on each frame, so slow motion on
// the body does not stretch the brightening.
void em00b0::ActDeath()
{
    flags.fetch_and(~0x02u);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    usePlayerTime = 1;
    if (step == 0) {
        // Old effects, sounds and sequence state are stopped before the death's own effect and
        // sound begin, so that this clearing does not catch them. Being in step 0, the slow-motion
        // kill is counted once per death.
        hp = 0;
        handles[0].KillAll(0);
        handles[1].KillAll(0);
        handles[2].EndAll(10.0f, 0);
        motion.sounds.StopAll();
        motion.seq.Reset();
        EspManager::KillByKey(1, this, 0);
        if (SlowMotionManager::IsRunning() != 0)
            ++gSlowMotionKillCount;
        EspManager::CallEffectOnObject(kOwner, 29, &timeScaleHandle, this, 0, this, 0);
        PlaySe(bigForm != 0 ? 123 : 122, static_cast<int>(kOwner), 1, 0);
        if (bigForm != 0)
            brightness = ac::kDeathBrightness;
        step = 1;
    }
    // Not an else: step 0 falls through to here in the same frame. From brightness 1 the limit of
    // 20 is reached in 38 frames at 0.5, or 19 with a nonzero parameter. The big form starts at
    // the limit, so it passes straight on to step 2.
    if (step == 1) {
        if (brightness < ac::kDeathBrightness)
            brightness += parameter != 0 ? 1.0f : 0.5f;
        if (brightness >= ac::kDeathBrightness) {
            brightness = ac::kDeathBrightness;
            if (bigForm != 0) {
                EspManager::CallEffectOnObject(kOwner, 31, &timeScaleHandle, this, -1, nullptr, 0);
            } else if (const cModelNode* bone = GetBone(0)) {
                EspManager::CallEffectMatrixAttach(kOwner, 30, &timeScaleHandle, &bone->world, this, -1, nullptr, 0);
            }
            step = 2;
        }
        return;
    }
    if (step == 2) {
        EspManager::KillByKey(0, this, 0);
        // Drops and the parts' retirement happen here because this step runs for one frame; in
        // step 3 they would be repeated until removal.
        RetireParts();
        DropDefaultCurrency();
        DropItem(0);
        removalTimer = RetireAfter::kFrames;
        vibration = 30;
        step = 3;
        return;
    }
    if (vibration > 0) {
        --vibration;
        // The count of 30 is lowered before the test, so the pad gets 14 strong frames (29 to 16)
        // and then 16 weak ones (15 to 0).
        const float s = vibration > 15 ? 0.7f : 0.3f;
        SetPadVibration(0, s, s, 2, 0);
    }
    Deactivate();
    brightness = 0.0f;
    // The wait runs on a global time scale and not on the body's own, which this action holds at
    // 1.
    if (RetireAfter::Tick(removalTimer, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0) {
        RetireAfter::Finish(*this);
        RetireParts();
    }
}

// ---- the big form

void em00b0::ActEntrance()
{
    KeepFlying();
    if (step == 0) {
        PlayBody(0x008, -1);
        // The effect sits on the body but is held by em00b3's own handle. The cast is unchecked,
        // so slot kPartB3 must only ever hold an em00b0Part.
        if (cGameObj* b3 = PartIn(kPartB3))
            CallOwnEffect(73, this, &static_cast<em00b0Part*>(b3)->handles[0]);
        PlaySe(20, 7, 1, 0);
        barrage = static_cast<std::int32_t>(gRandom.RangeUInt(1, 3));
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kActBarrage, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// This action has no exit of its own: after the closing motion it returns to step 0. `barrage`
// counts the heavy rounds left, and at 0 the round uses ordinary shots, after which a new count is
// drawn. A count of 2 gives two heavy rounds, one ordinary round and then a new draw.
void em00b0::ActBarrage()
{
    KeepFlying();
    const int d = gGameProgress.difficulty;
    switch (step) {
    case 0: {
        std::uint32_t seqSize = 0;
        // The sequence is looked up apart from the motion. If it is missing the motion plays
        // without it; if the motion is missing nothing is started, yet the rest of the step still
        // runs.
        const void* seq = Motions().FindSequence(0x15c, 2, &seqSize);
        if (const MotFile m = Motions().NeedMotion(0x15c)) {
            if (seq != nullptr)
                motion.PlaySeq(m, seq, seqSize, 20.0f, 0.0f, timeScale, 0, 0);
            else
                motion.Play(m, 20.0f, 0.0f, timeScale, 0, 0);
        }
        aimWeight = 0.0f;
        AddAimLayers(0x160, 0x164);
        CommandSides(11, 11);
        if (barrage == 0) {
            CommandPartEffect(kPartB2, 18);
            CommandPartEffect(kPartB3, 18);
        }
        CommandPart(kPartB1, 0);
        aimAngle = 0.0f;
        shotsLeft = barrage > 0 ? static_cast<std::int32_t>(gRandom.RangeUInt(12, 16)) : 3;
        // Overrides both counts above, so at low difficulty a heavy round also has just 2 turns of
        // fire.
        if (d <= ac::kDifficultyLow)
            shotsLeft = 2;
        firstShot = 1;
        firingSide = 0;
        targetPoint = D3DXVECTOR4(0.0f, 150.0f, d == 3 || d == 4 ? -280.0f : -400.0f, 1.0f);
        targetPoint.y = std::clamp(targetPoint.y, 0.0f, 220.0f);
        step = 1;
        break;
    }
    case 1:
        Aim(ac::kDeg30, 1.9098593f);
        if (motion.Update() != 0) {
            firingSide = static_cast<std::int32_t>(gRandom.RangeUInt(0, 1));
            step = 2;
        }
        break;
    case 2: {
        PlayBody(0x15e, 0, 5.0f);
        AddAimLayers(0x162, 0x166);
        const ePart firing = firingSide == 0 ? kPartB2 : kPartB3, waiting = firingSide == 0 ? kPartB3 : kPartB2;
        CommandPart(firing, 14);
        CommandPart(waiting, 13);
        if (firstShot == 0 && shotsLeft > 1 && barrage == 0)
            CommandPartEffect(waiting, 10);
        firstShot = 0;
        burst = barrage > 0 ? 3 : 1;
        // A timer of 0 makes the first shot leave on the next frame. A heavy turn has 3 shots
        // spaced 8 units of time apart, an ordinary turn has 1.
        shotTimer = 0.0f;
        step = 3;
        break;
    }
    case 3: {
        if (burst > 0) {
            shotTimer -= timeScale;
            if (shotTimer <= 0.0f) {
                --burst;
                shotTimer = 8.0f;
                if (barrage > 0)
                    FireHeavyShot(firingSide);
                else
                    FireShot(firingSide);
            }
        }
        Aim(ac::kDeg30, 1.9098593f);
        // In heavy rounds the body's height follows the player's at a reduced rate: a player at
        // height 100 gives 120, and one at 400 would give 330 and is held to 320. Ordinary rounds
        // keep the height set in step 0.
        if (barrage > 0 && gPlayer != nullptr)
            targetPoint.y = std::clamp(gPlayer->Position().y * 0.7f + 50.0f, 0.0f, 320.0f);
        const bool ended = motion.Update() != 0;
        // Shots of the burst not yet fired are dropped here, since step 2 sets burst afresh for
        // the other side.
        if (ended || motion.seq.TestFlagA(ac::kSeqShotEnd) != 0) {
            if (--shotsLeft > 0) {
                firingSide = 1 - firingSide;
                step = 2;
            } else {
                step = 4;
            }
        }
        break;
    }
    case 4:
        PlayBody(0x15f, 0);
        AddAimLayers(0x163, 0x167);
        CommandSides(15, 15);
        step = 5;
        break;
    default:
        if (motion.Update() != 0) {
            if (barrage > 0)
                --barrage;
            else
                barrage = static_cast<std::int32_t>(gRandom.RangeUInt(1, 3));
            step = 0;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.05f, 0.034906585f);
        const D3DXVECTOR4& p = Position();
        D3DXVECTOR4 m(targetPoint.x - p.x, targetPoint.y - p.y, targetPoint.z - p.z, 0.0f);
        const float len = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
        // Runs in all steps, so it drifts toward targetPoint while firing. The move is capped at
        // 1.8 units per unit of time; within that distance the whole remainder is taken, which at
        // time scale 1 lands on the point instead of passing it. A zero length never reaches the
        // division.
        if (len > 1.8f) {
            m.x *= 1.8f / len;
            m.y *= 1.8f / len;
            m.z *= 1.8f / len;
        }
        MoveBy(m);
    }
}
