// gm0180's 25 actions: the hover fight (0-11) and the ride fight beside the
// platform (12-24), with the choices, the arm shots and the movement they
// share. The parts and the partner take their orders through their queues.

#include "gimmick/gm01/gm0180/gm0180.h"
#include "gimmick/gm01/gm0180/gm0182.h"
#include "gimmick/gm01/gm015c.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace gm0180Actions {

constexpr float kPi = 3.1415927f;
constexpr float kOneDegree = 0.017453292f, kTwoDegrees = 0.034906585f, kFiveDegrees = 0.08726646f;
constexpr float kSixDegrees = 0.10471976f;
// Share of the height gap closed per frame at time scale 1. With the goal 10 units above the body,
// the first frame lifts it 0.2 and the next 0.196, so the body trails its goal smoothly and does
// not snap to it.
constexpr float kFollowShare = 0.02f;
constexpr float kRiseLimit = 100.0f, kFlightLimit = 500.0f;
constexpr std::uint32_t kMirror = 2, kHoldPose = 0x10;
constexpr int kFarWord = 18;
constexpr std::uint32_t kFarBit = 0x8000000u;
constexpr float kElapsedFrames = 90.0f, kCueFrames = 178.0f;
constexpr int kRoomCue = 530;
constexpr float kCameraResetFrames = 60.0f;
constexpr std::uint32_t kRoomBank = 0xf110;
constexpr int kRoomEffect = 7;
// Turns an angle in radians into an aim value that AimArm clamps to -1..1. The clamp is reached at
// about 0.611 radians (35 degrees) to either side, so a wider angle gives the same full aim.
constexpr float kAimGain = 1.6370223f;
constexpr int kShotType = 14;
constexpr int kGrabSlowFrames = 20;
constexpr int kStaggerCue = 11;
constexpr int kSoundTable = 0x50180;

// The anchor lines: yaw Y[k] through point P[k].
constexpr float kAnchorYaw[4] = {-0.45f, -0.45f, -0.45f, -0.3839724f};
// Entries 0 and 1 serve the left and right strikes, 2 the both-arm strike, 3 and 4 the grab with
// the left and right arm. The grab takes yaw 3 for either arm, which is why there is one yaw fewer
// than there are points.
const D3DXVECTOR4 kAnchorPoint[5] = {{-152.5095f, -31.2045f, 0.0f, 1.0f},
                                     {-152.5095f, -31.2045f, 0.0f, 1.0f},
                                     {-154.5095f, -32.2045f, 0.0f, 1.0f},
                                     {-135.5095f, -33.2045f, 6.0f, 1.0f},
                                     {-135.5095f, -33.2045f, 6.0f, 1.0f}};

// Reads the game flag afresh on every call. ActVolley copies the answer into volleyPhase as it
// starts, so its firing pattern stays the same for the whole action, while HoverMove asks again on
// each frame.
bool FarFight()
{
    return GameFlags::Test(kFarWord, kFarBit);
}

// The point of the line through p along the x axis of RotationY(yaw)
// nearest to q; `along` is added to its distance along that axis.
D3DXVECTOR4 AnchorGoal(float yaw, const D3DXVECTOR4& p, const D3DXVECTOR4& q, float along = 0.0f)
{
    // (ax, az) is a unit vector, so t is the signed distance of q along the line; q's height is
    // ignored and the result takes p's. With yaw -0.45 and q 10 units from p in x alone, t is
    // about 9.0 and the goal lies about 8.1 in x and 3.9 in z from p.
    const float ax = std::cos(yaw), az = -std::sin(yaw);
    const float t = (q.x - p.x) * ax + (q.z - p.z) * az + along;
    return D3DXVECTOR4(p.x + ax * t, p.y, p.z + az * t, 1.0f);
}

D3DXVECTOR3 BoneOrigin(const cModelNode& b)
{
    return ObjMath::Translation(b.world);
}

// p in the frame of m (m's inverse applied); p itself when m has none.
D3DXVECTOR3 IntoFrame(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXMATRIX inverse;
    // D3DXMatrixInverse returns null for a matrix that cannot be inverted, and then inverse holds
    // nothing usable. Callers cannot tell this case apart: they get the point back in its old
    // frame.
    if (D3DXMatrixInverse(&inverse, nullptr, &m) == nullptr)
        return p;
    return ObjMath::Through(p, inverse);
}

// An order for a part or the partner (a null one: nothing).
void Order(cGameObj* target, std::int32_t command, int value)
{
    if (target != nullptr)
        ObjCommandQueue::Push(target, command, value);
}

} // namespace gm0180Actions

namespace ac = gm0180Actions;

using A = gm0180;
// The table needs one entry for each eAction value even though none of the checks does anything. A
// new action means a new entry here and in kActions, and a higher kActionCount.
constinit const gm0180::Handler gm0180::kChecks[kActionCount] = {
    &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone,
    &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone,
    &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone,
    &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone,
};
// The position in the table is the eAction value, so the order must match the enum. Three handlers
// stand under several values and read action to tell them apart: ActArmStrike (3, 4), ActStagger
// (8 to 10) and ActRideSides (20, 21).
constinit const gm0180::Handler gm0180::kActions[kActionCount] = {
    &A::ActHover,      &A::ActVolley,     &A::ActLunge,      &A::ActArmStrike,   &A::ActArmStrike,
    &A::ActBothStrike, &A::ActGrab,       &A::ActRoomGrab,   &A::ActStagger,     &A::ActStagger,
    &A::ActStagger,    &A::ActRetreat,    &A::ActRideRest,   &A::ActRideShot,    &A::ActRideSweep,
    &A::ActRideSwipe,  &A::ActRideSlam,   &A::ActRideFlinch, &A::ActRidePhase,   &A::ActRideCircle,
    &A::ActRideSides,  &A::ActRideSides,  &A::ActRideStrike, &A::ActRideArmSweep, &A::ActRideFinish,
};

