// The em0070's moves: the shared default of the rows to come, the entrances
// and the warp (0-4), idle (5), walk (6), turn (7), fall, land and jump
// (8-10), threat and roar (11, 12) and the player's prop mash (35).

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/wp0109.h"

#include <algorithm>
#include <cmath>

namespace sh = em0070Shared;

namespace {

// Most actions are small state machines kept in step: step 0 starts a motion, later calls advance
// it with motion.Update, and a nonzero result from that hands over to another action through
// SetAction. When the motion's end leaves an action, the handler returns at once, so root motion
// is skipped on that call. The Act methods play and move, while the Check methods test the player,
// the ground, the fall speed or the stun timer and may leave sooner. step, parameter, actionTimer,
// actionWord and actionPoint are shared between actions, so their meaning depends on which one is
// running.
constexpr int kPlayerLookBone = 5;
constexpr std::int32_t kActEntranceC = 2, kActWarpIn = 4, kActWalk = 6, kActLand = 9;
constexpr std::int32_t kActFirstApproach = 15, kActRemoval = 50, kActForcedDeath = 48;
constexpr int kWalkSound = 36, kRoarSound = 150;
constexpr std::uint32_t kRoarFrames = 600;
// Squared distances, compared directly with playerDistSq: 36 is a reach of 6 units, and the 25
// below is 5 units.
constexpr float kDisplayReachSq = 36.0f;
constexpr float kWallDistSq = 25.0f;

} // namespace

// Run this before reading hardSeq, because the field keeps its last value. It becomes 1 at
// difficulty 3 or 4, or at any difficulty while the timed state is active.
void em0070::ComputeHardSeq()
{
    const int d = sh::Difficulty();
    hardSeq = d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
}

// turnBlend is one signed value spread over two layers: the negative side weights layer A, the
// positive side layer B, and the other layer gets 0. A blend of -0.4 gives A 0.4 and B 0. A
// missing layer is skipped.
void em0070::ApplyTurnBlend()
{
    if (turnLayerA != nullptr)
        turnLayerA->weight = turnBlend < 0.0f ? -turnBlend : 0.0f;
    if (turnLayerB != nullptr)
        turnLayerB->weight = turnBlend > 0.0f ? turnBlend : 0.0f;
}

// Does nothing when the weapon is absent or is not a wp0109, so actions can call it without
// checking. A negative bone leaves the attachment as it is; otherwise the weapon is attached
// before its motion starts.
void em0070::WeaponCode(int code, int bone)
{
    auto* w = dynamic_cast<wp0109*>(weapon.Get());
    if (w == nullptr)
        return;
    if (bone >= 0)
        w->AttachToBone(this, bone);
    w->PlayMotion(code);
}

void em0070::LookAtPlayer()
{
    if (gPlayer == nullptr)
        return;
    if (const cModelNode* bone = gPlayer->GetBone(kPlayerLookBone)) {
        lookAtRequest = 1;
        lookAtPoint = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    }
}

// ---- 0-2: the entrances

void em0070::EntranceTail()
{
    cHeldWeapon::SetMoving(LiveObject(heldItem), 1);
    if (motion.seq.TestFlagA(7) != 0) {
        Deactivate();
        flags.fetch_and(~kFlagBodyPush);
    }
    if (motion.seq.TestFlagA(8) != 0)
        noDamageTimer = std::max(noDamageTimer, 2.0f);
}

void em0070::ActEntranceA()
{
    guardTime = 2.0f;
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x010, 0.0f, 16, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 95, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    EntranceTail();
}

