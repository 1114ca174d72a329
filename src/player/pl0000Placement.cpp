// Placing the player, warping it into idle, the quiet-state reset and hiding.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "model/MotFile.h"
#include "player/side/costume/cCostumePart.h"
#include "prop/paired/et0062.h"
#include "scene/cButtonMash.h"

#include <cmath>

namespace {

constexpr char kIdleMotion[] = "pl0010.dat\\pl0010_000.mot";
constexpr float kIdleBlendFrames = 40.0f;
constexpr float kRootSuppressFrames = 30.0f;
constexpr float kCommandedFrames = 10.0f;
constexpr float kSnapReach = 1.0f;
constexpr std::uint32_t kGroundFilter = 0x400001;
constexpr std::uint32_t kFlagFrame4 = 0x4;

// Tests x, y and z but not w, since PlacePlayer writes the position's w as 1 whatever the caller
// passed.
bool Finite(const D3DXVECTOR4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// If the file is missing or does not parse, the motion already playing stays and is still updated,
// so callers get no failure to handle. A blend of 0 is what the instant warps pass.
void pl0000::PlayIdleMotion(float blend)
{
    std::uint32_t size = 0;
    if (void* data = FindFile(kIdleMotion, &size)) {
        const MotFile idle = MotFile::Make(data, size);
        if (idle)
            motion.Play(idle, blend, 0.0f, 1.0f, 0, 0);
    }
    motion.Update();
}

void pl0000::PlacePlayer(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int resetCamera, int resetRotation,
                         int moveCamera, int snapToGround)
{
    // A NaN or infinity is refused before the first write, so a bad request leaves the player
    // exactly where it stood.
    if (!Finite(position) || !Finite(angles))
        return;
    // Copied by value because Position() is overwritten on the next line and the camera shift
    // below needs the old place.
    const D3DXVECTOR4 old = Position();
    Position() = position;
    Position().w = 1.0f;
    centre = Position();
    Angles() = angles;
    // Measured to the requested point, before the ground snap. A move from (0, 0, 0) to (3, 0, 4)
    // shifts the camera by (3, 0, 4) even if the snap then lowers the player by 0.4.
    const D3DXVECTOR4 moved(position.x - old.x, position.y - old.y, position.z - old.z, 0.0f);

    mJumpCount = mAirDodgeCount = 0;
    landed = 1;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    mWallWalk = 0;
    EndSpecialMode(0);
    EndSlowState(0);
    ClearSlowEndMarker();
    AimHeadLook();
    weaponDisplay[0] = weaponDisplay[1] = 1;
    for (std::int32_t& s : slotShow)
        s = 0;
    LeaveWeaponSet2();
    flags.fetch_and(~kFlagFrame4);
    mBodySweep.RestartSweep();

    if (resetRotation != 0) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
    }
    if (snapToGround != 0) {
        // The segment reaches 1 unit up and 1 down. At y = 5 it runs from 6 to 4, so a floor at
        // 4.3 is taken while one at 3.8 is missed; on a miss the player keeps the given height and
        // groundFlag is not raised here.
        const D3DXVECTOR4 top(Position().x, Position().y + kSnapReach, Position().z, 1.0f);
        const D3DXVECTOR4 bottom(Position().x, Position().y - kSnapReach, Position().z, 1.0f);
        mGroundQuery.BeginOwnerQuery(&colOwner, kGroundFilter, 0);
        if (mGroundQuery.TestSegment(top, bottom, kGroundFilter, 0) != 0) {
            const D3DXVECTOR4& hit = mGroundQuery.Result().GetPos();
            Position().x = hit.x;
            Position().y = hit.y;
            Position().z = hit.z;
            centre = Position();
            groundFlag = 1;
            RebuildInverseRotation();
        }
    }
    // Taken after the snap so that the two positions agree and the warp does not read as one huge
    // step of movement.
    previousPosition = Position();
    // A camera reset wins over a camera move: with both set, the shift is not applied.
    if (resetCamera != 0) {
        ResetCameraReference();
    } else if (moveCamera != 0) {
        if (cCameraBase* camera = CameraManager::GetCurrentCamera())
            camera->TranslateView(moved);
    }
    SnapshotWorld();
    ResetSpringBone();
    mCommandedTimer = kCommandedFrames;
    for (cObj* o : mPairedProp)
        if (et0062* prop = AsEt0062(o))
            prop->Refresh();
}

void pl0000::WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int resetCamera, int resetRotation,
                        int instant, int moveCamera, int snapToGround)
{
    // Repeats PlacePlayer's own test because that method returns nothing; without it a refused
    // placement would still restart the idle motion and the action.
    if (!Finite(position) || !Finite(angles))
        return;
    PlacePlayer(position, angles, resetCamera, resetRotation, moveCamera, snapToGround);
    resetCountdown = kResetCountdown;
    targetAngle = angles.y;
    PlayIdleMotion(instant != 0 ? 0.0f : kIdleBlendFrames);
    UpdatePlayerMatrices();
    if (instant != 0)
        ResetCloth();
    mAirTime = 0.0f;
    SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    rootMotionSuppress = kRootSuppressFrames;
}