// ---- what the actions share

int gm0180::StepMotion()
{
    // Reporting the end when there is no motion lets an action that waits for it go on to its next
    // step or action and not wait for good.
    return motion.GetMotion() ? motion.Update() : 1;
}

void gm0180::ArmOrder(int side, int command)
{
    ac::Order(PartAt(side == 1 ? kPartRightArm : kPartLeftArm), gm0180Part::kCommandMotion, command);
}

void gm0180::PartOrder(ePart slot, int motionNumber)
{
    ac::Order(PartAt(slot), gm0180Part::kCommandMotion, motionNumber);
}

void gm0180::PartnerOrder(std::int32_t command, int value)
{
    ac::Order(RidePartner(), command, value);
}

void gm0180::EffectOn(cGameObj* parent, int effect, int subVariant)
{
    // RoomEffect passes a null parent on purpose to place an effect without an object. This guard
    // keeps an effect meant for a missing part from going down that same path.
    if (parent == nullptr)
        return;
    if (subVariant < 0)
        EspManager::CallEffectOnObject(kBank, effect, &timeScaleHandle, parent, -1, nullptr, 0);
    else
        EspManager::CallEffectOnObjectSub(kBank, effect, subVariant, &timeScaleHandle, parent, -1, nullptr, 0);
}

void gm0180::RoomEffect()
{
    EspManager::CallEffectOnObject(ac::kRoomBank, ac::kRoomEffect, nullptr, nullptr, -1, nullptr, 0);
}

void gm0180::HoverMove(float height, float depth, float offset, float turnStep)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& p = gPlayer->Position();
    SetTargetAngleToPos(p);
    // The aim beside the player swaps sides between the two fights. ActVolley is the one action
    // here that passes an offset, 6 degrees.
    if (offset != 0.0f)
        targetAngle = WrapAngle(ac::FarFight() ? targetAngle - offset : targetAngle + offset);
    TurnToTargetAngle(0.05f, turnStep);
    // The phase gains 2 degrees a frame at time scale 1, so one rise and fall takes 180 frames.
    // ActHover passes height 10 and depth 21.5, which moves the goal between 31.5 and 11.5 below
    // the player.
    hoverPhaseA += ac::kTwoDegrees * timeScale;
    heightGoal = std::sin(hoverPhaseA) * height + p.y - depth;
    Position().y += (heightGoal - Position().y) * ac::kFollowShare * timeScale;
    hoverPhaseB += 0.02617994f * timeScale;
    // This wave has its own, slower phase of 1.5 degrees a frame (240 frames a cycle), so distance
    // and height do not move in step. The goal runs from 38 to 46 in the far fight and from 31 to
    // 39 otherwise.
    distanceGoal = (ac::FarFight() ? 42.0f : 35.0f) + 4.0f * std::sin(hoverPhaseB);
    KeepDistance(distanceGoal);
}

void gm0180::AnchorApproach(bool bothArms)
{
    if (ac::FarFight()) {
        targetAngle = ac::kAnchorYaw[0];
        TurnToTargetAngle(0.01f, ac::kOneDegree);
        if (bothArms) {
            // anchorDelta is the way still to go. Each call moves the body by 5 percent of it and
            // takes the same piece off, so after 14 calls about half is left. Unlike a pull toward
            // a fixed point, this leaves root motion applied in the same frame intact.
            const D3DXVECTOR4 part = anchorDelta * 0.05f;
            Position() = Position() + part;
            anchorDelta = anchorDelta - part;
        } else if (step < 2) {
            // The pull lasts for the wind-up alone. ActArmStrike jumps from step 1 to 4, so the
            // root motion of its step 5 is not dragged back to the anchor.
            Position() = Position() * 0.97f + anchor * 0.03f;
        }
        return;
    }
    // Outside the far fight there is no anchor. The motion's sequence decides when the body turns
    // to the player (flag 3) and when it holds its distance and height (flag 2).
    if (SeqFlag(3) != 0 && gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.01f, ac::kOneDegree);
    }
    if (SeqFlag(2) != 0) {
        KeepDistance(45.0f);
        Position().y += (heightGoal - Position().y) * ac::kFollowShare * timeScale;
    }
}

void gm0180::RideTurn()
{
    // One degree a frame at time scale 1, a full turn in 360 frames. The platform is sent the
    // resulting yaw and not the step, so the two headings cannot drift apart through rounding.
    Angles().y = WrapAngle(Angles().y + ac::kOneDegree * timeScale);
    PartnerOrder(gm015c::kCommandYaw, PlayerCommandFloat(Angles().y));
}

