/*
 * Runs a two-winged door that idles until a hit or a call to an opening method starts its swing
 * action. PreUpdate looks for hits, and Dispatch runs the body of the current action. Swing is a
 * step machine that goes from a delay through swinging, shaking, standing open and closing to
 * settling, then returns the door to idle. The opening methods differ mainly in the step they
 * enter at, and openSide gives the sign of the turn. The wings are bones 0 and 1, which swing open
 * by opposite yaws.
 */
#include "gimmick/base/cSwingDoorObj.h"

#include "file/ObjectId.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <cmath>
#include <numbers>

namespace {

using DoorActions = ObjActionTable<cSwingDoorObj, 2, eActionGuard::kNoGuard>;

constexpr std::uint32_t kMarkerId = 0x60011;
constexpr int kWingSide = 1;
constexpr float kWingRadius = 1.0f;
constexpr std::uint32_t kVolumeFlag2 = 0x2;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// Leaves the distance squared, so callers must compare it with a squared range.
float DistanceSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

} // namespace

int cSwingDoorObj::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    SetupDmgVolumes();
    SetAction(kModeNormal, kActionIdle, 0, 0);
    UpdateMatrices();
    LogPhase("idle");
    return 1;
}

void cSwingDoorObj::Release()
{
    // Effects and marker go first, while the object they belong to has not yet been released by
    // the base.
    KillKeyedEffects();
    RemoveMarker();
    cGimmickObj::Release();
}

void cSwingDoorObj::PreUpdate()
{
    CheckHit();
}

void cSwingDoorObj::Dispatch()
{
    static constexpr DoorActions::Handler kTable[DoorActions::kCount] = {&cSwingDoorObj::ActIdle,
                                                                         &cSwingDoorObj::ActSwing};
    // Cleared before every dispatch, so a flag is set only if this frame's body set it again.
    swinging = idling = closing = 0;
    timeScale = timeScaleHandle.GetScale();
    DoorActions::RunEntry(*this, kTable);
}

void cSwingDoorObj::SetupDmgVolumes()
{
    // Both ends of a capsule name the same bone, so volume 0 moves with wing 0 and volume 1 with
    // wing 1. Each axis is 4 units long, from y 0 to y 4, one unit to its own side of the bone.
    dmgWk[0].SetCapsuleTwoBones(kWingSide, &hitOwner, 0, D3DXVECTOR4(-1.0f, 0.0f, 0.0f, 1.0f), kWingRadius, 0,
                                D3DXVECTOR4(-1.0f, 4.0f, 0.0f, 1.0f));
    dmgWk[1].SetCapsuleTwoBones(kWingSide, &hitOwner, 1, D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), kWingRadius, 1,
                                D3DXVECTOR4(1.0f, 4.0f, 0.0f, 1.0f));
    for (cDmgWk& v : dmgWk)
        v.flags |= kVolumeFlag2;
}

void cSwingDoorObj::LogPhase(const char* phase) const
{
    // From the id: the name is not yet set while Init runs.
    char own[16] = "";
    MakeObjectName(own, sizeof own, static_cast<int>(objId));
    HwDebugPrint("[%s] %s\n", own, phase);
}

void cSwingDoorObj::OfferDoor()
{
    cPlayerView* view = MainPlayerView();
    const std::uint32_t now =
        view != nullptr && view->OfferDoorPrompt(this, swingScale, swingReach, swingLimit) != 0 ? 1u : 0u;
    // Logs only when the prompt goes from refused to accepted, not on each frame it stays up; a
    // missing player view counts as refused.
    if (now != 0 && offered == 0)
        LogPhase("offer");
    offered = now;
}

void cSwingDoorObj::ActIdle()
{
    idling = 1;
    MeshOn();
    if (kickBlock == 0)
        OfferDoor();
}

int cSwingDoorObj::CheckHit()
{
    // Hits count only while idle, so a door already swinging is not restarted by another blow.
    if (action != kActionIdle || (GameFlags::Get(2) & kEventMask) != 0)
        return 0;
    cGameObj* player = gPlayer;
    if (player == nullptr || DistanceSq(player->Position(), Position()) > kHitRangeSq)
        return 0;
    // Stops at the first volume that opens the door, so striking both wings in one frame starts
    // one swing.
    for (cDmgWk& v : dmgWk)
        if (v.IsHit() != 0 && TestHit(v) != 0)
            return 1;
    return 0;
}