void pl0000::PlaceFacing(const D3DXVECTOR4& position, const D3DXVECTOR4& point, int resetCamera, int resetRotation,
                         int moveCamera)
{
    if (!Finite(position) || !Finite(point))
        return;
    // The heading depends on where the player ends up, so it is placed with zero angles first,
    // ground snap included, and turned to the point afterwards.
    PlacePlayer(position, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), resetCamera, resetRotation, moveCamera, 1);
    Angles().y = targetAngle = GetAngleToPos(point);
    PlayIdleMotion(0.0f);
    UpdatePlayerMatrices();
    ResetCloth();
    rootMotionSuppress = kRootSuppressFrames;
}

void pl0000::ResetCameraReference()
{
    SnapshotWorld();
    if (cCameraBase* camera = CameraManager::GetCurrentCamera())
        camera->ResetBehindPlayer(1);
}

// Only raises requests on the player's own cloth; the companion part is included when it is a
// costume part.
void pl0000::ResetCloth()
{
    for (cCloth& c : mCloth)
        c.resetRequest = 1;
    if (cCostumePart* part = AsCostumePart(mCompanionPart))
        part->ResetCloth();
}

// Clears targets, input windows, carried inputs and ride flags and restores the saved scale. It
// does not place the player; that is left to PlacePlayer and its callers.
void pl0000::ResetPlayerState()
{
    mLockTarget = linkPartner = mAttackTarget = nullptr;
    for (int i = 0; i < cPlayerInputWindows::kWindows; ++i)
        windows.Window(i) = 0;
    AimHeadLook();
    rootMotionSuppress = kRootSuppressFrames;
    for (cObj* o : mFormObj)
        if (o != nullptr)
            o->Deactivate();
    Activate();
    ClearPendingMove();
    StopWeaponSetSounds();
    heavyCarry = heldReleaseCarry = 0;
    // A ride flag left set would bring every end of an action back to a ride.
    ClearRideFlags(0);
    Scale() = savedScale;
    ClearDecayLevel();
    layerState[kLayerB] = 0;
    boneGroupASuppress[1] = boneGroupBSuppress[1] = 0;
    mSlideDir = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// Covers the weapons of every set, not just the active one, so a set change while hidden does not
// meet a visible weapon. Empty entries are skipped.
void pl0000::SetHidden(int hidden)
{
    auto pass = [hidden](cObj* o) {
        if (o == nullptr)
            return;
        if (hidden != 0)
            o->Disable();
        else
            o->Enable();
    };
    if (hidden != 0)
        flags.fetch_or(kFlagDisabled);
    else
        flags.fetch_and(~kFlagDisabled);
    for (auto& set : mWeaponObj)
        for (cObj* o : set)
            pass(o);
    for (cObj* o : mSetObj)
        pass(o);
    pass(mCompanionPart);
    for (cObj* o : mFormObj)
        pass(o);
    for (cObj* o : summoned)
        pass(o);
    for (cObj* o : effectObj)
        pass(o);
}

// A command from outside: off any carrier where it held us, the mash
// prompts dropped; unless the action is kept, it ends.
void pl0000::StopCommand(int keepAction)
{
    if (IsAttached() != 0)
        DetachKeepWorld();
    mCommandedTimer = kCommandedFrames;
    cButtonMash::Reset();
    if (keepAction == 0) {
        mStoredDir.w = 0.0f;
        EndAction(0);
    }
}

// A grounded player keeps its action, and one already falling is not restarted, so repeated calls
// do not begin the fall again.
void pl0000::StopForScript()
{
    rootMotionSuppress = kRootSuppressFrames;
    if (!IsGrounded() && !IsAction(kModeNormal, kActionFall))
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
}

void pl0000::SaveActionState()
{
    savedAction[0] = static_cast<std::int32_t>(mode);
    savedAction[1] = action;
    savedAction[2] = step;
    savedAction[3] = parameter;
}

// Compares only mode and action with what SaveActionState stored. An action that went from step 1
// to step 3 still counts as the same and is stopped; a different action, or event mode, is left
// running.
void pl0000::StopIfActionUnchanged()
{
    if (static_cast<std::int32_t>(mode) == savedAction[0] && action == savedAction[1] && mode != kModeEvent)
        StopCommand(0);
}