float gm0180::PlayerLocalX() const
{
    const cGameObj* p = RidePartner();
    const cModelNode* bone = p != nullptr ? const_cast<cGameObj*>(p)->GetBone(0) : nullptr;
    // The 0 returned here falls into the middle range of the callers that compare against -4, 4 or
    // -6, so without a player or platform they take their centre variant.
    if (gPlayer == nullptr || bone == nullptr)
        return 0.0f;
    return ac::IntoFrame(Hw::Xyz(gPlayer->centre), bone->world).x;
}

// The bearing from the left arm's bone 7 to the player, in the body's
// frame, against the facing.
float gm0180::LeftArmBearing(bool* found) const
{
    *found = false;
    gm0182* arm = Arm(0);
    const cModelNode* bone = arm != nullptr ? arm->GetBone(7) : nullptr;
    if (gPlayer == nullptr || bone == nullptr)
        return 0.0f;
    *found = true;
    const D3DXVECTOR3 d = Hw::Xyz(gPlayer->Position()) - ac::BoneOrigin(*bone);
    // atan2(x, z) is 0 along world +z and grows toward +x, the same sense as the body's yaw. With
    // the player at (1, 0, 1) from the bone and yaw 0 the result is about 0.785. A true 0 is told
    // from a missing arm or player through found.
    return WrapAngle(std::atan2(d.x, d.z) - const_cast<gm0180*>(this)->Angles().y);
}

void gm0180::AimArm(int side, float angle)
{
    const float t = std::clamp(ac::kAimGain * angle, -1.0f, 1.0f);
    // The aim moves a tenth of the way to its target per call. From 0, an angle of 0.3 gives a
    // target of 0.491, and the arm is sent 0.049, then 0.093, and so on. The smoothed value is
    // kept per side, so the arms do not disturb each other.
    aimValues[side] = 0.9f * aimValues[side] + 0.1f * t;
    ac::Order(PartAt(side == 1 ? kPartRightArm : kPartLeftArm), gm0180Part::kCommandAim,
              PlayerCommandFloat(aimValues[side]));
}

void gm0180::ZeroAim(int side)
{
    // The stored value must be cleared together with the arm's own. If it stayed, the next AimArm
    // would blend from the last attack's aim and the arm would jump.
    aimValues[side] = 0.0f;
    ac::Order(PartAt(side == 1 ? kPartRightArm : kPartLeftArm), gm0180Part::kCommandAim, PlayerCommandFloat(0.0f));
}

int gm0180::ChooseRideAttack(int allowRest)
{
    // ActRideRest ends with allowRest 0, so one rest cannot lead straight into another. The other
    // callers pass 1 and may get a rest while the hit points are at 25000 or more.
    if (allowRest == 1 && hp >= 25000 && gRandom.RangeInt(0, 100) >= 50) {
        StartAction(kActRideRest);
        return kActRideRest;
    }
    // This draw between shot and sweep counts when the player or the platform is missing;
    // otherwise the choice below replaces it.
    int s = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 1 : 0;
    const cGameObj* p = RidePartner();
    const cModelNode* bone = p != nullptr ? const_cast<cGameObj*>(p)->GetBone(0) : nullptr;
    if (gPlayer != nullptr && bone != nullptr) {
        const D3DXVECTOR3 l = ac::IntoFrame(Hw::Xyz(gPlayer->centre), bone->world);
        s = gRandom.RangeInt(0, 1);
        // On the platform's positive x side the place alone decides, without chance: at (3, -2) s
        // is 3, the slam, and at (3, 2) it is 2, the swipe. On the other side the draw between
        // shot and sweep stands.
        if (l.x > 0.0f)
            s = l.z < 0.0f ? 3 : 2;
    }
    static constexpr int kNext[4] = {kActRideShot, kActRideSweep, kActRideSwipe, kActRideSlam};
    StartAction(kNext[s]);
    return kNext[s];
}