void em0070::ActEntranceB()
{
    guardTime = 2.0f;
    usePlayerTime = 1;
    noSeqAttack = 1;
    if (step == 0) {
        // Any nonzero parameter picks the rush motion with its effect and weapon code, but only a
        // parameter of exactly 1 goes on to the first approach afterwards.
        const bool rush = parameter != 0;
        PlayMotion(sh::kPackE, rush ? 0x02c : 0x001, 0.0f, 0, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, rush ? 63 : 3, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        WeaponCode(rush ? 27 : 3);
        // A latch for flag 2 below: entering is cleared once, on the first call that sees the
        // flag. The end of the motion clears it too, which covers a sequence that ends before the
        // flag was seen.
        actionWord = 1;
        step = 1;
    } else if (motion.Update() != 0) {
        entering = 0;
        SetAction(kModeNormal, parameter == 1 ? kActFirstApproach : kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(2) != 0) {
        motion.SetPlayFlags(cMotion::kPlayNoCamera, 1);
        if (actionWord == 1)
            actionWord = entering = 0;
    }
    EntranceTail();
}

void em0070::ActEntranceC()
{
    usePlayerTime = 1;
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x02a, 0.0f, 0, 0);
        WeaponCode(43, sh::kHandBone);
        step = 1;
    } else if (motion.Update() != 0) {
        // A stun still running at the end of the entrance is taken up here instead of being
        // dropped for the default action.
        SetAction(kModeNormal, stunTimer > 0.0f ? sh::kActStun : kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    EntranceTail();
}

// ---- 3, 4: the warp out and back in

void em0070::ActWarpOut()
{
    flags.fetch_and(~kFlagBodyPush);
    applyVelocity = 0;
    usePlayerTime = 1;
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x033, 20.0f, 0, 0);
        WeaponCode(41, sh::kHandBone);
        step = 1;
    } else if (motion.Update() != 0) {
        // The motion has played out, and this decides whether the enemy comes back: without
        // engageAllowed it goes to the removal action, otherwise a point is picked and it warps in
        // there.
        if (engageAllowed == 0) {
            SetAction(kModeNormal, kActRemoval, 0, 0);
            return;
        }
        PickWarpPoint(actionPoint, 0);
        // Enters the warp in at step 2 because step 0 would overwrite the actionPoint just picked
        // with the current position. The 1 is the parameter, which ActWarpIn reads on arrival.
        SetAction(kModeNormal, kActWarpIn, 2, 1);
        return;
    }
    EntranceTail();
    if (motion.seq.TestFlagA(9) != 0)
        flags.fetch_and(~kFlagTargetable);
}

// Two ways in share the code after the switch. Step 0 appears on the spot, rising from 1 unit
// below it and then waiting out a 30 frame timer; step 2 travels to an actionPoint set by the
// caller and has no wait. Both then glide to the point, and on arrival either pick another one or
// go on to entrance C.
void em0070::ActWarpIn()
{
    usePlayerTime = 1;
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, 0x034, 0.0f);
        WeaponCode(42, sh::kHandBone);
        // The goal has to be stored before the next line lowers the body, or there would be no
        // distance left to rise.
        actionPoint = Position();
        Position() = Position() + sh::Through(D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f), RotationMatrix());
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        actionTimer = 30.0f;
        step = 1;
        break;
    case 1:
        motion.Update();
        break;
    case 2:
        PlayMotion(sh::kPackE, 0x034, 0.0f);
        WeaponCode(42, sh::kHandBone);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        actionTimer = 0.0f;
        step = 3;
        break;
    default:
        motion.Update();
        TurnToPlayer(0.05f, sh::kPi / 2.0f);
        break;
    }
    flags.fetch_and(~(kFlagBackground | kFlagBodyPush | kFlagTargetable));
    applyVelocity = 0;
    sweepQuery().RestartSweep();
    cHeldWeapon::SetMoving(LiveObject(heldItem), 1);
    Deactivate();
    noDamageTimer = std::max(noDamageTimer, 2.0f);
    // Measured after the switch, so that the first call of step 0 already sees the 1 unit drop.
    const D3DXVECTOR4 d = actionPoint - Position();
    // Covers 8% of what is left on each call, so the movement slows towards the goal. From 1 unit
    // away it takes 15 calls to come within the 0.3 units (0.09 squared) that count as arrived, as
    // 0.92 to the 15th is about 0.29.
    const auto approach = [&] {
        Position() = Position() + d * 0.08f;
        TurnToHome();
    };
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 0.09f) {
        approach();
        return;
    }
    actionTimer -= timeScale;
    if (actionTimer > 0.0f) {
        approach();
        return;
    }
    // Starts another leg at step 2 and records its kind in parameter: 2 for a point picked near
    // home, 1 for any other. The arrival tests below depend on that number.
    const auto again = [this](int nearHome) {
        PickWarpPoint(actionPoint, nearHome);
        SetAction(kModeNormal, kActWarpIn, 2, nearHome != 0 ? 2 : 1);
    };
    // Setting returning here makes the next arrival fail every test in this chain and end in
    // entrance C, so a player outside the area causes one more leg and not an endless series.
    if (returning == 0 && IsPlayerOutOfArea() != 0) {
        returning = 1;
        again(0);
    } else if (returning == 0 && parameter == 0) {
        // A warp in begun with parameter 0 goes near home first. That leg arrives with parameter
        // 2, which switches off the distance and ground tests below, so unless the player has left
        // the area it ends in entrance C.
        again(1);
    } else if (returning == 0 && parameter != 2 && playerDistSq > 100.0f) {
        // An ordinary leg is repeated while the player is more than 10 units away, or when there
        // is neither ground contact nor a hit between 1 unit above and 1 unit below the body.
        again(0);
    } else if (returning == 0 && parameter != 2 && groundFlag == 0 &&
               ColQueryThreadTestSegment(Position() + sh::Through(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), Root().world),
                                         Position() + sh::Through(D3DXVECTOR4(0.0f, -1.0f, 0.0f, 0.0f), Root().world),
                                         0, 0, nullptr) == 0) {
        again(0);
    } else {
        SetAction(kModeNormal, kActEntranceC, 0, 0);
    }
}

