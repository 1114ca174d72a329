// The em0060's relocation cycle and hover: vanishing (2), gliding hidden to
// a point (1), appearing (0), hidden by the scene (3) and the idle hover (6)
// with its tests.

#include "enemy/em0060.h"
#include "enemy/em0060/em0060Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/cPlayerView.h"
#include "weapon/cHeldWeapon.h"

#include <cmath>

namespace em0060Moves {

constexpr int kAppearEffect = 20, kVanishEffect = 21;
constexpr float kGlideRate = 0.08f;
// Squared, to spare a root: the glide has arrived within 0.3 units.
constexpr float kArriveSq = 0.09f;
// 180 scaled frames without a clear line, or more than 30 units (900 squared) from the player's
// centre.
constexpr float kRelocateBlocked = 180.0f, kRelocateFarSq = 900.0f;
constexpr float kIdleFrames = 120.0f;
constexpr float kOffSurfaceFrames = 600.0f;
constexpr int kHideBit = 4;

} // namespace em0060Moves

namespace mv = em0060Moves;
namespace sh = em0060Shared;

// Treats the point as a row vector and adds the translation row. With (0, 1, 0) the result is the
// matrix origin plus its second row, one unit up the body's own axis if unscaled.
D3DXVECTOR4 em0060Shared::PointOf(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                       x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
}

// For directions: the translation row is left out and w is 0, so adding the result to a position
// leaves that position's w alone.
D3DXVECTOR4 em0060Shared::Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

// The history refresh of the three weapons, the seq bits 7 (hidden) and 8
// (no hits) of the appear and vanish motions.
void em0060::HiddenSeqBits()
{
    RefreshWeaponHistory();
    if (motion.seq.TestFlagA(7) != 0) {
        Deactivate();
        flags.fetch_and(~kFlagBodyPush);
    }
    if (motion.seq.TestFlagA(8) != 0)
        noDamageTimer = 2.0f;
}

// The weapons refill their bone history next update: no trail streaks
// across a jump of the body.
void em0060::RefreshWeaponHistory()
{
    for (cObjRef& w : weapons)
        cHeldWeapon::SetMoving(LiveObject(w), 1);
}

// The line to the player, from the point a unit up each root frame.
void em0060::UpdateLineOfSight()
{
    // Without a player this stays 0 and blockedTime keeps its value.
    playerVisible = 0;
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 from = sh::PointOf(gPlayer->Root().world, 0.0f, 1.0f, 0.0f);
    const D3DXVECTOR4 to = sh::PointOf(Root().world, 0.0f, 1.0f, 0.0f);
    // A nonzero result means that something lies between the two. The time adds up only over an
    // unbroken block; one clear frame sets it back to zero.
    if (ColQueryThreadTestSegment(from, to, 0, 0, &colOwner) != 0) {
        blockedTime += timeScale;
    } else {
        playerVisible = 1;
        blockedTime = 0.0f;
    }
}

int em0060::CheckRelocate()
{
    // Comes before the player tests, so a dismissed enemy leaves even when there is no player or
    // the player is in the air.
    if (stayInBattle == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return 1;
    }
    if (gPlayer == nullptr)
        return 0;
    const cPlayerView* view = MainPlayerView();
    // While the player is off the ground nothing below runs, so offSurfaceTime neither grows nor
    // resets.
    if ((view != nullptr ? view->IsGrounded() : static_cast<int>(gPlayer->groundFlag)) == 0)
        return 0;
    if (blockedTime > mv::kRelocateBlocked) {
        // Cleared so that the same block does not send it off again as soon as it is back.
        blockedTime = 0.0f;
        SetAction(kModeNormal, kActVanish, 0, 0);
        return 1;
    }
    if (Hw::DistanceSq(gPlayer->centre, Position()) > mv::kRelocateFarSq) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return 1;
    }
    // Long off the player's surface: it goes, if it stands on something or
    // one time in seventeen.
    const D3DXMATRIX& mine = RotationMatrix();
    const D3DXMATRIX& theirs = gPlayer->RotationMatrix();
    // The dot product of the two up axes: 0.7 means they are about 45 degrees apart. Any closer
    // counts as sharing the player's surface and restarts the wait.
    if (mine._21 * theirs._21 + mine._22 * theirs._22 + mine._23 * theirs._23 >= 0.7f) {
        offSurfaceTime = 0.0f;
        return 0;
    }
    offSurfaceTime += timeScale;
    if (offSurfaceTime <= mv::kOffSurfaceFrames)
        return 0;
    if (groundQuery().GetHitCount() != 0 || gRandom.RangeInt(0, 16) == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return 1;
    }
    // A failed draw restarts the wait, so the next one comes after another 600 frames, not on the
    // next frame.
    offSurfaceTime = 0.0f;
    return 0;
}

