// em0510's 36 actions on one table: the decision step and the check steps,
// the movement and close actions (0-11), the shots and blows (12-21), the
// long attacks (24-26), the rush (27), the clash (28), the reactions, the
// caught action and the death (29-35). The long attacks 22 and 23 are
// started by no code of em0510 (the developer boss arena's first action
// reaches them).

#include "enemy/em0510.h"

#include "camera/CameraObjectRequests.h"
#include "effectobj/et0003.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "player/PlayerClashWords.h"

#include <algorithm>
#include <cmath>

using F = em0510;

// Five rows a line.
constinit const em0510::Handler em0510::ActionCheckTable[kActionCount] = {
    &F::CheckIdle,     &F::CheckApproach, &F::CheckCloseIn, &F::CheckRetreat,  &F::CheckStrafe,
    &F::CheckSwipe510,    &F::CheckSwipe510,    &F::CheckSwipe510,   &F::CheckSwipe510,    &F::CheckNone510,
    &F::CheckReaction510, &F::CheckGuard,    &F::CheckShot510,    &F::CheckShot510,     &F::CheckNone510,
    &F::CheckNone510,     &F::CheckBlow510,     &F::CheckBlow510,    &F::CheckLeave510,    &F::CheckNone510,
    &F::CheckLeave510,    &F::CheckLeave510,    &F::CheckNone510,    &F::CheckNone510,     &F::CheckLeave510,
    &F::CheckNone510,     &F::CheckNone510,     &F::CheckLeave510,   &F::CheckClash,       &F::CheckReaction510,
    &F::CheckReaction510, &F::CheckReaction510, &F::CheckReaction510, &F::CheckKnockUp, &F::CheckNone510,
    &F::CheckNone510,
};

// The row is the action number, so this table and ActionCheckTable must keep the same order and
// length: row 27 pairs CheckLeave510 with ActRush. Inserting an action means a row in both tables
// and a new kActionCount.
constinit const em0510::Handler em0510::ActionExecTable[kActionCount] = {
    &F::ActIdle,        &F::ActApproach,    &F::ActCloseIn,    &F::ActRetreat,     &F::ActStrafe,
    &F::ActLunge,         &F::ActSwipeA,        &F::ActSwipeB,        &F::ActSwipeC,         &F::ActHitConfirm,
    &F::ActCounter,       &F::ActGuard,         &F::ActShot045,       &F::ActShot046,        &F::ActBaseAttack040,
    &F::ActBaseAttack041, &F::ActAttack042,     &F::ActAttack048,     &F::ActAttack040,      &F::ActAttack041,
    &F::ActTurnAttack,    &F::ActAttack044,     &F::ActCombo050,      &F::ActCombo053,       &F::ActAttack056,
    &F::ActAttack04b,     &F::ActAttack046,     &F::ActRush,          &F::ActClash,          &F::ActHitReactA,
    &F::ActHitReactB,     &F::ActHitReactC,     &F::ActHitReactD,     &F::ActKnockUp,        &F::ActCaught,
    &F::ActDeath,
};

namespace em0510Actions {

constexpr float kPi = 3.1415927f;
constexpr float kTurn10 = 0.17453292f, kTurn15 = 0.2617994f, kTurn20 = 0.3490658f, kTurn30 = 0.5235988f,
                kTurn45 = 0.7853982f, kTurn50 = 0.87266463f, kTurn90 = 1.5707964f;
// Flags read from the running motion's sequence. 3 opens the turn toward the player, 4 lets a
// check step leave the action, 5 closes the early-hit window of blow 048, and 6 marks the moment
// of a shot, a chain or the rush's forward travel.
constexpr int kFlagAim = 3, kFlagLeave = 4, kFlagEarly = 5, kFlagFollowUp = 6;
constexpr std::uint32_t kKey = 0x80000000u;
constexpr std::uint32_t kEt0003 = 0x60003;
// The camera's look at the player while the clash blends in (30 degrees).
constexpr float kClashLookAngle = 0.5235988f;

float Random01()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

// Row vector times the upper 3x3 part of the matrix: the translation is ignored and w comes out 0,
// so the result is a direction or an offset. For example (0, 0, 1) returns the third row, the
// forward axis.
D3DXVECTOR4 Turned(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

} // namespace em0510Actions

namespace a5 = em0510Actions;

const MotionNames& em0510::Motions510()
{
    // Built at compile time and static, so the returned reference stays valid for the whole run.
    static constexpr MotionNames kNames("em0510.dat", "em0510", "em0510");
    return kNames;
}

const MotionNames& em0510::Copies510()
{
    static constexpr MotionNames kNames("em0510.dat", "em0500", "em0500");
    return kNames;
}

int em0510::Play510(int number, int k, float blend, std::uint32_t flags)
{
    return Motions510().Play(motion, number, k, blend, timeScale, flags);
}

void em0510::CallEffect510(int n, bool onHandle, bool third)
{
    // Two handles, so an effect started on effectC does not take the place of one held on effectA.
    // The shots and most blows pass onHandle for their normal form and the plain call for the
    // enraged one.
    EspHandle* handle = third ? &motionEffects.effectC : &motionEffects.effectA;
    if (onHandle)
        EspManager::CallEffectOnHandle(handle, kOwner, n, &timeScaleHandle, this, static_cast<int>(a5::kKey), this, 0);
    else
        EspManager::CallEffect(handle, kOwner, n, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(a5::kKey), this, 0);
}

// em0510::RunAction: a number of 36 or more (unsigned) becomes 0.
void em0510::RunAction()
{
    // Must come before the table is used as it indexes by action. The unsigned compare catches
    // negatives too: -1 turns into 0xffffffff and is replaced as well.
    if (static_cast<std::uint32_t>(action) >= static_cast<std::uint32_t>(kActionCount))
        action = kActIdle;
    ObjActionTable<em0510, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0510& e) {
        ObjLogFirstEntry("em0510", e.enteredActions510, static_cast<int>(e.serial), e.action);
    });
    // At 0 hit points the decision steps keep it in its idle, whatever the
    // step.
    const bool spent = hp <= 0 && action != kActDeath;
    outsideWait.Frame(WaitsForOutsideCode510(), "em0510", static_cast<int>(serial), action, spent ? -1 : step);
}

bool em0510::WaitsForOutsideCode510() const
{
    // Two states that em0510 does not leave by itself: no hit points outside the death action, and
    // step 5 of the clash, where ActClash keeps playing and only step 7 returns to idle.
    return (hp <= 0 && action != kActDeath) || (action == kActClash && step == 5);
}