int gm0180::FireArmShot(int side)
{
    gm0182* left = Arm(0);
    gm0182* right = Arm(1);
    gm0182* arm = side == 1 || side == 3 ? right : left;
    const cModelNode* bone = arm != nullptr ? arm->GetBone(8) : nullptr;
    // Everything the shot needs is checked before Create, so an early return leaves no et0002
    // behind that was created but not started.
    if (left == nullptr || right == nullptr || gPlayer == nullptr || bone == nullptr)
        return 0;
    auto* shot = ObjLiveAs<et0002>(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return 0;
    const D3DXVECTOR3 start = ac::BoneOrigin(*bone);
    const D3DXMATRIX& root = gPlayer->RotationMatrix();
    // The second row of the rotation matrix is the player's own up axis, so the aim lies one unit
    // above the player's position along it, even when the player is tilted.
    D3DXVECTOR3 aim(gPlayer->Position().x + root._21, gPlayer->Position().y + root._22,
                    gPlayer->Position().z + root._23);
    if (side == 0 || side == 1) {
        aim.x += 1.5f * gRandom.RangeFloat(-1.0f, 1.0f);
        aim.y += 1.5f * gRandom.RangeFloat(-1.0f, 1.0f);
        aim.z += 1.5f * gRandom.RangeFloat(-1.0f, 1.0f);
    }
    const int difficulty = gGameProgress.difficulty;
    const bool timed = GetTimedStateWord() != 0;
    float speed = 0.0f;
    // The straight shots of sides 2 and 3 are the faster kind: 0.8 in the timed state or at
    // difficulty 3 or 4, 0.6 at 2, else 0.4. The scattered ones know two speeds, 0.6 and 0.45, and
    // difficulty 2 gets the lower.
    if (side == 2 || side == 3)
        speed = timed ? 0.8f : difficulty == 2 ? 0.6f : difficulty == 3 || difficulty == 4 ? 0.8f : 0.4f;
    else
        speed = timed && side <= 1 ? 0.6f : difficulty == 3 || difficulty == 4 ? 0.6f : 0.45f;
    D3DXVECTOR3 d = aim - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A start exactly on the aim point has no direction and would divide by zero. The velocity is
    // then left at zero.
    if (length > 0.0f)
        d *= speed / length;
    shot->Start(D3DXVECTOR4(start.x, start.y, start.z, 1.0f), D3DXVECTOR4(d.x, d.y, d.z, 0.0f), ac::kShotType);
    return 1;
}

// ---- the hover fight

void gm0180::ActHover()
{
    if (step == 0) {
        PlayBody(0x021, 20.0f);
        // The motion plays once before the next choice: the count drops to 0 at its first end. A
        // start value of 2 would play it twice.
        repeatCounter = 1;
        step = 1;
    }
    HoverMove(10.0f, 21.5f, 0.0f, ac::kTwoDegrees);
    if (StepMotion() == 0)
        return;
    // The hit points are looked at when the hover motion ends, not as damage comes in. The attacks
    // return to this action, so a running attack plays out before the retreat begins.
    if (hp <= 20000) {
        StartAction(kActRetreat);
        return;
    }
    if (--repeatCounter > 0) {
        PlayBody(0x021, 20.0f);
        return;
    }
    ChooseHoverAttack();
}

int gm0180::ChooseHoverAttack()
{
    int r = gRandom.RangeInt(0, 3);
    // A second volley or lunge in a row is turned into an arm strike; strikes themselves may
    // repeat. lastHoverChoice starts at 0, so a 0 on the first draw is turned as well.
    if ((r == 0 && lastHoverChoice == 0) || (r == 3 && lastHoverChoice == 3))
        r = 1 + (gRandom.RangeInt(0, 100) > 50 ? 1 : 0);
    if (ac::FarFight()) {
        // A character to hold overrides the draw: the grab is then certain. Outside the far fight
        // the draw is dropped and the volley is the one choice.
        if (FindHeldCharacter() != 0)
            r = 4;
    } else {
        r = 0;
    }
    lastHoverChoice = r;
    switch (r) {
    case 1:
        // Above 26000 hit points one arm strikes. At or below that, the first strike chosen uses
        // both arms if bothArmsUsed is still 0; ActBothStrike sets it, and from then on chance
        // decides between one arm and two.
        if (hp > 26000)
            StartAction(kActLeftStrike);
        else if (bothArmsUsed == 0)
            StartAction(kActBothStrike);
        else
            StartAction(gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? kActBothStrike : kActLeftStrike);
        break;
    case 2:
        if (hp > 26000)
            StartAction(kActRightStrike);
        else if (bothArmsUsed == 0)
            StartAction(kActBothStrike);
        else
            StartAction(gRandom.RangeInt(0, 100) > 25 ? kActRightStrike : kActBothStrike);
        break;
    case 3: StartAction(kActLunge); break;
    case 4: StartAction(kActGrab); break;
    default: StartAction(kActVolley); break;
    }
    return action;
}

void gm0180::ActVolley()
{
    if (step == 0) {
        PlayBody(0x80b, 20.0f);
        ArmOrder(0, 2);
        ArmOrder(1, 2);
        volleyPhase = ac::FarFight() ? 1 : 0;
        shotSide = 0;
        repeatCounter = gRandom.RangeInt(0, 2) + 2;
        step = 1;
    }
    if (step == 2) {
        PlayBody(0x80a, 5.0f);
        // The side flips before the shot, so from a start of 0 the far volley begins with the
        // right arm: a count of 3 fires right, left, right. Otherwise the left arm fires each
        // time.
        shotSide = volleyPhase != 0 ? shotSide ^ 1 : 0;
        ArmOrder(shotSide, 3);
        EffectOn(PartAt(shotSide == 1 ? kPartRightArm : kPartLeftArm), 7, -1);
        oneShot = 1;
        step = 3;
    } else if (step == 6) {
        PlayBody(0x058, 20.0f);
        ArmOrder(0, 5);
        ArmOrder(1, 5);
        step = 7;
    }
    HoverMove(5.0f, 15.5f, ac::kSixDegrees, ac::kFiveDegrees);
    const int ended = StepMotion();
    if (step == 1) {
        if (ended != 0)
            step = 2;
    } else if (step == 3) {
        if (ended != 0) {
            --repeatCounter;
            // Steps 2 and 6 start a motion on the next call, and 3 and 7 wait for it. With
            // volleyPhase 0 step 6 is out of reach, so that volley goes on until something outside
            // this handler sets another action.
            step = volleyPhase != 0 && repeatCounter < 1 ? 6 : 2;
        } else if (SeqFlag(6) != 0 && oneShot != 0) {
            // The sequence flag can stay up for several frames. oneShot is armed with each new
            // firing motion and spent here, so one motion gives one shot; the other actions use
            // the pair the same way.
            oneShot = 0;
            FireArmShot(shotSide);
        }
    } else if (step == 7 && ended != 0) {
        StartAction(kActHover);
    }
}

void gm0180::ActLunge()
{
    if (step == 0) {
        PlayBody(0x04e, 20.0f);
        EffectOn(this, 9, -1);
        oneShot = 1;
        heightGoal = -37.2045f;
        step = 1;
    }
    const int ended = StepMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (gPlayer != nullptr) {
        Position().y += (heightGoal - Position().y) * ac::kFollowShare * timeScale;
        KeepDistance(42.0f);
    }
    if (SeqFlag(6) != 0 && oneShot != 0) {
        oneShot = 0;
        if (ac::FarFight())
            RoomEffect();
    }
    clothPauseRequest = 1;
    if (ended != 0)
        StartAction(kActHover);
}

// 3 with the left arm, 4 the same mirrored with the right.
void gm0180::ActArmStrike()
{
    armAttackRunning = 1;
    const int side = action == kActRightStrike ? 1 : 0;
    const std::uint32_t flags = side == 1 ? ac::kMirror : 0u;
    if (step == 0) {
        PlayBody(0x805, 20.0f, flags);
        ArmOrder(side, side == 1 ? 15 : 12);
        EffectOn(PartAt(side == 1 ? kPartRightArm : kPartLeftArm), 5, -1);
        if (gPlayer != nullptr)
            anchor = ac::AnchorGoal(ac::kAnchorYaw[side], ac::kAnchorPoint[side], gPlayer->Position());
        heightGoal = ac::kAnchorPoint[side].y;
        // The damage count starts afresh with the strike, so hits taken earlier are not carried
        // into it. The both-arm strike clears it again as its hold begins.
        accumulatedDamage = 0;
        oneShot = 1;
        step = 1;
    } else if (step == 4) {
        PlayBody(0x807, 3.0f, flags);
        ArmOrder(side, 14);
        step = 5;
    }
    const int ended = StepMotion();
    if (step == 1) {
        if (ended != 0) {
            step = 4;
        } else if (SeqFlag(6) != 0 && oneShot != 0) {
            oneShot = 0;
            RoomEffect();
        }
    } else if (step == 5) {
        // Root motion moves the body in the blow alone; during the wind-up AnchorApproach places
        // it.
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (ended != 0)
            StartAction(kActHover);
    }
    AnchorApproach(false);
    if (SeqFlag(4) != 0)
        (side == 1 ? rightArmHold : leftArmHold) = 1;
}

void gm0180::ActBothStrike()
{
    armAttackRunning = 1;
    cGameObj* head = PartAt(kPartHead);
    if (step == 0) {
        bothArmsUsed = 1;
        PlayBody(0x80c, 20.0f);
        ArmOrder(0, 18);
        EffectOn(PartAt(kPartLeftArm), 11, 2);
        ArmOrder(1, 21);
        EffectOn(PartAt(kPartRightArm), 11, 3);
        PartOrder(kPartHead, 1);
        EffectOn(head, 11, 1);
        if (gPlayer != nullptr)
            anchorDelta = ac::AnchorGoal(ac::kAnchorYaw[2], ac::kAnchorPoint[2], gPlayer->Position()) - Position();
        // The delta is added to Position piece by piece, so w must be 0 or the position's own w
        // would drift.
        anchorDelta.w = 0.0f;
        heightGoal = ac::kAnchorPoint[2].y;
        accumulatedDamage = 0;
        oneShot = 1;
        step = 1;
    } else if (step == 2) {
        PlayBody(0x80d, 3.0f);
        ArmOrder(0, 19);
        ArmOrder(1, 22);
        PartOrder(kPartHead, 2);
        repeatCounter = 1;
        accumulatedDamage = 0;
        step = 3;
    } else if (step == 4) {
        PlayBody(0x80e, 3.0f);
        ArmOrder(0, 20);
        ArmOrder(1, 23);
        PartOrder(kPartHead, 3);
        EffectOn(head, 10, -1);
        step = 5;
    }
    const int ended = StepMotion();
    if (step == 1) {
        if (ended != 0) {
            step = 2;
        } else if (SeqFlag(6) != 0 && oneShot != 0) {
            oneShot = 0;
            RoomEffect();
        }
    } else if (step == 3) {
        // In the middle phase the hold word is raised on every frame, without waiting for the
        // sequence. In the phases before and after it depends on flag 4 below.
        bothArmHold = 1;
        if (ended != 0 && --repeatCounter < 1)
            step = 4;
        else
            motion.ApplyRootMotion(1.0f, 1.0f);
    } else if (step == 5 && ended != 0) {
        StartAction(kActHover);
    }
    AnchorApproach(true);
    if (SeqFlag(4) != 0)
        bothArmHold = 1;
}

void gm0180::ActGrab()
{
    cGameObj* held = HeldCharacter();
    if (step == 0) {
        // The held character's spawn word picks the arm: 2 means the right one with the body
        // motion mirrored, anything else, or no character, the left. It is kept in parameter so
        // that later frames attach to the same arm.
        parameter = held != nullptr && held->spawnWordA == 2 ? 1 : 0;
        const int side = parameter;
        PlayBody(0x810, 20.0f, side == 1 ? ac::kMirror : 0u);
        ArmOrder(side, 24);
        if (held != nullptr) {
            // The goal is the point of the anchor line nearest to the held character, shifted
            // along the line by 6 for the left arm or 2 for the right.
            const D3DXVECTOR4 goal = ac::AnchorGoal(ac::kAnchorYaw[3], ac::kAnchorPoint[side == 1 ? 4 : 3],
                                                    held->Position(), side == 1 ? 2.0f : 6.0f);
            anchorDelta = goal - Position();
            anchorDelta.w = 0.0f;
        }
        heightGoal = ac::kAnchorPoint[2].y;
        accumulatedDamage = 0;
        oneShot = 1;
        step = 1;
    }
    const int ended = StepMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
    targetAngle = ac::kAnchorYaw[3];
    TurnToTargetAngle(0.01f, ac::kOneDegree);
    // Each call covers 2 percent of the remaining way, so half is done after about 34 calls. This
    // comes on top of the root motion applied above.
    const D3DXVECTOR4 part = anchorDelta * 0.02f;
    Position() = Position() + part;
    anchorDelta = anchorDelta - part;
    if (SeqFlag(4) != 0)
        AttachHeldCharacter(parameter);
    if (SeqFlag(3) != 0)
        grabShown = 1;
    if (SeqFlag(6) != 0 && gPlayer != nullptr && oneShot != 0) {
        oneShot = 0;
        ObjCommandQueue::Push(gPlayer, kPlayerPairedRequest,
                              PlayerBossRequest::Make(PlayerPairedRequest::kSlowWorldTenth, static_cast<std::uint32_t>(ac::kGrabSlowFrames)));
    }
    if (SeqFlag(2) != 0)
        grabReleased = 1;
    if (ended != 0)
        StartAction(kActHover);
}

void gm0180::ActRoomGrab()
{
    if (step == 0) {
        const cGameObj* held = HeldCharacter();
        parameter = held != nullptr && held->spawnWordA == 2 ? 1 : 0;
        // Starts the grab motion at 90 with no blend, so the body is in the later pose at once.
        // There is no approach to an anchor here, and grabShown and grabReleased are not raised.
        PlayBody(0x810, 0.0f, parameter == 1 ? ac::kMirror : 0u, 90.0f);
        ArmOrder(parameter, 25);
        step = 1;
    }
    const int ended = StepMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (SeqFlag(4) != 0)
        AttachHeldCharacter(parameter);
    if (ended != 0)
        StartAction(kActHover);
}

// 8 left, 9 right, 10 both.
void gm0180::ActStagger()
{
    if (step == 0) {
        PlayBody(0x807, 3.0f);
        // The tests exclude the opposite side, so that action 10 passes both and orders both arms.
        // It also orders the head, and the stagger sound is left to the one-armed cases.
        if (action != kActRightStagger)
            ArmOrder(0, 26);
        if (action != kActLeftStagger)
            ArmOrder(1, 27);
        if (action == kActBothStagger)
            PartOrder(kPartHead, 0);
        else
            PlaySe(ac::kStaggerCue, ac::kSoundTable, 1, 0);
        step = 1;
    }
    if (StepMotion() != 0)
        StartAction(kActHover);
}

void gm0180::ActRetreat()
{
    if (step == 0) {
        PlayBody(0x021, 20.0f);
        // The flight starts from the last hover goals, so the body does not jump. Both values then
        // grow by 1 a frame at time scale 1: from a distance of 40 the limit of 500 is reached
        // after 460 frames.
        riseHeight = heightGoal;
        flightDistance = distanceGoal;
        retreat = 1;
        step = 1;
    }
    if (gPlayer != nullptr) {
        // Half a turn added to the angle to the player makes the body face away as it leaves.
        targetAngle = GetAngleToPos(gPlayer->Position()) + ac::kPi;
        TurnToTargetAngle(0.05f, ac::kTwoDegrees);
    }
    riseHeight = std::min(riseHeight + timeScale, ac::kRiseLimit);
    flightDistance = std::min(flightDistance + timeScale, ac::kFlightLimit);
    Position().y += (riseHeight - Position().y) * ac::kFollowShare * timeScale;
    KeepDistance(flightDistance);
    // The end of the motion is ignored on purpose of the state: this handler starts no further
    // action, so the retreat lasts until one is set from outside.
    StepMotion();
}

// ---- the ride fight

void gm0180::ActRideRest()
{
    if (step == 0) {
        PlayBody(0x701, 3.0f);
        ArmOrder(0, 29);
        ArmOrder(1, 31);
        PartnerOrder(gm015c::kCommandMotion, 1);
        EffectOn(this, 19, -1);
        step = 1;
    }
    const int ended = StepMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0)
        ChooseRideAttack(0);
}

