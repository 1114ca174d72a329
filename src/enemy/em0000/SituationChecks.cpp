// The em0000 situation checks the check entries run beside the attack
// choice: giving up (vanish, to come back elsewhere), the script's hold,
// a ledge to leap onto, a wall beside it during a room intro and ground
// it cannot stand on. Each answers 1 when it set an action.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "scene/RoomIntro.h"

namespace {

// Decides once per call whether the enemy should drop its present action, from timers kept on the
// enemy and from collision segments cast around it. The probes are laid out in the enemy's own
// axes through FrameAt and cFrame::At, so "up" and "ahead" hold on a wall or ceiling as well as on
// a floor. CheckGiveUp advances its own timers by timeScale, so how often it runs sets how soon it
// fires. CheckClimbLedge and CheckSideWall wait for wallContactTime to build up before casting
// anything, and leave their findings in ledgeAngle, ledgeHeight and the action parameter for the
// traversal actions.
constexpr int kFenceRoom = 0x320;
constexpr D3DXVECTOR4 kFenceCentre{-17.58f, -137.48f, 18.65f, 1.0f};
constexpr float kFenceRadius = 30.0f, kFenceFloor = -140.0f;
constexpr std::uint32_t kQuickGiveUp = 0x2000000;
constexpr float kStillFrames = 900.0f, kStillFramesQuick = 60.0f;
constexpr float kBlockedFrames = 600.0f, kBlockedFramesQuick = 10.0f;
// Squared because it is compared with DistanceSq: 1.5 units gives 2.25.
constexpr float kStillRadiusSq = 1.5f * 1.5f;
constexpr float kOffAxisFrames = 600.0f;
// A cosine: below 0.7 the two up axes are more than about 45.6 degrees apart.
constexpr float kAxesApart = 0.7f;
constexpr int kHoldWord = 10;
constexpr std::uint32_t kHoldBit = 0x08000000;
constexpr float kLedgeContact = 60.0f, kSideContact = 30.0f;
constexpr float kLedgeReach = 1.5f, kLedgeTop = 6.0f, kLedgeClear = 2.0f;
constexpr float kSideReach = 1.5f;
constexpr std::uint32_t kUnstable = 0x1000;
constexpr float kUpright = 0.7f;

// The second row of the rotation matrix is the enemy's up axis in world space. Both axes are taken
// as unit length, so their dot product is the cosine of the angle between them.
bool AxesApart(const cGameObj& e)
{
    const D3DXMATRIX& r = e.RotationMatrix();
    const D3DXVECTOR3 up(r._21, r._22, r._23);
    const D3DXVECTOR3 playerUp = em0000Player::UpAxis();
    return D3DXVec3Dot(&up, &playerUp) < kAxesApart;
}

// Points of a frame: its matrix and origin.
struct cFrame {
    D3DXMATRIX m;
    D3DXVECTOR4 origin;

    D3DXVECTOR4 At(float x, float y, float z) const
    {
        const D3DXVECTOR3 v(x, y, z);
        D3DXVECTOR3 w;
        D3DXVec3TransformNormal(&w, &v, &m);
        return D3DXVECTOR4(origin.x + w.x, origin.y + w.y, origin.z + w.z, 1.0f);
    }
};

// The yaw is multiplied in before the enemy's rotation, so it turns about the enemy's own up axis.
// In the other order it would turn about the world's y axis and the probes would leave the surface
// it stands on.
cFrame FrameAt(cGameObj& e, float yaw)
{
    cFrame f;
    D3DXMATRIX turn;
    MatrixRotationEuler(&turn, D3DXVECTOR3(0.0f, yaw, 0.0f), EULER_ZYX);
    D3DXMatrixMultiply(&f.m, &turn, &e.RotationMatrix());
    f.origin = e.Position();
    return f;
}

bool Blocked(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return ColQueryThreadTestSegment(a, b, 0, 0, nullptr) != 0;
}

} // namespace

int em0000::CheckGiveUp()
{
    cGameObj* player = gPlayer;
    const bool thrower = childWp0103.Get() != nullptr || childWp0107.Get() != nullptr;
    // These exits come before the timers, so stillTime and offAxisTime are frozen while a guard
    // holds, not cleared, and go on from the same value afterwards.
    if (leashActive != 0 || player == nullptr || em0000Player::IsGrounded() == 0 || mayReappear == 0 ||
        ignoreLeash != 0 || waitSameUp != 0 || startAction122 != 0 || (thrower && lineOfSight != 0))
        return 0;
    if (cGameProgress::GetCurrentRoom() == kFenceRoom && Hw::Distance(player->centre, kFenceCentre) < kFenceRadius &&
        player->centre.y > kFenceFloor)
        return 0;
    const bool quick = (spawnWordB & kQuickGiveUp) != 0;
    const auto vanish = [this] {
        SetAction(kModeNormal, eActVanish, 0, 0);
        return 1;
    };
    // stillPos is an anchor that moves only once the enemy is over 1.5 units from it. Pacing 1
    // unit back and forth therefore still counts as standing still, while a slow walk resets the
    // time at each new anchor.
    if (Hw::DistanceSq(Position(), stillPos) > kStillRadiusSq) {
        stillPos = Position();
        stillTime = 0.0f;
    } else {
        stillTime += timeScale;
        if (stillTime > (quick ? kStillFramesQuick : kStillFrames))
            return vanish();
    }
    // Only read here: UpdateLineOfSight adds to this time while the line to the player is blocked
    // and clears it when the line is open.
    if (lineBlockedTime > (quick ? kBlockedFramesQuick : kBlockedFrames))
        return vanish();
    if (AxesApart(*this)) {
        offAxisTime += timeScale;
        // Passing 600 frames is not enough alone: the body must also be touching something, or a
        // random draw must come up 0. The draw is repeated on each later call until the axes come
        // together again.
        if (offAxisTime > kOffAxisFrames && (bodySweep().GetHitCount() != 0 || gRandom.RangeInt(0, 16) == 0))
            return vanish();
    } else {
        offAxisTime = 0.0f;
    }
    return 0;
}