float em0510::LungeScale(float distSq) const
{
    // Scales the lunge's root motion to the gap, less 2 units of standoff. At scale 1 and a
    // distance of 12 (distSq 144) this is 10 / 6.2, about 1.61; at 2 units or nearer the clamp
    // gives 0.2. A zero scale falls back to the plain 6.2 so there is no division by zero.
    const float z = const_cast<em0510*>(this)->Scale().z;
    const float divisor = z != 0.0f ? z * 6.2f : 6.2f;
    return std::clamp((std::sqrt(std::max(distSq, 0.0f)) - 2.0f) / divisor, 0.2f, 2.0f);
}

// ---- the decision step

// em0510::ChooseAction. In: mode 0 (honours decisionWait, may fly in), 1
// (after attacks and reactions) or 2 (from the close-in). Out: 1 when it
// set an action.
int em0510::ChooseAction(int mode)
{
    // The rules run from top to bottom and the first that fits starts its action and returns 1, so
    // their order is their priority. Distances are compared squared: 36 is 6 units, 100 is 10, 144
    // is 12 and 256 is 16. Modes 1 and 2 take the same path here; only mode 0 is tested for.
    if (gPlayer == nullptr)
        return 0;
    // Without hit points it is sent back to idle. The result is 1 only when that changed the
    // action, so an idle em0510 reports 0.
    if (hp < 1) {
        if (action != kActIdle) {
            StartAction(kActIdle);
            return 1;
        }
        return 0;
    }
    // Attacks that chain through mode 1 or 2 ignore the wait; only the ordinary decisions are held
    // back by it.
    if (mode == 0 && decisionWait > 0.0f)
        return 0;
    const float d = playerDistSq;
    // The difference is wrapped before fabs, so a heading just across the half-turn seam still
    // reads as a small angle, the same on either side.
    const float angle = std::fabs(WrapAngle(GetAngleToPos(gPlayer->centre) - Angles().y));
    // The player is within 6 units but more than 30 degrees off the facing. The turn attack goes
    // first and then rests for 180; until it is ready again one of the three swipes is drawn,
    // about a third each.
    if (d < 36.0f && angle > a5::kTurn30) {
        if (turnAttackCooldown <= 0.0f) {
            turnAttackCooldown = 180.0f;
            StartAction(kActTurnAttack);
        } else {
            const float r = a5::Random01();
            StartAction(r <= 0.33f ? kActSwipeA : r <= 0.66f ? kActSwipeB : kActSwipeC);
        }
        return 1;
    }
    // Beyond 12 units every path returns. From 16 units on it approaches; between 12 and 16 it
    // lunges, or starts 044 with parameter 2 when the roll is 0.5 or less and attack044Cooldown
    // has run out.
    if (d > 144.0f) {
        if (d >= 256.0f)
            StartAction(kActApproach);
        else if (a5::Random01() > 0.5f || attack044Cooldown > 0.0f)
            StartAction(kActLunge);
        else
            StartAction(kActAttack044, 2);
        return 1;
    }
    if (d > 36.0f) {
        if (timedStateActive == 0) {
            // Needs more than half the hit points, an up axis within about 45 degrees of world up
            // (_22 above 0.7) and a one in four roll. The cooldown is set only when the roll
            // succeeds, so a failed roll leaves the attack available for the next decision.
            if (attack046Cooldown <= 0.0f && hp * 2 > maxHp && RotationMatrix()._22 > 0.7f &&
                a5::Random01() > 0.75f) {
                attack046Cooldown = 1800.0f;
                StartAction(kActAttack046);
                return 1;
            }
            if (attack04bCooldown <= 0.0f && a5::Random01() > 0.75f) {
                attack04bCooldown = 1800.0f;
                StartAction(kActAttack04b);
                return 1;
            }
        }
        // Between 6 and 12 units and inside the camera cone, three passes in four end in a shot or
        // the orb attack. The 60 set here delays the next mode 0 decision, not the chained ones.
        if (a5::Random01() > 0.25f && IsInCameraCone() != 0) {
            decisionWait = 60.0f;
            const float r = a5::Random01();
            StartAction(r <= 0.33f ? kActShot046 : r <= 0.66f ? kActShot045 : kActAttack056);
            return 1;
        }
    }
    // Overlaps the band above: between 6 and 10 units this is reached when no long attack or shot
    // was drawn. Every path inside returns 1.
    if (d < 100.0f && angle < a5::kTurn45) {
        // The health tests multiply instead of dividing, so they stay exact in integers: with
        // maxHp 101, hp 50 passes and 51 does not.
        if (hp * 2 <= maxHp && rushCooldown <= 0.0f) {
            rushCooldown = 900.0f;
            StartAction(kActRush);
            return 1;
        }
        // Half the passes within 8 units land here. Inside 6 units a second roll gives swipe A a
        // quarter of them; the rest become 042. Failing either test leads to 048 or 040 at even
        // odds.
        if (a5::Random01() <= 0.5f && d <= 64.0f) {
            if (a5::Random01() > 0.75f && d < 36.0f)
                StartAction(kActSwipeA, 1);
            else
                StartAction(kActAttack042);
            return 1;
        }
        StartAction(a5::Random01() > 0.5f ? kActAttack048 : kActAttack040);
        return 1;
    }
    // The fly-in is for mode 0 alone, so an attack that has just ended does not chain into it.
    // Here 044 is started with parameter 0, which ActAttack044 plays as its 047 form.
    if (d > 36.0f && mode == 0 && a5::Random01() > 0.5f) {
        if (d >= 256.0f)
            StartAction(kActApproach);
        else if (a5::Random01() > 0.5f || attack044Cooldown > 0.0f)
            StartAction(kActLunge);
        else
            StartAction(kActAttack044, 0);
        return 1;
    }
    // Nothing fitted: the action is unchanged and the calling check step applies its own fallback.
    return 0;
}

// ---- check steps

void em0510::CheckIdle()
{
    // ChooseAction stands last in the condition so that it runs only while both sides have hit
    // points; a nonzero result means a new action is already set and must not be overwritten
    // below.
    if (gPlayer == nullptr || gPlayer->hp <= 0 || hp <= 0 || ChooseAction(0) != 0)
        return;
    if (playerDistSq > 100.0f)
        StartAction(kActApproach);
    else if (playerDistSq < 6.25f)
        StartAction(kActRetreat);
}