// ---- 5: idle

void em0070::ActIdle()
{
    LookAtPlayer();
    if (step == 0) {
        if (weapon.Get() != nullptr)
            PlayMotion(sh::kPackF, 0x000, 20.0f);
        else
            PlayMotion(sh::kPackE, 0x03a, 20.0f);
        actionTimer = 0.0f;
        step = 1;
        return;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The order is the priority: nothing is chosen without a living player, then come the forced
// action, a long fall and steep ground, and only after those a turn, an attack or a walk.
void em0070::CheckIdle()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0)
        return;
    if (weapon.Get() != nullptr) {
        PlayMotion(sh::kPackF, 0x000, 20.0f);
        WeaponCode(1, sh::kHandBone);
    }
    if (forceAction48 != 0) {
        SetAction(kModeNormal, kActForcedDeath, 0, 0);
        return;
    }
    // The fall limit is written in frames of gravity: at the 0.02 that ActFall sets, it is a
    // downward speed of 1.2. Beyond it the enemy warps out.
    if (velocity.y < gravity * -60.0f) {
        SetAction(kModeNormal, sh::kActWarpOut, 0, 0);
        return;
    }
    if (CheckSteepGround(0) != 0)
        return;
    if (motionSet == 3) {
        SelectAction();
        return;
    }
    // The turn is tried first, and SelectAction is not called when the turn check has already
    // answered.
    if (CheckTurnAround() != 0 || SelectAction() != 0)
        return;
    // Walking starts 2 units outside the spacing radius, while CheckWalk stops inside it, so the
    // enemy does not flicker between the two at the edge. With spacingRadiusSq at 9 it sets off
    // beyond 5 units and stops within 3.
    const float reach = std::sqrt(spacingRadiusSq) + 2.0f;
    if (returning == 0 && playerDistSq > reach * reach)
        SetAction(kModeNormal, kActWalk, 0, 0);
}

// ---- 6: walk