int em0000::CheckHoldFlag()
{
    if (gPlayer == nullptr || !GameFlags::Test(kHoldWord, kHoldBit))
        return 0;
    SetAction(kModeNormal, eActScriptHold, 0, 0);
    return 1;
}

// A wall ahead toward the player with its top within 6 units and room
// above it: the leap onto it (action 9) with its heading and height.
int em0000::CheckClimbLedge()
{
    cGameObj* player = gPlayer;
    if (player == nullptr || wallContactTime < kLedgeContact)
        return 0;
    const float yaw = GetAngleToPos(player->Position());
    const cFrame f = FrameAt(*this, yaw);
    // Nothing 1.5 units ahead at height 1 means the contact was not with a wall toward the player.
    // Clearing the time makes the contact build up to 60 again before the next probe.
    if (!Blocked(f.At(0.0f, 1.0f, 0.0f), f.At(0.0f, 1.0f, kLedgeReach))) {
        wallContactTime = 0.0f;
        return 0;
    }
    D3DXVECTOR4 top;
    // Cast downward from 6 units to foot level at a point 1.5 ahead, so the hit is the top of the
    // wall. The contact time is kept on a miss.
    if (ColQueryThreadSegmentPos(&top, f.At(0.0f, kLedgeTop, kLedgeReach), f.At(0.0f, 0.0f, kLedgeReach), 0, 0,
                                 nullptr) == 0)
        return 0;
    // The height must be measured along the enemy's own up axis, hence the inverse rotation; world
    // y would be wrong on a tilted surface.
    const D3DXVECTOR4 rise = top - Position();
    D3DXVECTOR3 local;
    const D3DXVECTOR3 v(rise.x, rise.y, rise.z);
    D3DXVec3TransformNormal(&local, &v, &InverseRotationMatrix());
    const float h = local.y;
    // Two lines must be open: the one over the ledge back to the enemy, and the one straight up
    // from it. With h = 4 they run at height 6, and from height 1 to 6.
    if (Blocked(f.At(0.0f, h + kLedgeClear, kLedgeReach), f.At(0.0f, h + kLedgeClear, 0.0f)) ||
        Blocked(f.At(0.0f, 1.0f, 0.0f), f.At(0.0f, h + kLedgeClear, 0.0f)))
        return 0;
    ledgeAngle = yaw;
    ledgeHeight = h;
    SetAction(kModeNormal, eActClimbLedge, 0, 0);
    return 1;
}

// During a room intro, a wall 1.5 units to the right (side 0) or the left
// (side 1) starts the climb along it.
int em0000::CheckSideWall()
{
    if (RoomIntroActive() == 0 || wallContactTime < kSideContact)
        return 0;
    const cFrame f = FrameAt(*this, Angles().y);
    const D3DXVECTOR4 from = f.At(0.0f, 1.0f, 0.0f);
    for (int side = 0; side < 2; ++side) {
        cColInfo hit;
        if (ColQueryThreadSegment(&hit, from, f.At(side == 0 ? kSideReach : -kSideReach, 1.0f, 0.0f), 0, 0, nullptr) ==
            0)
            continue;
        // An unstable surface ends the whole check, so a hit on side 0 with this flag leaves side
        // 1 untested.
        if ((hit.GetSurfaceFlags() & kUnstable) != 0)
            return 0;
        // The side becomes the action's parameter, by which ExecSideLeap picks its motions and its
        // follow-up action.
        SetAction(kModeNormal, eActSideLeap, 0, side);
        return 1;
    }
    return 0;
}

int em0000::CheckUnstableGround(int allowFall)
{
    if (groundFlag == 0 || airborne != 0 || hp <= 0 || (ownerQuery().Result().GetSurfaceFlags() & kUnstable) == 0)
        return 0;
    // _22 is the world y part of the up axis: 1 on level ground, 0 on a vertical wall. On a wall
    // the enemy falls if allowFall is 1 and vanishes otherwise; on level ground it vanishes either
    // way.
    const bool tipped = RotationMatrix()._22 < kUpright;
    SetAction(kModeNormal, tipped && allowFall == 1 ? eActAirborne : eActVanish, 0, 0);
    return 1;
}