void gm0180::ActRideShot()
{
    if (step == 0) {
        PlayBody(0x705, 3.0f);
        EffectOn(this, 14, 0);
        EffectOn(PartAt(kPartLeftArm), 14, 2);
        ArmOrder(0, 32);
        ArmOrder(1, 33);
        oneShot = 1;
        step = 1;
    }
    const int ended = StepMotion();
    if (SeqFlag(6) != 0 && oneShot != 0) {
        oneShot = 0;
        FireArmShot(2);
    }
    if (SeqFlag(3) != 0) {
        bool found = false;
        const float angle = LeftArmBearing(&found);
        // Without an arm or player the bearing reads 0, which would steer the arm to the centre.
        // Skipping the order leaves the last aim in place.
        if (found)
            AimArm(0, angle);
    }
    if (ended != 0)
        ChooseRideAttack(1);
}

void gm0180::ActRideSweep()
{
    cameraCueB = 1;
    if (step == 0) {
        PlayBody(0x708, 20.0f);
        EffectOn(this, 15, 0);
        const float x = PlayerLocalX();
        // Three arm motions cover the platform's width: at x = -5 the arm gets 35, at 5 it gets
        // 36, and from -4 to 4, both included, 34.
        const int side = x < -4.0f ? 1 : x > 4.0f ? 2 : 0;
        ArmOrder(0, side == 1 ? 35 : side == 2 ? 36 : 34);
        EffectOn(PartAt(kPartLeftArm), 15, 2);
        ArmOrder(1, 37);
        step = 1;
    }
    if (StepMotion() != 0)
        ChooseRideAttack(1);
}