// Around the player (or home), six units at most, short of the background.
void em0060::PickRelocationPoint(D3DXVECTOR4* out, int aroundHome)
{
    // These defaults also serve a call that asks for the player when there is none.
    D3DXVECTOR4 centre = homePoint;
    D3DXMATRIX frame = setWords.homeMatrix;
    if (aroundHome == 0 && gPlayer != nullptr) {
        centre = gPlayer->Position();
        frame = gPlayer->RotationMatrix();
    } else if (aroundHome != 0) {
        frame = RotationMatrix();
    }
    // Only the rotation is wanted, since the centre is added separately below.
    frame._41 = frame._42 = frame._43 = 0.0f;
    // Each axis is drawn on its own within six units, so a corner of the square is about 8.5 from
    // the centre. With y at 0 the point stays in the frame's own ground plane.
    const float x = 6.0f * gRandom.RangeFloat(-1.0f, 1.0f), z = 6.0f * gRandom.RangeFloat(-1.0f, 1.0f);
    D3DXVECTOR4 p = sh::PointOf(frame, x, 0.0f, z) + centre;
    p.w = 1.0f;
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, centre, p, 0, 0, &colOwner) != 0) {
        D3DXVECTOR4 back = centre - p;
        const float len = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
        // Steps 0.3 back from the hit toward the centre: with the point 6 away and a hit at 4, the
        // result is 3.7. The length test avoids a division by zero.
        if (len > 0.0f)
            back = back * (0.3f / len);
        p = hit + back;
        p.w = 1.0f;
    }
    *out = p;
}