void em0510::CheckApproach()
{
    // The approach goes on untouched until the player is within 4 units. Then it always ends, in a
    // chosen action or in idle.
    if (gPlayer == nullptr || gPlayer->hp <= 0 || hp <= 0 || playerDistSq >= 16.0f)
        return;
    if (ChooseAction(0) == 0)
        StartAction(kActIdle);
}

void em0510::CheckCloseIn()
{
    // actionTimer is shared by the actions, and ActCloseIn loads it with 25 in step 0. Testing
    // step keeps a value left by the previous action from being read as the end of the close-in.
    if (step <= 0 || actionTimer > 0.0f)
        return;
    // Within 3 units blow 041 follows directly, without a roll; this is the second half of the
    // chain that ActBlow510 opens when it starts the close-in after a hit.
    if (playerDistSq < 9.0f)
        StartAction(kActAttack041);
    else if (ChooseAction(2) == 0)
        StartAction(kActIdle);
}

void em0510::CheckRetreat()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0 || hp <= 0 || actionTimer > 0.0f)
        return;
    // Once the 45 frames are over an attack may be chosen on any frame; only when none is and the
    // gap exceeds 8 units does the retreat fall back to idle.
    if (ChooseAction(1) == 0 && playerDistSq > 64.0f)
        StartAction(kActIdle);
}

void em0510::CheckStrafe()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0 || hp <= 0 || playerDistSq >= 16.0f)
        return;
    if (ChooseAction(0) == 0 && playerDistSq < 6.25f)
        StartAction(kActRetreat);
}

void em0510::CheckSwipe510()
{
    if (step > 0 && motion.seq.TestFlagA(a5::kFlagLeave) != 0)
        ChooseAction(1);
}

void em0510::CheckReaction510()
{
    if (step <= 0 || motion.seq.TestFlagA(a5::kFlagLeave) == 0)
        return;
    // Half of the reactions are answered with swipe A, parameter 1. The other half go through the
    // normal choice, which may set nothing and leave the reaction to play out.
    if (a5::Random01() > 0.5f)
        StartAction(kActSwipeA, 1);
    else
        ChooseAction(1);
}

void em0510::CheckGuard()
{
    bool chose = false;
    // A guard held for 30 frames can break into an attack while the player is within 6 units.
    if (step > 0 && guardHeldFrames >= 30.0f && playerDistSq < 36.0f && gPlayer != nullptr) {
        const D3DXMATRIX& a = RotationMatrix();
        const D3DXMATRIX& b = gPlayer->RotationMatrix();
        // The dot product of the two up axes: above 0.7 they are within about 45 degrees, so both
        // stand on much the same surface. On a wall beside a player on the floor it is near 0 and
        // no counter comes.
        if (a._21 * b._21 + a._22 * b._22 + a._23 * b._23 > 0.7f)
            chose = ChooseAction(1) != 0;
    }
    // The chose test prevents a second decision in the same pass. Step 3 is the guard's closing
    // motion, where an ordinary mode 0 decision is allowed.
    if (!chose && step > 2)
        ChooseAction(0);
}

void em0510::CheckShot510()
{
    // Only at a quarter of the hit points or less may a shot be cut short; above that it plays to
    // its end.
    if (motion.seq.TestFlagA(a5::kFlagLeave) != 0 && hp * 4 <= maxHp)
        ChooseAction(1);
}

void em0510::CheckBlow510()
{
    // Above half the hit points a blow that landed (workB nonzero) is not cut, so that ActBlow510
    // can reach its end and start the hit confirm.
    if (motion.seq.TestFlagA(a5::kFlagLeave) != 0 && (hp * 2 <= maxHp || workB == 0))
        ChooseAction(1);
}

void em0510::CheckLeave510()
{
    if (motion.seq.TestFlagA(a5::kFlagLeave) != 0)
        ChooseAction(1);
}

// em0510::CheckClash: in steps 0-3 with the player, the clash word dropped
// ends it; results 1 and 2 go on to steps 4 and 6.
void em0510::CheckClash()
{
    // The gate on step takes the result once: after 4 or 6 is set, later passes leave the ending
    // to ActClash.
    if (step >= 4 || gPlayer == nullptr)
        return;
    const cPlayerClashWords& w = PlayerClashWords();
    // Tested before the result: once the clash is no longer active, a result word is not acted on.
    if (w.active == 0) {
        StartAction(kActIdle);
        return;
    }
    if (w.result == 1)
        step = 4;
    else if (w.result == 2)
        step = 6;
}

void em0510::CheckKnockUp()
{
    const int before = action;
    CheckReaction510();
    // Comparing with the earlier action keeps step 6, the landing, from being written into an
    // action that CheckReaction510 has just started.
    if (action == before && step == 3 && groundFlag != 0)
        step = 6;
}

// ---- movement (0-4)

void em0510::ActIdle()
{
    FollowPlayerFrame();
    if (step == 0) {
        Play510(0x000, -1, 20.0f, 0);
        actionTimer = 120.0f;
        step = 1;
    }
    motion.Update();
    Face(0.1f, a5::kTurn10);
    motion.ApplyRootMotion(1.0f, 1.0f);
    Hover(0.1f, 0.1f);
}