void gm0180::ActRideSwipe()
{
    if (step == 0) {
        PlayBody(0x70b, 20.0f);
        EffectOn(this, 20, 0);
        bool found = false;
        const float bearing = LeftArmBearing(&found);
        // The arm and the platform must be sent matching variants, 39 with 3 or 38 with 2, so both
        // orders are taken from the one side value. A missing bearing counts as side 0.
        const int side = found && bearing > 0.0f ? 1 : 0;
        ArmOrder(0, side == 1 ? 39 : 38);
        PartnerOrder(gm015c::kCommandMotion, side == 1 ? 3 : 2);
        EffectOn(PartAt(kPartLeftArm), 20, 2);
        ArmOrder(1, 40);
        step = 1;
    }
    if (StepMotion() != 0)
        ChooseRideAttack(1);
}

void gm0180::ActRideSlam()
{
    if (step == 0) {
        PlayBody(0x70d, 20.0f);
        EffectOn(this, 21, 0);
        EffectOn(PartAt(kPartLeftArm), 21, 2);
        ArmOrder(0, 41);
        ArmOrder(1, 43);
        PartnerOrder(gm015c::kCommandMotion, 4);
        step = 1;
    }
    if (StepMotion() != 0)
        ChooseRideAttack(1);
}

// No caller starts it; the bearing compares exactly against 0.
void gm0180::ActRideFlinch()
{
    if (step == 0) {
        const bool left = hitBearing > 0.0f;
        PlayBody(left ? 0x702 : 0x703, 20.0f);
        ArmOrder(0, left ? 57 : 58);
        ArmOrder(1, left ? 59 : 60);
        step = 1;
    }
    const int ended = StepMotion();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0)
        ChooseRideAttack(1);
}