void em0060::ActAppear()
{
    appearing = 1;
    gravityOn = 0;
    if (step == 0) {
        UpdateMatrices();
        // keepFacing is used up here. It spares this one appearance the turn to the player; the
        // next one turns again unless the flag is set anew.
        workCount = keepFacing != 0 ? 1 : 0;
        keepFacing = 0;
        PlayMotion(1, 0.0f, 0x10, true);
        EspManager::CallEffect(&motionEffects.effectB, kOwner, mv::kAppearEffect, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        if (workCount == 0 && gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(1.0f, sh::kPi);
        }
        HwDebugPrint("[em0060] action 0 at %.1f %.1f %.1f\n", static_cast<double>(Position().x),
                     static_cast<double>(Position().y), static_cast<double>(Position().z));
        step = 1;
    }
    if (step == 1) {
        ownTimeChannel = 1;
        noInteract = 1;
        if (motion.Update() != 0) {
            motionEffects.effectA.KillAll(0);
            SetAction(kModeNormal, kActIdle, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    HiddenSeqBits();
}

// Entered at step 2 with workVec set: 8 % of the way a frame (not scaled
// by the time scale), then the arrival rule of its parameter.
void em0060::ActGlideToPoint()
{
    ownTimeChannel = 1;
    noInteract = 1;
    // Steps 0, 2 and 4 are separate entries, each passing to an odd step that runs only the shared
    // code below. Step 0 drops one unit down its own axis and glides back to where it was, step 2
    // uses the workVec given, and step 4 rises 8.5.
    switch (step) {
    case 0:
        PlayMotion(5, 0.0f);
        workVec = Position();
        Position() = Position() + sh::Through(D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f), RotationMatrix());
        // Spent only after arrival. At full time scale the one-unit return takes 15 moves (0.92 to
        // the 15th is about 0.29), then the five frames run.
        workTimer = 5.0f;
        step = 1;
        break;
    case 2:
        PlayMotion(5, 0.0f);
        workTimer = 0.0f;
        HwDebugPrint("[em0060] action 1 to %.1f %.1f %.1f\n", static_cast<double>(workVec.x),
                     static_cast<double>(workVec.y), static_cast<double>(workVec.z));
        step = 3;
        break;
    case 4:
        PlayMotion(5, 0.0f);
        workVec = Position();
        workVec.y += 8.5f;
        workTimer = 0.0f;
        step = 5;
        break;
    default:
        break;
    }
    motion.Update();
    flags.fetch_and(~(kFlagBackground | kFlagBodyPush));
    gravityOn = 0;
    groundQuery().RestartSweep();
    RefreshWeaponHistory();
    Deactivate();
    noDamageTimer = 2.0f;

    const D3DXVECTOR4 d = workVec - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z < mv::kArriveSq) {
        const cPlayerView* view = MainPlayerView();
        // A frozen player cuts the wait at the goal short.
        if (gPlayer != nullptr && view != nullptr && view->IsFrozen() != 0)
            workTimer = 0.0f;
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            GlideArrived();
        return;
    }
    // A share of what is left, so it slows down as it nears: from 10 units away it moves 0.8, then
    // 0.736.
    Position() = Position() + d * mv::kGlideRate;
    if (parameter == 1)
        AlignUpToTarget();
}

void em0060::GlideArrived()
{
    if (stayInBattle == 0) {
        SetAction(kModeNormal, kActDisappear, 0, 0);
        return;
    }
    // The parameter says what follows. 3 and 0 choose another point and glide on with 2; 2 makes
    // the place reached its home and appears; the rest test the place first.
    switch (parameter) {
    case 3:
        // The difference of the two points leaves just the offset, 5.5 units along the body's own
        // z axis.
        workVec = Position() + sh::PointOf(Root().world, 0.0f, 0.0f, 5.5f) - sh::PointOf(Root().world, 0.0f, 0.0f, 0.0f);
        workVec.w = 1.0f;
        SetAction(kModeNormal, kActGlide, 2, 2);
        break;
    case 0:
        PickRelocationPoint(&workVec, 1);
        SetAction(kModeNormal, kActGlide, 2, 2);
        break;
    case 2:
        SetHome();
        SetAction(kModeNormal, kActAppear, 0, 1);
        break;
    default: {
        // Off the ground, and with no background between one unit above and one unit below it. The
        // query is skipped when groundFlag is set.
        const bool floating =
            groundFlag == 0 && ColQueryThreadTestSegment(sh::PointOf(Root().world, 0.0f, 1.0f, 0.0f),
                                                         sh::PointOf(Root().world, 0.0f, -1.0f, 0.0f), 0, 0,
                                                         &colOwner) == 0;
        // More than 10 units from the player, or over nothing, it draws a new point and glides
        // again. This can repeat on each arrival; returningHome ends the search.
        if (returningHome == 0 && (playerDistSq > 100.0f || floating)) {
            PickRelocationPoint(&workVec, 0);
            SetAction(kModeNormal, kActGlide, 2, 1);
        } else {
            SetAction(kModeNormal, kActAppear, 0, 2);
        }
        break;
    }
    }
}

void em0060::ActVanish()
{
    gravityOn = 0;
    ownTimeChannel = 1;
    if (step == 0) {
        PlayMotion(4, 20.0f, 0, true);
        EspManager::CallEffect(&motionEffects.effectB, kOwner, mv::kVanishEffect, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        HwDebugPrint("[em0060] action 2\n");
        step = 1;
    }
    if (step == 1 && motion.Update() != 0) {
        if (stayInBattle == 0) {
            SetAction(kModeNormal, kActDisappear, 0, 0);
            return;
        }
        // workVec must be set before the glide starts, because its step 2 takes the goal as given.
        PickRelocationPoint(&workVec, 0);
        SetAction(kModeNormal, kActGlide, 2, 1);
        return;
    }
    HiddenSeqBits();
}

// Gone while the scene's hide bit holds, then back where it vanished.
void em0060::ActHide()
{
    gravityOn = 0;
    ownTimeChannel = 1;
    if (step == 0) {
        PlayMotion(0x004, 20.0f, 0, true);
        step = 1;
    }
    // The tests follow one another without else, so the frame that ends the motion runs on through
    // steps 2 and 3 and is already hidden.
    if (step == 1) {
        if (motion.Update() != 0)
            step = 2;
        else
            HiddenSeqBits();
    }
    if (step == 2) {
        PlayMotion(0x005, 0.0f);
        step = 3;
    }
    if (step == 3) {
        motion.Update();
        RefreshWeaponHistory();
        flags.fetch_and(~kFlagBodyPush);
        Deactivate();
        noDamageTimer = 2.0f;
        // Read only once fully hidden: a bit cleared during the vanishing motion still lets that
        // motion finish.
        if (!GameFlags::TestBit(mv::kHideBit))
            SetAction(kModeNormal, kActAppear, 0, 1);
        return;
    }
    if (step > 3)
        HiddenSeqBits();
}

// The idle's tests: after its first 120 frames, the relocation and the
// decisions.
void em0060::CheckIdle()
{
    // Landing, stun and the scene's hiding come before the dormant test, so a dormant enemy still
    // answers to them.
    if (CheckLandingSurface(0) != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, kActStunned, 0, 0);
        return;
    }
    if (CheckScriptHide() != 0)
        return;
    if (dormant != 0) {
        // Wakes with the player within 10 units and less than 10 above or below. It returns either
        // way, so the decisions start with the next check.
        if (playerDistSq < 100.0f && playerHeightAbs < 10.0f)
            dormant = 0;
        return;
    }
    // Stands before the timer test, so a dismissal does not wait out the idle's 120 frames.
    if (stayInBattle == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    // Before step 1 workTimer may still hold another action's value.
    if (step < 1 || workTimer > 0.0f)
        return;
    if (CheckRelocate() != 0 || gPlayer == nullptr || gPlayer->hp <= 0 || PlayerEngaged() != 0)
        return;
    if (Decide() != 0)
        return;
    // Reached only when Decide started nothing. Turning round goes before closing the distance.
    if (FacingAway() != 0)
        SetAction(kModeNormal, kActTurnAround, 0, 0);
    else if (returningHome == 0 && BeyondSpacing(2.0f) != 0)
        SetAction(kModeNormal, kActApproach, 0, 0);
}

void em0060::ActIdle()
{
    gravityOn = 0;
    loopCueAOn = 1;
    LookAtPlayer();
    if (step == 0) {
        PlayMotion(0x000, 20.0f);
        workTimer = mv::kIdleFrames;
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Leaves before the timer is touched, so the 120 frames begin to run only once it is awake.
    if (dormant != 0)
        return;
    // An engaged player close by: it backs away.
    if (gPlayer != nullptr && PlayerEngaged() != 0 && playerDistSq < 16.0f) {
        // Adds to the drift each frame, along its own -z. From rest at full time scale it takes 20
        // frames to reach the cap of 0.1.
        Push(D3DXVECTOR4(0.0f, 0.0f, -0.005f * timeScale, 0.0f));
        CapDrift();
    } else {
        Damp(0.01f);
    }
    // Comes after both branches, so the position moves by the drift as just changed.
    Drift();
    HoverToPlayerHeight(2.5f);
    if (workTimer > 0.0f)
        workTimer -= timeScale;
    // The step limit is two degrees in radians.
    TurnToPlayer(0.02f, 0.034906585f);
    AlignUpToTarget();
}