void em0510::ActApproach()
{
    FollowPlayerFrame();
    if (step == 0) {
        Play510(0x020, -1, 20.0f, 0);
        actionTimer = 0.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        hoverHeight = 0.0f;
        step = 1;
    }
    motion.Update();
    Face(0.1f, a5::kTurn10);
    // Outside 15 degrees of the target heading it stops pushing and coasts, losing a tenth of its
    // speed each frame (0.3, 0.27, 0.243), while Face brings it round. Pushing on would carry it
    // along the wrong heading.
    if (std::fabs(WrapAngle(targetAngle - Angles().y)) > a5::kTurn15) {
        velocity = velocity * 0.9f;
        Position() = Position() + D3DXVECTOR4(velocity.x, velocity.y, velocity.z, 0.0f) * timeScale;
    } else {
        Drive(D3DXVECTOR4(0.0f, 0.0f, 0.01f, 0.0f), 0.3f);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    Hover(0.1f, 0.1f);
}

void em0510::ActCloseIn()
{
    FollowPlayerFrame();
    if (step == 0) {
        PlayMotion(0x028, -1, 3.0f, 0);
        actionTimer = 25.0f;
        hoverHeight = 0.0f;
        step = 1;
    }
    motion.Update();
    Face(0.1f, a5::kTurn10);
    motion.ApplyRootMotion(1.0f, 1.0f);
    Hover(0.2f, 0.2f);
    // Only the timer runs down here; CheckCloseIn waits for it and picks what follows.
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
}

void em0510::ActRetreat()
{
    FollowPlayerFrame();
    if (step == 0) {
        Play510(0x021, -1, 20.0f, 0);
        actionTimer = 45.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        // Drawn once on entry, so half of the retreats rise to 2 and half stay low for their whole
        // length.
        hoverHeight = a5::Random01() > 0.5f ? 2.0f : 0.0f;
        step = 1;
    }
    motion.Update();
    Face(0.1f, a5::kTurn10);
    Drive(D3DXVECTOR4(0.0f, 0.0f, -0.01f, 0.0f), 0.3f);
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    motion.ApplyRootMotion(1.0f, 1.0f);
    Hover(0.1f, 0.1f);
}

void em0510::ActStrafe()
{
    FollowPlayerFrame();
    if (step == 0) {
        Play510(parameter == 1 ? 0x023 : 0x022, -1, 20.0f, 0);
        actionTimer = 120.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
    }
    motion.Update();
    Face(0.1f, a5::kTurn10);
    // The parameter gives the side: nonzero pushes toward +x, 0 toward -x.
    Drive(D3DXVECTOR4(parameter != 0 ? 0.01f : -0.01f, 0.0f, 0.0f, 0.0f), 0.1f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    Hover(0.1f, 0.1f);
    // Counted in scaled time: the 120 last 120 frames at time scale 1 and 240 at 0.5.
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f)
        StartAction(kActIdle);
}

// ---- close actions (5-11)

void em0510::ActLunge()
{
    FollowPlayerFrame();
    if (step == 0) {
        PlayMotion(0x024, 1, 3.0f, 0x20);
        hoverHeight = 0.0f;
        // Measured once on entry, so the lunge covers the gap as it was at the start and a player
        // who moves away afterwards is not followed in length, only in heading.
        rootScale = LungeScale(playerDistSq);
        step = 1;
    }
    forceFlinchAttack = 1;
    armourTimer = 10.0f;
    // The result is kept until the end of the method so that the last frame's turn, root motion
    // and hover are still applied; StartAction comes after them. The other actions follow the same
    // pattern.
    const bool ended = motion.Update() != 0;
    Face(0.3f, a5::kTurn30);
    motion.ApplyRootMotion(rootScale, 1.0f);
    Hover(0.3f, 0.3f);
    if (ended)
        StartAction(kActIdle);
}

void em0510::ActSwipe510()
{
    FollowPlayerFrame();
    // Gives 0, 1 or 2 and so motions 0x025 to 0x027; this depends on the three swipe actions
    // having consecutive numbers. Only the first picks a hover height and hovers.
    const int which = action - kActSwipeA;
    if (step == 0) {
        PlayMotion(0x025 + which, 1, 3.0f, 0x20);
        noDamageTimer = 15.0f;
        if (which == 0)
            hoverHeight = a5::Random01() > 0.5f ? 2.0f : 0.0f;
        step = 1;
    }
    forceFlinchAttack = 1;
    armourTimer = 10.0f;
    const bool ended = motion.Update() != 0;
    Face(0.1f, a5::kTurn10);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (which == 0)
        Hover(0.1f, 0.1f);
    if (ended)
        StartAction(kActIdle);
}

void em0510::ActHitConfirm()
{
    FollowPlayerFrame();
    if (step == 0) {
        Play510(0x001, 0, 2.0f, 0x20);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    Face(0.05f, a5::kTurn90);
    motion.ApplyRootMotion(1.0f, 1.0f);
    Hover(0.05f, 0.02f);
    if (ended)
        StartAction(kActIdle);
}

void em0510::ActCounter()
{
    FollowPlayerFrame();
    if (step == 0) {
        PlayMotion(0x004, 0, 2.0f, 0x20);
        // Allows the full half turn on the entry frame, so the counter begins facing the player;
        // the later frames turn at a much lower rate.
        Face(1.0f, a5::kPi);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    Face(0.05f, a5::kTurn90);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActIdle);
}

void em0510::ActGuard()
{
    FollowPlayerFrame();
    bool ended = false;
    if (step == 0) {
        PlayMotion(0x002, -1, 1.0f, 0x20);
        // A nonzero parameter keeps the speed it came in with, which then fades out or feeds the
        // drive below.
        if (parameter == 0)
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        actionTimer = 60.0f;
        step = 1;
    }
    // The raised guard lasts by the timer, not by its motion, whose result is ignored. Step 2
    // starts the closing motion and falls into the step 3 test in the same frame, so that motion
    // is updated at once.
    if (step == 1) {
        guardRaised = 1;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 2;
    } else if (step == 2) {
        PlayMotion(0x003, -1, 1.0f, 0x20);
        step = 3;
    }
    if (step == 3)
        ended = motion.Update() != 0;
    Face(0.1f, a5::kTurn10);
    if (gPlayer != nullptr && playerDistSq > 25.0f) {
        Drive(D3DXVECTOR4(0.0f, 0.0f, 0.01f, 0.0f), 0.3f);
    } else {
        // The braking is scaled with time: 0.9 of the speed is left per frame at time scale 1 and
        // 0.95 at 0.5.
        velocity = velocity * (1.0f - 0.1f * timeScale);
        Position() = Position() + D3DXVECTOR4(velocity.x, velocity.y, velocity.z, 0.0f) * timeScale;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    Hover(0.1f, 0.1f);
    if (ended)
        StartAction(kActIdle);
}

// ---- shots and blows (12-21)

void em0510::ActShot510()
{
    FollowPlayerFrame(false);
    const bool pillar = action == kActShot046;
    if (step == 0) {
        const bool enraged = Enraged();
        Play510(pillar ? 0x046 : 0x045, enraged ? 1 : 0, 2.0f, 0);
        // The enraged and normal forms differ in sequence number and effect, and only the normal
        // effect is started on the handle.
        CallEffect510(pillar ? (enraged ? 45 : 54) : (enraged ? 44 : 53), !enraged);
        armourTimer = 30.0f;
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    if (motion.seq.TestFlagA(a5::kFlagAim) != 0)
        Face(0.05f, a5::kTurn90);
    motion.ApplyRootMotion(1.0f, 1.0f);
    // A spawn happens on each frame where the flag reads nonzero, so the sequence data decides how
    // many shots one action fires.
    if (motion.seq.TestFlagA(a5::kFlagFollowUp) != 0)
        pillar ? SpawnGroundPillar() : FireAimedShot();
    if (ended)
        StartAction(kActIdle);
}

namespace em0510Actions {

cObj* Spawn(const D3DXVECTOR4& at, const D3DXMATRIX& rotation, int variant)
{
    ObjSpawnInfo spawn;
    spawn.position = at;
    // Forced to 1 because the offsets made by Turned carry w 0 and the callers only add positions
    // together.
    spawn.position.w = 1.0f;
    spawn.rotation = rotation;
    spawn.variant = variant;
    return ObjManager::Create(kEt0003, &spawn, -1);
}

} // namespace em0510Actions

// The aimed shot from the muzzle (0, 1.4, 0.5) of the root frame: its
// forward axis turned at most 45 degrees toward the player's chest (0, 1.5,
// 0), length 1 (1.5 enraged); the flight is the shot's own.
cObj* em0510::FireAimedShot()
{
    if (gPlayer == nullptr)
        return nullptr;
    const D3DXMATRIX& m = RotationMatrix();
    const D3DXVECTOR4 muzzle = Position() + a5::Turned(m, D3DXVECTOR4(0.0f, 1.4f, 0.5f, 0.0f));
    const D3DXVECTOR4 aim =
        gPlayer->Position() + a5::Turned(gPlayer->RotationMatrix(), D3DXVECTOR4(0.0f, 1.5f, 0.0f, 0.0f));
    D3DXVECTOR3 forward(m._31, m._32, m._33), want(aim.x - muzzle.x, aim.y - muzzle.y, aim.z - muzzle.z);
    // Guards the division when the aim point falls on the muzzle; the shot then goes straight
    // ahead.
    if (const float wl = std::sqrt(want.x * want.x + want.y * want.y + want.z * want.z); wl > 1e-6f)
        want = want * (1.0f / wl);
    else
        want = forward;
    D3DXMATRIX turn;
    // The up axis is passed along with the two directions, and the last argument caps the turn: a
    // player 70 degrees off the facing is shot at along 45.
    MatrixTurnToward(&turn, forward, want, D3DXVECTOR3(m._21, m._22, m._23), 1.0f, a5::kTurn45);
    D3DXVECTOR4 d = a5::Turned(turn, D3DXVECTOR4(forward.x, forward.y, forward.z, 0.0f));
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float speed = Enraged() ? 1.5f : 1.0f;
    // Brought back to unit length and then to the speed, so rounding in the turn cannot change it.
    // With length 1 and an enraged owner the factor is 1.5.
    d = len > 1e-6f ? d * (speed / len) : D3DXVECTOR4(m._31, m._32, m._33, 0.0f) * speed;
    cObj* o = a5::Spawn(muzzle, m, 29);
    // A failed spawn or an object of another type gives null here; the launch is skipped and the
    // created object, if there is one, is still returned.
    if (auto* shot = dynamic_cast<et0003*>(o))
        shot->Launch(d);
    return o;
}

// The pillar at the ground under the player, stronger when enraged.
cObj* em0510::SpawnGroundPillar()
{
    if (gPlayer == nullptr)
        return nullptr;
    return a5::Spawn(GroundUnderPlayer(), gPlayer->RotationMatrix(), Enraged() ? 31 : 30);
}

void em0510::ActBaseAttack510()
{
    FollowPlayerFrame(false);
    const bool second = action == kActBaseAttack041;
    if (step == 0) {
        PlayMotion(second ? 0x041 : 0x040, 0, 2.0f, 0);
        CallEffect510(second ? 7 : 6, false);
        armourTimer = 30.0f;
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    // 040 turns for the whole motion, with up to 90 degrees allowed; 041 only while flag 3 is set
    // and with the 10 degree limit.
    if (!second)
        Face(0.05f, a5::kTurn90);
    else if (motion.seq.TestFlagA(a5::kFlagAim) != 0)
        Face(0.05f, a5::kTurn10);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActIdle);
}

namespace em0510Actions {

// The blows 16-20: motion, effects (enraged / normal; -1: one form), entry
// armour, the turn while flag 3 (normal; enraged for 16).
struct cBlow {
    int motion;
    int enragedEffect, normalEffect;
    float armour;
    float rate, maxStep;
};
// Rows are found by action minus kActAttack042, so they must stay in action order: 042, 048, 040,
// 041, then the turn attack with motion 0x043.
constexpr cBlow kBlows[] = {
    {0x042, 41, 52, 45.0f, 0.05f, kTurn10}, {0x048, 57, 56, 45.0f, 0.3f, kTurn50},
    {0x040, 40, 50, 30.0f, 0.05f, kTurn10}, {0x041, 51, -1, 30.0f, 0.3f, kTurn30},
    {0x043, 42, 25, 30.0f, 0.05f, kTurn10},
};

} // namespace em0510Actions

// em0510::ActBlow: actions 16-20 on their table; work word A the early hit,
// B the landed hit.
void em0510::ActBlow510()
{
    const a5::cBlow& row = a5::kBlows[action - kActAttack042];
    FollowPlayerFrame(false);
    if (step == 0) {
        // 041 has one form: the "_0" sequence with its one effect.
        const bool oneForm = row.normalEffect < 0;
        // For the row without a normal effect this only selects the effect column: the sequence
        // number stays 0 because of the second test in the play call.
        const bool enraged = oneForm || Enraged();
        Play510(row.motion, enraged && !oneForm ? 1 : 0, 2.0f, 0);
        CallEffect510(enraged ? row.enragedEffect : row.normalEffect, !enraged);
        armourTimer = row.armour;
        hoverHeight = 0.0f;
        workA = workB = 0;
        rootScale = 1.0f;
        if (action == kActAttack040) {
            const float z = Root().scale.z != 0.0f ? Root().scale.z : 1.0f;
            // Fits the root motion to the gap less 1.5 units. At z scale 1 a distance of 6.5 gives
            // 1.0, and 2 units give 0.1. It is fixed on entry and keeps its value for the whole
            // blow.
            rootScale = std::clamp((std::sqrt(std::max(playerDistSq, 0.0f)) - 1.5f) / (z * 5.0f), 0.1f, 3.0f);
        }
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    const bool aiming = motion.seq.TestFlagA(a5::kFlagAim) != 0;
    if (aiming) {
        // The entry armour of 30 or 45 is replaced by 10 on every aiming frame, so it runs out
        // soon after the aim closes.
        armourTimer = 10.0f;
        if (gPlayer != nullptr) {
            if (action == kActAttack042 && hp * 2 <= maxHp)
                Face(0.1f, a5::kTurn20);
            else
                Face(row.rate, row.maxStep);
            Hover(0.3f, 0.3f);
        }
    }
    float scale = rootScale;
    // Three ways to scale: 042 takes 2 or 1 from the present distance (the border is 3 units), 048
    // measures again while aiming and stores the value, so the last one holds afterwards, and the
    // others keep the entry value. For 048 a distance of 4 gives 2.5 * 0.2 = 0.5.
    if (action == kActAttack042)
        scale = playerDistSq > 9.0f ? 2.0f : 1.0f;
    else if (action == kActAttack048 && aiming)
        scale = rootScale = std::clamp((std::sqrt(std::max(playerDistSq, 0.0f)) - 1.5f) * 0.2f, 0.1f, 3.0f);
    motion.ApplyRootMotion(scale, 1.0f);
    const bool hit = AnyAttackHit() != 0;
    // Where a hit is recorded decides what it leads to: A opens the close-in at flag 6 (or ends
    // the windows of the turn attack), B leads to the hit confirm at the end. 042 and 041 use B,
    // 040 and the turn attack A; 048 sets B on any hit and A only while flag 5 is clear.
    switch (action) {
    case kActAttack042: workB |= hit ? 1 : 0; break;
    case kActAttack048:
        if (hit && motion.seq.TestFlagA(a5::kFlagEarly) == 0)
            workA = 1;
        workB |= hit ? 1 : 0;
        break;
    case kActAttack041: workB |= hit ? 1 : 0; break;
    default: workA |= hit ? 1 : 0; break;
    }
    // After the first hit the windows are switched off on every remaining frame of the turn
    // attack.
    if (action == kActTurnAttack && workA != 0)
        attackWindowsOff = 1;
    // The end is handled before the follow-up flag, so a flag on the last frame cannot start a
    // second action over the one set here.
    if (ended) {
        if (action == kActAttack040)
            StartAction(kActRetreat);
        else if (action == kActTurnAttack)
            StartAction(kActIdle);
        else if (action == kActAttack041)
            StartAction(workB != 0 ? kActHitConfirm : kActRetreat);
        else
            StartAction(workB != 0 ? kActHitConfirm : kActIdle);
        return;
    }
    if (motion.seq.TestFlagA(a5::kFlagFollowUp) == 0 || action == kActAttack041)
        return;
    if (action == kActTurnAttack) {
        // Rolled on each flagged frame: three in four go on to swipe A, otherwise the turn attack
        // keeps playing.
        if (a5::Random01() > 0.25f)
            StartAction(kActSwipeA);
        return;
    }
    // 040 and 048 with an early hit go on to the close-in, whose check step turns to blow 041 if
    // the player is still within 3 units.
    if (action != kActAttack042 && workA != 0) {
        StartAction(kActCloseIn);
        return;
    }
    if (hp * 2 <= maxHp && a5::Random01() > 0.5f)
        ChooseAction(1);
}

// em0510::ActAttack044: parameter nonzero the 044 form, 0 the 047 form; at
// flag 6 it chains into the 044 form once per 900 frames.
void em0510::ActAttack044()
{
    FollowPlayerFrame(false);
    if (step == 0) {
        // ChooseAction passes 0 or 2 and the chain below passes 1; only zero or nonzero matters.
        // Both forms use the third handle.
        if (parameter != 0) {
            const bool enraged = Enraged();
            Play510(0x044, enraged ? 1 : 0, 2.0f, 0);
            CallEffect510(enraged ? 43 : 19, !enraged, true);
        } else {
            Play510(0x047, 0, 2.0f, 0);
            CallEffect510(55, false, true);
        }
        hoverHeight = 0.0f;
        step = 1;
    }
    noDeflectThisFrame = 1;
    const bool ended = motion.Update() != 0;
    if (motion.seq.TestFlagA(a5::kFlagAim) != 0) {
        armourTimer = 30.0f;
        Face(0.3f, a5::kTurn50);
        Hover(0.3f, 0.3f);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended) {
        StartAction(kActIdle);
        return;
    }
    if (motion.seq.TestFlagA(a5::kFlagFollowUp) == 0)
        return;
    // The 047 form may chain at any distance. The 044 form chains into itself only with the player
    // beyond 6 units and at a quarter of the hit points or less.
    if (parameter != 0 && !(playerDistSq > 36.0f && hp * 4 <= maxHp))
        return;
    // Two cooldowns are set: 900 keeps the chain from repeating, and 120 on attack044Cooldown
    // makes ChooseAction lunge where it could have picked this attack.
    if (attack044ChainCooldown <= 0.0f) {
        attack044ChainCooldown = 900.0f;
        attack044Cooldown = 120.0f;
        StartAction(kActAttack044, 1);
    }
}

// ---- the long attacks (24-26)

// em0510::ActAttack056: nine orb shots at 45, 50, ... 85 frames.
void em0510::ActAttack056()
{
    FollowPlayerFrame(false);
    cameraView1Request = 1;
    if (step == 0) {
        PlayMotion(0x056, -1, 2.0f, 0);
        CallEffect510(37, false);
        // One draw for the whole volley: all nine shots get the same workA, while workB passes
        // their index, 0 to 8.
        workA = a5::Random01() > 0.5f ? 0 : 1;
        workB = 0;
        shotTotal = 9;
        actionTimer = 45.0f;
        step = 1;
    }
    // Renewed to a small value every frame, so the armour holds through the action and lapses
    // shortly after it.
    armourTimer = 2.0f;
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (workB < shotTotal) {
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            // Reset to 5 without carrying the remainder, so a frame spawns at most one shot,
            // however large the time scale.
            actionTimer = 5.0f;
            SpawnOrbShot(workA, workB, 2);
            ++workB;
        }
    }
    Hover(0.05f, 0.02f);
    if (ended)
        StartAction(kActIdle);
}

// em0510::ActAttack04b: one or (enraged by hit points) two rising shots,
// then a hold of 120 frames that ends once no et000d lives; a player in a
// hit reaction draws a follow-up at once.
void em0510::ActAttack04b()
{
    FollowPlayerFrame(false);
    noEvadeThisFrame = noDeflectThisFrame = cameraView1Request = 1;
    switch (step) {
    case 0:
        PlayMotion(0x04b, -1, 2.0f, 0);
        CallEffect510(35, true, true);
        actionTimer = 45.0f;
        // The number of shots still to fire. The timer is reloaded after each, so at time scale 1
        // they leave 45 and 90 frames in, provided the motion is still running.
        workA = hp * 2 <= maxHp ? 2 : 1;
        step = 1;
        [[fallthrough]];
    case 1:
        if (workA > 0) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f) {
                --workA;
                actionTimer = 45.0f;
                SpawnRisingShot(3);
            }
        }
        armourTimer = 2.0f;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x04c, -1, 20.0f, 64);
        actionTimer = 120.0f;
        step = 3;
        break;
    default:
        motion.Update();
        // Clearing the timer before the subtraction makes the test below pass in the same frame,
        // so the hold ends as soon as the last of those objects is gone.
        if (ObjManager::CountById(0x6000d, 1) == 0)
            actionTimer = 0.0f;
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            StartAction(kActIdle);
            return;
        }
        break;
    }
    Face(0.05f, a5::kTurn90);
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Tested in every step, not just the hold, and drawn in even quarters. The early return above
    // matters: without it an attack that had just ended could be given a second action in the same
    // frame.
    if (const cPlayerView* view = MainPlayerView(); view != nullptr && view->InHitReaction() != 0) {
        const float r = a5::Random01();
        if (r <= 0.25f)
            StartAction(kActAttack056);
        else if (r <= 0.5f)
            StartAction(kActShot045);
        else if (r <= 0.75f)
            StartAction(kActAttack044, 0);
        else
            StartAction(kActLunge);
    }
    Hover(0.05f, 0.02f);
}