void em0070::ActWalk()
{
    LookAtPlayer();
    if (objId == kEm0073)
        motion.SetSpeed(2.0f * timeScale);
    if (step == 0) {
        ComputeHardSeq();
        const bool s = stance != 0;
        PlayMotion(sh::kPackE, s ? 0x041 : 0x040, 10.0f, 8, hardSeq);
        // Both layers start at weight 0 and get their share from ApplyTurnBlend. Without a player
        // they stay at 0 and the walk goes straight.
        turnLayerA = motion.AddLayer(Motions(sh::kPackE).FindMotion(s ? 0x043 : 0x042), 0.0f, 0);
        turnLayerB = motion.AddLayer(Motions(sh::kPackE).FindMotion(s ? 0x045 : 0x044), 0.0f, 0);
        turnBlend = 0.0f;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            bool wall = false;
            if (StartMode() != 9 && playerDistSq > kWallDistSq) {
                D3DXMATRIX yaw;
                D3DXMatrixRotationY(&yaw, targetAngle);
                D3DXMATRIX m;
                D3DXMatrixMultiply(&m, &yaw, &RotationMatrix());
                const D3DXVECTOR4 from = Position() + sh::Through(D3DXVECTOR4(0.0f, 1.5f, 0.0f, 0.0f), m);
                const D3DXVECTOR4 to = Position() + sh::Through(D3DXVECTOR4(0.0f, 1.5f, 2.5f, 0.0f), m);
                if (groundQuery().TestSegment(from, to, 0, 0) != 0) {
                    wall = true;
                    // With a wall in the way the blend goes fully to the side opposite the player,
                    // which leads the walk around the obstacle.
                    turnBlend = WrapAngle(targetAngle - Angles().y) > 0.0f ? -1.0f : 1.0f;
                }
            }
            // Full blend is reached at a heading of pi / 6, or 30 degrees; 15 degrees gives 0.5.
            if (!wall)
                turnBlend = std::clamp(PlayerHeading() * 6.0f / sh::kPi, -1.0f, 1.0f);
            ApplyTurnBlend();
        }
        actionTimer = 0.0f;
        actionTimer2 = 60.0f;
        parameter = 1;
        step = 1;
    } else if (motion.Update() != 0) {
        // The next call starts the motion again and takes a new aim, so the direction is chosen
        // once per play of the motion. It also puts the sound countdown back to 60.
        step = 0;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    actionTimer2 -= timeScale;
    if (actionTimer2 <= 0.0f) {
        actionTimer2 = 360.0f;
        PlaySe(kWalkSound, static_cast<int>(kOwner), 1, 0);
    }
}

void em0070::CheckWalk()
{
    if (velocity.y < gravity * -60.0f) {
        SetAction(kModeNormal, sh::kActWarpOut, 0, 0);
        return;
    }
    if (CheckSteepGround(0) != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, sh::kActStun, 0, 0);
        return;
    }
    // Turns and attacks can be chosen only while flag 4 is up. The return also keeps the spacing
    // test below from replacing an action chosen here.
    if (motion.seq.TestFlagA(4) != 0 && gPlayer != nullptr) {
        if (gPlayer->hp <= 0)
            SetAction(kModeNormal, kDefaultAction, 0, 0);
        else if (CheckTurnAround() == 0)
            SelectAction();
        return;
    }
    if (spacingRadiusSq > playerDistSq)
        SetAction(kModeNormal, kDefaultAction, 0, 0);
}

// ---- 7: turn in place

void em0070::ActTurn()
{
    LookAtPlayer();
    if (objId == kEm0073)
        motion.SetSpeed(2.0f * timeScale);
    if (step == 0) {
        const float a = gPlayer != nullptr ? PlayerHeading() : 0.0f;
        ComputeHardSeq();
        const int number = stance != 0 ? (a > 0.0f ? 0x053 : 0x052) : (a > 0.0f ? 0x051 : 0x050);
        PlayMotion(sh::kPackE, number, 10.0f, 0, hardSeq);
        // actionTimer holds a turn scale here and not a time: a heading of pi / 2 gives 1 and pi /
        // 4 gives 0.5. Passed as the second factor of ApplyRootMotion, it fits the motion's turn
        // to the angle the player was at when it began.
        actionTimer = std::fabs(a) * 2.0f / sh::kPi;
        step = 1;
    } else if (motion.Update() != 0) {
        if (SelectAction() == 0)
            SetAction(kModeNormal, kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, actionTimer);
}

// ---- 8-10: fall, land, jump

void em0070::ActFall()
{
    gravity = 0.02f;
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x02d, 20.0f);
        step = 1;
        return;
    }
    motion.Update();
}