// Records the hit, then decides whether it opens the door; the hit fields are filled in even when
// the answer is 0. The player is used without a null test, so callers must check it first, as
// CheckHit does.
int cSwingDoorObj::TestHit(cDmgWk& volume)
{
    cGameObj* player = gPlayer;
    const D3DXVECTOR4& at = Position();
    const D3DXVECTOR4& from = player->Position();
    // Points from the player to the door, whoever the attacker is.
    hitVector = D3DXVECTOR4(at.x - from.x, at.y - from.y, at.z - from.z, 0.0f);
    volume.hitDirection = hitVector;
    // The heading in door space, from the vector turned back by the door's
    // rotation matrix (a direction takes no translation); less the yaw not
    // folded into that matrix, the heading relative to the door's facing.
    D3DXVECTOR3 local;
    const D3DXVECTOR3 world(hitVector.x, hitVector.y, hitVector.z);
    D3DXVec3TransformNormal(&local, &world, &InverseRotationMatrix());
    const float pi = std::numbers::pi_v<float>;
    // Adding pi reverses the heading, so it points from the door to the player. With the player
    // straight along the door's local +Z, the vector is (0, -1) in x and z, atan2 gives pi, and
    // the sum 2 pi wraps to 0.
    hitHeading = WrapAngle(std::atan2(local.x, local.z) + pi);
    hitRelative = WrapAngle(hitHeading - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    hitAttackAction = static_cast<std::uint32_t>(volume.attackType);
    // Comes before the range and strength tests, so a blow too weak to open the door still shows
    // its effect.
    if (swingOn != 0)
        SpawnPropHitEffect(*this, volume.attackType, volume.contact, hitVector);
    const D3DXMATRIX* attacker = volume.attacker != nullptr ? volume.attacker->GetBoneMatrix(-1) : nullptr;
    if (attacker == nullptr)
        return 0;
    // The fourth row of the matrix holds the translation, which is the attacker's position.
    const D3DXVECTOR4 by(attacker->_41, attacker->_42, attacker->_43, 1.0f);
    if (DistanceSq(by, at) > kAttackerRange * kAttackerRange || volume.attackType < kWeakestOpeningAction)
        return 0;
    // Splits the surroundings into two halves at 90 degrees: a relative heading of 0.5 gives side
    // 0, and one of 2.0 gives side 1.
    openSide = hitRelativeAbs < kHalfPi ? 0 : 1;
    openedByHit = 1;
    SetAction(kModeNormal, kActionSwing, kStepSwingStart, 0);
    return 1;
}

// Takes the whole sequence, starting with the delay.
void cSwingDoorObj::Open(int side)
{
    openSide = static_cast<std::uint32_t>(side);
    SetAction(kModeNormal, kActionSwing, kStepDelay, 0);
}

// Skips the swing and the shake and goes to the full open pose. holdOpen blocks only the closing
// by distance; Close still works.
void cSwingDoorObj::OpenHeld(int side)
{
    openSide = static_cast<std::uint32_t>(side);
    SetAction(kModeNormal, kActionSwing, kStepOpenPose, 0);
    holdOpen = 1;
}

void cSwingDoorObj::SetOpenAngles(float wing0, float wing1)
{
    openSide = 0;
    // Enters past kStepOpenPose, which could otherwise write the 90-degree pose over the two yaws
    // given here, in radians.
    SetAction(kModeNormal, kActionSwing, kStepOpen, 1);
    holdOpen = 1;
    SetWing(0, wing0);
    SetWing(1, wing1);
}

void cSwingDoorObj::Close()
{
    // A request made before the door stands open is dropped, not remembered.
    if (action == kActionSwing && step == kStepOpen)
        step = kStepCloseStart;
}

void cSwingDoorObj::CreateMarker()
{
    marker.Set(ObjManager::Create(kMarkerId, nullptr, ObjManager::kCategoryAsTable));
}

void cSwingDoorObj::RemoveMarker()
{
    ReleaseChild(marker);
}

float cSwingDoorObj::WingYaw(int wing)
{
    const cModelNode* node = GetBone(wing);
    return node != nullptr ? node->rotation.y : 0.0f;
}

void cSwingDoorObj::TurnWing(int wing, float by)
{
    if (cModelNode* node = GetBone(wing))
        node->rotation.y += by;
}

void cSwingDoorObj::SetWing(int wing, float yaw)
{
    if (cModelNode* node = GetBone(wing))
        node->rotation.y = yaw;
}

void cSwingDoorObj::CloseWing(int wing)
{
    cModelNode* node = GetBone(wing);
    if (node == nullptr) {
        // A missing wing counts as finished, since closing waits for both.
        wingDone[wing] = 1;
        return;
    }
    // Done once a step passes 0 (a wing at 0 passes it at once).
    float& yaw = node->rotation.y;
    // Needs a swingStep above 0 to finish. From yaw 1.0 with a step of 0.5, the calls give 0.5,
    // then exactly 0 but not done, then a step past 0 that is clamped back and marks the wing
    // done.
    if (yaw > 0.0f) {
        yaw -= swingStep;
        if (yaw < 0.0f) {
            yaw = 0.0f;
            wingDone[wing] = 1;
        }
    } else {
        yaw += swingStep;
        if (yaw > 0.0f) {
            yaw = 0.0f;
            wingDone[wing] = 1;
        }
    }
}

// Advances by one frame per call. The start steps fall through, so their setup and the first frame
// of the following step happen in the same call.
void cSwingDoorObj::Swing()
{
    swinging = 1;
    switch (step) {
    case kStepDelay:
        // Used as a count of frames: 3 is decremented in this same call and reaches 0 on the
        // third, and the swing starts on the fourth. A value of 0 still waits one call.
        counter = swingDistance;
        swingStep = kCloseStep;
        // A hit enters at kStepSwingStart, past this line, so the mark set by TestHit survives.
        openedByHit = 0;
        step = kStepWait;
        [[fallthrough]];
    case kStepWait:
        counter -= 1.0f;
        if (counter <= 0.0f)
            step = kStepSwingStart;
        return;
    case kStepSwingStart:
        LogPhase("swing");
        angleStep = openSide == 1 ? kSwingAngleStep : -kSwingAngleStep;
        // Stays off through the open and closing steps, until kStepSettleStart turns it on again.
        MeshOff();
        counter = kSwingFrames;
        SetPadVibration(0, 1.0f, 1.0f, 5, 0);
        step = kStepSwinging;
        [[fallthrough]];
    case kStepSwinging:
        // These turns add to the present yaw; the shaking steps then write absolute angles, so
        // neither rounding nor jitter builds up.
        TurnWing(0, angleStep);
        TurnWing(1, -angleStep);
        counter -= 1.0f;
        if (counter <= 0.0f)
            step = kStepShakeStart;
        return;
    case kStepShakeStart:
        counter = kShakeFrames;
        step = kStepShaking;
        [[fallthrough]];
    case kStepShaking: {
        const float open = openSide == 1 ? kHalfPi : -kHalfPi;
        SetWing(0, open + gRandom.RangeFloat(-1.0f, 1.0f) * kOpenShake);
        SetWing(1, -open + gRandom.RangeFloat(-1.0f, 1.0f) * kOpenShake);
        counter -= 1.0f;
        if (counter <= 0.0f)
            step = kStepOpenPose;
        return;
    }
    case kStepOpenPose:
        // A nonzero parameter keeps the wings at the yaw they already have.
        if (parameter == 0) {
            const float open = openSide == 1 ? kHalfPi : -kHalfPi;
            SetWing(0, open);
            SetWing(1, -open);
        }
        LogPhase("open");
        step = kStepOpen;
        [[fallthrough]];
    case kStepOpen: {
        if (holdOpen != 0)
            return;
        cGameObj* player = gPlayer;
        if (player == nullptr)
            return;
        const D3DXVECTOR4& p = player->Position();
        const D3DXVECTOR4& at = Position();
        // Height is left out, so a player directly above or below does not make the door close.
        // Without a player it stays open.
        const float x = p.x - at.x, z = p.z - at.z;
        if (x * x + z * z > kCloseDistanceSq)
            step = kStepCloseStart;
        return;
    }
    case kStepCloseStart:
        LogPhase("closing");
        // CloseWing only ever sets these, so marks from an earlier closing must be cleared or this
        // one would end at once.
        wingDone[0] = wingDone[1] = 0;
        step = kStepClosing;
        [[fallthrough]];
    case kStepClosing:
        closing = 1;
        // The wings may finish on different frames; one that is done steps off 0 and is clamped
        // back within each later call, so it stays shut.
        CloseWing(0);
        CloseWing(1);
        if (wingDone[0] != 0 && wingDone[1] != 0)
            step = kStepSettleStart;
        return;
    case kStepSettleStart:
        counter = kShakeFrames;
        MeshOn();
        step = kStepSettling;
        [[fallthrough]];
    case kStepSettling:
        // A door blocked from kicks (locked) offers nothing here either.
        if (kickBlock == 0)
            OfferDoor();
        SetWing(0, gRandom.RangeFloat(-1.0f, 1.0f) * kSettleShake);
        SetWing(1, gRandom.RangeFloat(-1.0f, 1.0f) * kSettleShake);
        counter -= 1.0f;
        if (counter <= 0.0f) {
            // Replaces the last random offset with exactly 0, so the door goes idle fully shut.
            SetWing(0, 0.0f);
            SetWing(1, 0.0f);
            SetAction(kModeNormal, kActionIdle, 0, 0);
            LogPhase("idle");
        }
        return;
    default:
        return;
    }
}