// em0510::ActAttack046: 40 sky emitters five frames apart, then the last
// strike's emitters under flag 6.
void em0510::ActAttack046()
{
    FollowPlayerFrame(false);
    noEvadeThisFrame = noDeflectThisFrame = cameraView1Request = 1;
    bool ended = false;
    switch (step) {
    case 0:
        PlayMotion(0x046, -1, 2.0f, 0);
        CallEffect510(32, true, true);
        step = 1;
        [[fallthrough]];
    case 1:
        armourTimer = 2.0f;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x047, -1, 2.0f, 64);
        workA = 40;
        // Starting from 0 puts the first emitter on this very frame, since the case falls through.
        actionTimer = 0.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        armourTimer = 2.0f;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            actionTimer = 5.0f;
            // The count is tested only when the timer expires, so a full interval passes after the
            // last emitter: at time scale 1 the fortieth comes 195 frames after the first and step
            // 4 is set at 200.
            if (workA > 0) {
                --workA;
                SpawnSkyEmitterA();
            } else {
                step = 4;
            }
        }
        break;
    case 4:
        PlayMotion(0x048, 0, 2.0f, 0);
        CallEffect510(33, true);
        step = 5;
        [[fallthrough]];
    default:
        armourTimer = 2.0f;
        ended = motion.Update() != 0;
        // One call per flagged frame, and none on the frame where the motion ends.
        if (!ended && motion.seq.TestFlagA(a5::kFlagFollowUp) != 0)
            SpawnSkyEmitterB();
        break;
    }
    Face(0.05f, 0.034906585f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    Hover(0.05f, 0.02f);
    if (ended)
        StartAction(kActIdle);
}