void gm0180::ActRidePhase()
{
    rideStarted = 1;
    cGameObj* p = RidePartner();
    if (step == 0) {
        PlayBody(0x70f, 20.0f, ac::kHoldPose);
        ArmOrder(0, 44);
        ArmOrder(1, 45);
        PartnerOrder(gm015c::kCommandMotion, gm015c::kMotionLast);
        PartOrder(kPartTail, 2);
        timerA = ac::kElapsedFrames;
        timerB = ac::kCueFrames;
        oneShot = 1;
        step = 1;
    }
    timerA -= timeScale;
    if (timerA <= 0.0f)
        rideTimerElapsed = 1;
    const float before = timerB;
    timerB -= timeScale;
    // Comparing the timer before and after the step catches the one frame on which it crosses
    // zero: 0.5 to -0.5 plays the cue, and the next frame starts below zero and does not. If the
    // motion ends first, the cue is not played.
    if (before > 0.0f && timerB <= 0.0f && p != nullptr)
        ObjSoundPlaySeOnObject("room", ac::kRoomCue, p, -1);
    if (StepMotion() != 0) {
        // The end of this phase hands over to the turning fight: the platform is told to hide its
        // side parts, the strike comes first, and the timer that ActRideCircle tests is set to its
        // full 1200.
        damageFloor = 0;
        PartnerOrder(gm015c::kCommandStep, gm015c::kStepHideSideParts);
        rideFinished = 1;
        StartAction(kActRideStrike);
        rideAttackTimer = kRideAttackFrames;
        return;
    }
    // While flag 6 is up the hold bit is kept on. The first frame without it resets the camera,
    // once through oneShot, and from then on the bit is cleared.
    if (SeqFlag(6) != 0) {
        motion.SetPlayFlags(ac::kHoldPose, 1);
        return;
    }
    if (oneShot != 0) {
        oneShot = 0;
        CameraManager::MainCamera().Reset(ac::kCameraResetFrames, 1);
    }
    motion.SetPlayFlags(ac::kHoldPose, 0);
}

void gm0180::ActRideCircle()
{
    if (step == 0) {
        PlayBody(0x710, 20.0f);
        ArmOrder(0, 46);
        ArmOrder(1, 47);
        PartnerOrder(gm015c::kCommandMotion, 7);
        step = 1;
    }
    RideTurn();
    if (StepMotion() == 0)
        return;
    int c = gRandom.RangeInt(0, 3);
    cGameObj* p = RidePartner();
    if (p != nullptr && gPlayer != nullptr && p->GetBone(0) != nullptr) {
        c = gRandom.RangeInt(0, 1);
        // With player and platform present, part of the draws go by position: right of x = -4
        // gives 3, the arm sweep, and otherwise 2. The rest keep the 0 or 1 drawn before.
        if (gRandom.RangeInt(0, 100) >= 50)
            c = PlayerLocalX() > -4.0f ? 3 : 2;
    }
    // Entry 0, the strike, is reserved for the timer below, so a drawn 0 becomes 1. Once the timer
    // has run out the strike replaces whatever was chosen, and the wait starts again at 1200.
    if (c == 0)
        c = 1;
    if (rideAttackTimer <= 0.0f) {
        rideAttackTimer = kRideAttackFrames;
        c = 0;
    }
    static constexpr int kNext[4] = {kActRideStrike, kActRideLeft, kActRideRight, kActRideArmSweep};
    StartAction(kNext[c]);
}