void em0070::CheckFall()
{
    if (step == 0)
        return;
    // Ground contact counts as a landing only once the upward speed is gone. Motion set 3 lands
    // through step 4 of the jump, the others through the landing action.
    if (velocity.y <= 0.0f && groundFlag != 0) {
        if (motionSet == 3) {
            savedYaw = Angles().y;
            SetAction(kModeNormal, sh::kActJump, 4, 0);
        } else {
            SetAction(kModeNormal, kActLand, 0, parameter);
        }
    } else if (velocity.y < gravity * -180.0f) {
        SetAction(kModeNormal, sh::kActWarpOut, 0, 0);
    }
}

void em0070::CheckLand()
{
    CheckSteepGround(0);
}

void em0070::ActLand()
{
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x02f, 3.0f, 0, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Steps 0 and 1 crouch and turn to savedYaw, 2 takes off, 3 is the flight, 4 and 5 the landing.
// The handler does not leave step 3 by itself: CheckJump moves it to 4 on touching ground, and
// CheckFall can enter at 4 directly.
void em0070::ActJump()
{
    if (motionSet == 3)
        gravity *= 2.0f;
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, 0x054, 20.0f, 0, motionSet == 3 ? 1 : 0);
        WeaponCode(30);
        step = 1;
        [[fallthrough]];
    case 1:
        targetAngle = savedYaw;
        TurnToTargetAngle(0.2f, timeScale * sh::kPi / 2.0f);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(sh::kPackE, 0x055, 10.0f);
        WeaponCode(31);
        // Take-off speed as a multiple of gravity, which motion set 3 has just doubled: from a
        // gravity of 0.02 it gets 0.04 * 20 = 0.8, the others 0.02 * 45 = 0.9.
        velocity.y = gravity * (motionSet == 3 ? 20.0f : 45.0f);
        actionWord = 0;
        step = 3;
        break;
    case 3:
        if (motionSet != 3)
            Position() = Position() + sh::Through(D3DXVECTOR4(0.0f, 0.0f, 0.1f, 0.0f), Root().world) * timeScale;
        // actionWord keeps the result of the last Update, so the weapon's flight motion is started
        // again on the call after the body's motion reports its end.
        if (actionWord != 0)
            WeaponCode(31);
        actionWord = motion.Update();
        break;
    case 4:
        PlayMotion(sh::kPackE, 0x056, 3.0f, 0, 0);
        WeaponCode(32);
        step = 5;
        break;
    default:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Limited to step 3, since the enemy still stands on the ground before that and would count as
// landed. It changes step and not the action, so the landing plays inside the same jump.
void em0070::CheckJump()
{
    if (step != 3)
        return;
    if (velocity.y <= 0.0f && groundFlag != 0)
        step = 4;
    else if (velocity.y < gravity * -180.0f)
        SetAction(kModeNormal, sh::kActWarpOut, 0, 0);
}

// ---- 11, 12: threat and roar

void em0070::TurnToPlayer(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rate, timeScale * maxStep);
}

void em0070::CheckDisplay()
{
    if (CheckSteepGround(0) != 0)
        return;
    if (gPlayer != nullptr && playerDistSq < kDisplayReachSq)
        SelectAction();
}

void em0070::ActThreat()
{
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x001, 20.0f, 0, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    TurnToPlayer(0.2f, sh::kPi / 2.0f);
}

void em0070::ActRoar()
{
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x340, 20.0f, 0, 0);
        BeginTimedState(kRoarFrames);
        // The head is a separate object, so its meshes are marked on their own; without a head
        // piece the cast gives null and this is skipped.
        if (auto* head = dynamic_cast<cGameObj*>(headPiece.Get()))
            MarkTimedStateMeshes(*head);
        PlaySe(kRoarSound, static_cast<int>(kOwner), 1, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    TurnToPlayer(0.2f, sh::kPi / 2.0f);
}

// The prop lasts while action 35 runs with the player linked to this enemy;
// leaving the action lets it go (Update's check sees the action change).