// em0510::ActCombo050: em0500's ground-burst combo in its fixed form:
// three bursts 45 frames apart (the first at 60), no sequence, no hover.
void em0510::ActCombo050()
{
    FollowPlayerFrame(false);
    BurstCombo(3, 45.0f, -1, kOwner, false);
}

// em0510::ActCombo053: em0500's aimed beam with em0510's bank, a slower
// slow aim and turn, no hover and no impacts.
void em0510::ActCombo053()
{
    FollowPlayerFrame(false);
    BeamCombo({kOwner, 0.02f, 0.004363323f, false});
}

// ---- the rush (27)

void em0510::ActRush()
{
    // These marks are written on every frame of the rush, whatever its step.
    clashWindow = 1;
    noEvadeThisFrame = 1;
    noDeflectThisFrame = 1;
    FollowPlayerFrame(false);
    const float d = playerDistSq;
    const auto breakOff = [&] {
        if (gPlayer == nullptr)
            return;
        // Passing the player or coming close ends the tracking for good. min only ever shortens
        // the timer: 45 drops to 5, or to 2 in the fast form, while a remaining 1 stays 1. Close
        // is 4 units normally and 6 in the fast form, as rushClose is squared.
        if (std::fabs(WrapAngle(GetAngleToPos(gPlayer->centre) - Angles().y)) > a5::kTurn90 || d < rushClose) {
            rushTracking = 0;
            rushTimer = std::min(rushTimer, parameter != 0 ? 2.0f : 5.0f);
        }
    };
    switch (step) {
    case 0:
        Play510(0x100, 0, 2.0f, 0);
        CallEffect510(63, true, true);
        hoverHeight = 0.0f;
        rushTimer = 45.0f;
        rushTracking = 1;
        rushTurn = 0.2f;
        rushClose = 16.0f;
        // From here on parameter marks the fast form, taken at an eighth of the hit points or
        // less; whatever the action was started with is dropped.
        parameter = 0;
        rushSpeed = 0.2f;
        if (hp * 8 <= maxHp) {
            rushSpeed = 1.0f;
            rushTurn = 0.3f;
            rushTimer = 15.0f;
            rushClose = 36.0f;
            parameter = 1;
        }
        rushFirst = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        armourTimer = 30.0f;
        if (motion.Update() != 0) {
            // With tracking still on, the run continues in the looping step; if breakOff has
            // already cleared it, the rush goes straight to its finish.
            step = rushTracking != 0 ? 2 : 4;
            break;
        }
        if (motion.seq.TestFlagA(a5::kFlagFollowUp) != 0) {
            if (parameter != 0 && rushFirst != 0) {
                rushTimer = 15.0f;
                rushFirst = 0;
                // The speed that covers the present gap in the 15 frames just set: 12 units give
                // 0.8 a frame. The cap of 2 is reached at 30 units. rushFirst lets this happen
                // once, on the first flagged frame, so the speed is not cut as the gap closes.
                rushSpeed = std::min(std::sqrt(std::max(d, 0.0f)) * 0.06666667f, 2.0f);
            }
            breakOff();
            // A timer already at 0 or below is left alone, so it sends the rush to step 4 only at
            // the moment it expires.
            if (rushTimer > 0.0f) {
                rushTimer -= timeScale;
                if (rushTimer <= 0.0f)
                    step = 4;
            }
        }
        break;
    case 2:
        Play510(0x105, 0, 2.0f, 64);
        step = 3;
        [[fallthrough]];
    case 3:
        armourTimer = 30.0f;
        motion.Update();
        rushTimer -= timeScale;
        if (rushTimer <= 0.0f)
            step = 4;
        else
            breakOff();
        break;
    case 4:
        Play510(0x106, 0, 2.0f, 0);
        armourTimer = 30.0f;
        hoverHeight = 0.0f;
        step = 5;
        // The finishing motion is only started in this frame; its first update comes with step 5
        // in the next one.
        break;
    default:
        if (motion.Update() != 0) {
            StartAction(kActIdle);
            return;
        }
        break;
    }
    // The forward travel depends on the flag alone, in whichever step it is set. It follows the
    // present facing and scales with time, on top of the root motion applied below.
    if (motion.seq.TestFlagA(a5::kFlagFollowUp) != 0)
        Position() = Position() +
                     a5::Turned(RotationMatrix(), D3DXVECTOR4(0.0f, 0.0f, rushSpeed, 0.0f)) * timeScale;
    // Once tracking is off the heading stays as it is, so the rush overshoots in a straight line.
    if (motion.seq.TestFlagA(a5::kFlagAim) != 0 && rushTracking != 0) {
        Face(rushTurn, a5::kTurn90);
        Hover(0.3f, 0.3f);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- the clash (28)

void em0510::EnterClash()
{
    // The blend is set up from the present transform before the action changes; steps 1 and 3 of
    // ActClash then advance it.
    BeginTransformBlend(RotationMatrix(), Position(), Angles(), 1.0f, 0.0f);
    StartAction(kActClash);
}

void em0510::ActClash()
{
    // Renewed every frame, so no separate reset is needed: the protection runs out by itself
    // shortly after the clash.
    noDamageTimer = 2.0f;
    forceOpaque = 1;
    cMotion* overlay = OverlayMotion();
    const auto clashEffect = [this](int n) {
        // Player, em0510 and prop are told apart by the third argument: 0, 3 and, further down, 4.
        // The player may be gone, so its call is guarded.
        if (gPlayer != nullptr)
            EspManager::CallEffectOnObjectSub(kOwner, n, 0, &timeScaleHandle, gPlayer, static_cast<int>(a5::kKey),
                                              this, 0);
        EspManager::CallEffectOnObjectSub(kOwner, n, 3, &timeScaleHandle, this, static_cast<int>(a5::kKey), this, 0);
    };
    const auto overlayPlay = [overlay](int n) {
        if (overlay != nullptr && overlay->GetModel() != nullptr)
            Motions510().Play(*overlay, n, -1, 0.0f, 1.0f, 0);
    };
    switch (step) {
    case 0:
        Play510(0x101, 0, 2.0f, 0);
        clashEffect(64);
        step = 1;
        [[fallthrough]];
    case 1:
        if (gPlayer != nullptr)
            CameraObjectRequests::AskLookAt(gPlayer, a5::kClashLookAngle, 0);
        // The held pose of step 2 waits until the blend reports its end.
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    case 2:
        Play510(0x102, -1, 0.0f, 0);
        es0024State(1);
        overlayPlay(0x902);
        hoverHeight = 0.0f;
        // The parts stay inactive from here until step 7 finishes and clears them again.
        SetPartsInactive();
        step = 3;
        [[fallthrough]];
    // Has no exit of its own: CheckClash moves the step to 4 or 6 when a result arrives, or drops
    // the clash.
    case 3:
        UpdateTransformBlend();
        Hover(1.0f, 1.0f);
        break;
    case 4:
    case 6: {
        // Step 4 stands for result 1 and step 6 for result 2. They share the set-up, and the
        // increment below leads each to its own waiting step, 5 or 7.
        const bool won = step == 4;
        Play510(won ? 0x103 : 0x104, 0, 0.0f, 0);
        es0024State(won ? 2 : 3);
        overlayPlay(won ? 0x903 : 0x904);
        clashEffect(won ? 65 : 66);
        if (Prop() != nullptr)
            EspManager::CallEffectOnObjectSub(kOwner, won ? 65 : 66, 4, &timeScaleHandle, Prop(),
                                              static_cast<int>(a5::kKey), this, 0);
        ++step;
        [[fallthrough]];
    }
    case 5:
    case 7:
        // The motion is updated in both steps, but only step 7 ends the action; step 5 goes on
        // applying root motion and hover.
        if (motion.Update() != 0 && step == 7) {
            ClearPartsInactive();
            StartAction(kActIdle);
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        Hover(0.3f, 0.3f);
        break;
    default: break;
    }
}

// ---- reactions, caught, death (29-35)

void em0510::ActHitReact510()
{
    reacting = 1;
    if (step == 0) {
        // 0x084 is the motion of reaction C; A and B each draw one of two, and D has its own.
        int number = 0x084;
        if (action == kActHitReactA)
            number = a5::Random01() > 0.5f ? 0x080 : 0x081;
        else if (action == kActHitReactB)
            number = a5::Random01() > 0.5f ? 0x082 : 0x083;
        else if (action == kActHitReactD)
            number = 0x085;
        // Only reactions C and D start the stagger cooldown, and a running one is not extended by
        // further hits.
        if ((action == kActHitReactC || action == kActHitReactD) && staggerCooldown <= 0.0f)
            staggerCooldown = 60.0f;
        PlayMotion(number, 0, 3.0f, 0x20);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActIdle);
}

void em0510::ActKnockUp()
{
    // Done on entry alone, and before the block that moves step 0 on to 1.
    if (step == 0 && staggerCooldown <= 0.0f)
        staggerCooldown = 60.0f;
    // em0500's knock-up with em0510's copies; the landing starts no effect
    // (em0510's bank has none there).
    if (step == 6) {
        // The landing: CheckKnockUp sets step 6 from step 3 when groundFlag is set, and step 7
        // below waits for this motion to end.
        PlayMotion(0x08a, 0, 3.0f, 0x20);
        hoverHeight = 0.0f;
        step = 7;
    }
    if (step == 0) {
        PlayMotion(0x086, -1, 3.0f, 0x20);
        step = 1;
    }
    reacting = 1;
    if (step == 1) {
        // The launch motion ran out, so it goes past steps 2 and 3 to the recovery in steps 4 and
        // 5.
        if (motion.Update() != 0)
            step = 4;
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    // What is left here, steps 2 and 3 among them, is run by the base class on the same step
    // variable, so its numbering has to agree with the one used here.
    if (step != 4 && step != 5 && step != 7) {
        em0500::ActKnockUp();
        return;
    }
    if (step == 4) {
        PlayMotion(0x088, 0, 3.0f, 0x20);
        hoverHeight = 0.0f;
        step = 5;
    }
    const bool ended = motion.Update() != 0;
    // No hover on the last frame, where the action passes to idle and idle's own hover takes over.
    if (!ended)
        Hover(0.05f, 0.02f);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActIdle);
}