// 20: the right arm fires at the player (camera cue A); 21: the left arm
// (cue B).
void gm0180::ActRideSides()
{
    // The word refers to the action, not to the arm: when it is true the right arm fires. That is
    // why it leads to ZeroAim(1), FireArmShot(3) and AimSide with rightArm set.
    const bool left = action == kActRideLeft;
    (left ? cameraCueA : cameraCueB) = 1;
    if (step == 0) {
        PlayBody(left ? 0x712 : 0x715, 20.0f);
        if (left) {
            ArmOrder(0, 50);
            ArmOrder(1, 51);
            EffectOn(PartAt(kPartRightArm), 18, -1);
            PartnerOrder(gm015c::kCommandMotion, 9);
            ZeroAim(1);
        } else {
            ArmOrder(0, 48);
            ArmOrder(1, 49);
            PartnerOrder(gm015c::kCommandMotion, 8);
            ZeroAim(0);
        }
        oneShot = 1;
        step = 1;
    }
    const int ended = StepMotion();
    if (SeqFlag(6) != 0 && oneShot != 0) {
        oneShot = 0;
        FireArmShot(left ? 3 : 2);
    }
    if (SeqFlag(3) != 0)
        AimSide(left);
    if (ended != 0)
        StartAction(kActRideCircle);
}

void gm0180::AimSide(bool rightArm)
{
    cGameObj* p = RidePartner();
    const cModelNode* deck = p != nullptr ? p->GetBone(0) : nullptr;
    if (gPlayer == nullptr || deck == nullptr)
        return;
    D3DXMATRIX frame;
    D3DXMATRIX turn;
    if (rightArm) {
        gm0182* arm = Arm(1);
        const cModelNode* b7 = arm != nullptr ? arm->GetBone(7) : nullptr;
        if (b7 == nullptr)
            return;
        D3DXMatrixRotationY(&turn, -3.0194197f);
        D3DXMatrixMultiply(&frame, &turn, &deck->world);
        // The right arm's frame takes its directions from the platform but its origin from the
        // arm's bone 7, so the angle is measured from the arm itself.
        frame._41 = b7->world._41, frame._42 = b7->world._42, frame._43 = b7->world._43;
    } else {
        D3DXMatrixRotationY(&turn, -1.5707964f);
        // The left arm's frame sits at x = 10 of the platform, looking along its negative x, and
        // does not depend on the arm's bones. A player at (0, 0, 5) there gives atan2(5, 10),
        // about 0.464, which AimArm turns into a target of 0.759.
        turn._41 = 10.0f;
        D3DXMatrixMultiply(&frame, &turn, &deck->world);
    }
    const D3DXVECTOR3 l = ac::IntoFrame(Hw::Xyz(gPlayer->centre), frame);
    AimArm(rightArm ? 1 : 0, std::atan2(l.x, l.z));
}

void gm0180::ActRideStrike()
{
    cameraCueA = 1;
    if (step == 0) {
        PlayBody(0x718, 20.0f);
        ArmOrder(0, 52);
        // The right arm has a second motion for a player beyond x = -6 on the platform; without a
        // player or platform the reading is 0 and 53 is sent.
        ArmOrder(1, PlayerLocalX() < -6.0f ? 54 : 53);
        EffectOn(PartAt(kPartRightArm), 17, -1);
        PartnerOrder(gm015c::kCommandMotion, 10);
        oneShot = 1;
        step = 1;
    }
    RideTurn();
    const int ended = StepMotion();
    if (SeqFlag(6) != 0 && oneShot != 0) {
        oneShot = 0;
        PartnerOrder(gm015c::kCommandStep, gm015c::kStepBreak);
    }
    if (ended != 0)
        StartAction(kActRideCircle);
}

void gm0180::ActRideArmSweep()
{
    cameraCueB = 1;
    if (step == 0) {
        PlayBody(0x71a, 20.0f);
        ArmOrder(0, 55);
        EffectOn(PartAt(kPartLeftArm), 16, -1);
        ArmOrder(1, 56);
        PartnerOrder(gm015c::kCommandMotion, 11);
        step = 1;
    }
    RideTurn();
    if (StepMotion() != 0)
        StartAction(kActRideCircle);
}

void gm0180::ActRideFinish()
{
    if (step == 0) {
        // The last action reuses the body, arm and platform motions of ActRideCircle but neither
        // turns nor chooses a next action, so it holds until another is set from outside.
        retreat = 1;
        PlayBody(0x710, 20.0f);
        ArmOrder(0, 46);
        ArmOrder(1, 47);
        PartnerOrder(gm015c::kCommandMotion, 7);
        step = 1;
    }
    StepMotion();
}
