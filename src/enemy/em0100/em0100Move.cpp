// em0100's movement and effect operations: the push and the ground, the
// player's spacing, the head shots, the neck sways, the raised stance's
// path round the arena and the final stance's hold on its anchor.

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "effectobj/et0002.h"
#include "effectobj/et0003.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace em0100Move {

constexpr float kLowPlayer = 20.0f;
// Pairs of x and z. Entry 0 serves tower side 1 and entry 1 side 2, each the other's negative
// through the arena centre; kEnds is laid out the same way.
constexpr float kWaypoints[2][2] = {{27.0f, 7.0f}, {-27.0f, -7.0f}};
constexpr float kEnds[2][2] = {{20.0f, 40.0f}, {-20.0f, -40.0f}};
// Half the width of a square box: x and z are tested separately, not as a radius.
constexpr float kReach = 5.0f;
constexpr float kFinalHeight = 18.1f;
constexpr float kFinalStep = 0.3f;
constexpr int kShotType = 8;
constexpr int kShotEffect = 19, kShotSound = 29;

// Length of the shot's velocity. Difficulty 0 and values above 4 fall through to the slowest
// speed.
float ShotSpeed(int difficulty)
{
    if (difficulty == 1)
        return 0.45f;
    if (difficulty >= 2 && difficulty <= 4)
        return 0.6f;
    return 0.3f;
}

using em0100Shared::Cut;

} // namespace em0100Move

namespace mv = em0100Move;
namespace sh = em0100Shared;

// pushVelocity is in the boss's own space and is turned to world space here, so gravity pulls
// along its own down axis even when it stands tilted. Velocity changes before position: from rest
// with timeScale 0.5, the speed becomes half of gravity and the move a quarter of it.
void em0100::UpdatePushMove()
{
    if (pushEnable == 0)
        return;
    pushVelocity.y -= gravity * timeScale;
    const D3DXVECTOR4 move = sh::Through(pushVelocity, sh::RootOf(*this));
    Position().x += move.x * timeScale;
    Position().y += move.y * timeScale;
    Position().z += move.z * timeScale;
}

// em0100::FollowGround: 1 when it landed the boss this call. Rising in its
// own frame it leaves the ground (the up axis turned a degree toward the
// world's while no anchor holds it).
int em0100::FollowGround()
{
    // Done before the early return below, so onAnchor stays current even while ground handling is
    // off.
    if (cObj* a = anchor.Get(); a != nullptr && !a->IsRetired())
        onAnchor = IsOnObject(a);
    if ((flags.load() & kFlagBackground) == 0 || timeScale <= 0.0f)
        return 0;
    const D3DXMATRIX& inv = InverseRotationMatrix();
    // Heights are measured along the boss's own up axis, not the world's. If that axis points
    // along world x, a move from x 2 to x 3 counts as rising.
    const float nowY = sh::Through(Position(), inv).y, thenY = sh::Through(previousPosition, inv).y;
    if (nowY > thenY) {
        if (anchor.Get() == nullptr)
            TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, 0.017453292f);
        groundFlag = 0;
        return 0;
    }
    // True only for a boss that was grounded and is not being pushed upward; GroundSnap then gets
    // 1 as its last argument in place of 0.
    const bool held = pushEnable != 0 && pushVelocity.y <= 0.0f && groundFlag != 0;
    cColck& q = groundQuery();
    if (GroundSnap(*this, q, previousPosition, held, held ? 1.0f : 0.0f) == 0) {
        groundFlag = 0;
        return 0;
    }
    // Clears the speed gathered in UpdatePushMove, which would otherwise keep growing with gravity
    // while the boss stands.
    pushVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    groundFlag = 1;
    SetGround(q.Result());
    return 1;
}

// Squared distances, to be compared with playerDistSq without a root: 1.2, 8, 12 and 15 units as
// more targets are closer to the player.
float em0100::SpacingFor(int closer)
{
    if (closer <= 0)
        return 1.44f;
    if (closer == 1)
        return 64.0f;
    if (closer == 2)
        return 144.0f;
    return 225.0f;
}

void em0100::UpdatePlayerSpacing()
{
    // Without a player the count is 0 and the spacing 1.44, while the distance and rise fields
    // below keep their last values.
    spacingCount = gPlayer != nullptr ? TargetManager::CountCloserTargets(this, gPlayer) : 0;
    spacingSq = SpacingFor(spacingCount);
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& p = Position();
    const D3DXVECTOR4& q = gPlayer->Position();
    // The offset is turned into the boss's space, so distance lies on its own ground plane and
    // rise along its own up axis. A local offset of 3, 5, 4 gives a playerDistSq of 25 and a rise
    // of 5.
    const D3DXVECTOR4 local =
        sh::Through(D3DXVECTOR4(q.x - p.x, q.y - p.y, q.z - p.z, 0.0f), InverseRotationMatrix());
    playerDistSq = local.x * local.x + local.z * local.z;
    playerRise = local.y;
    playerRiseAbs = std::fabs(local.y);
}

// em0100::FireHeadShot. In: 0 head A, 1 head B, 2 em0101. Out: an et0002
// from the muzzle toward the player (at most 45 degrees off the boss's
// forward axis); 0, with nothing fired, unless the player, both heads and
// em0101 all stand.
int em0100::FireHeadShot(int kind)
{
    em0102* a = Head(0);
    em0102* b = Head(1);
    cObj* e0101 = parts[kPartEm0101].Get();
    if (gPlayer == nullptr || a == nullptr || b == nullptr || e0101 == nullptr || e0101->IsRetired() ||
        (e0101->flags.load() & kFlagGameObj) == 0 || kind < 0 || kind > 2)
        return 0;
    cGameObj* from = kind == 0 ? static_cast<cGameObj*>(a) : kind == 1 ? static_cast<cGameObj*>(b)
                                                                       : static_cast<cGameObj*>(e0101);
    // The bone is checked before the shot is created, so a failure here leaves no shot behind
    // without a start.
    const cModelNode* bone = from->GetBone(kind == 2 ? 3 : 7);
    if (bone == nullptr)
        return 0;
    const D3DXVECTOR4 offset = kind == 2 ? D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f) : D3DXVECTOR4(0.0f, -1.0f, 3.0f, 1.0f);
    const D3DXVECTOR4 muzzle = sh::PointThrough(offset, bone->world);
    auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return 0;
    // Aims at the player's bone 2, or at its centre when that bone is missing.
    const D3DXVECTOR4 target = gPlayer->GetBone(2) != nullptr ? sh::PointThrough(D3DXVECTOR4(0, 0, 0, 1),
                                                                                  gPlayer->GetBone(2)->world)
                                                              : gPlayer->centre;
    // The aim is worked out in the boss's space, where forward is simply +z, and turned back to
    // the world only for the final velocity.
    const D3DXVECTOR4 toLocal = sh::Through(
        D3DXVECTOR4(target.x - muzzle.x, target.y - muzzle.y, target.z - muzzle.z, 0.0f), InverseRotationMatrix());
    D3DXVECTOR3 aim(toLocal.x, toLocal.y, toLocal.z);
    const float len = D3DXVec3Length(&aim);
    D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f);
    if (len > 0.0f) {
        aim = aim * (1.0f / len);
        // Rounding can push the dot product of two unit vectors slightly past 1, and acos would
        // then return NaN, hence the clamp.
        const float angle = std::acos(std::clamp(D3DXVec3Dot(&aim, &forward), -1.0f, 1.0f));
        if (angle > 0.7853982f) {
            // Cut to 45 degrees on the plane of the two axes.
            D3DXVECTOR3 side = aim - forward * D3DXVec3Dot(&aim, &forward);
            const float sl = D3DXVec3Length(&side);
            if (sl > 0.0f)
                side = side * (1.0f / sl);
            // Keeps the side the player is on while limiting the angle: a target straight along
            // +x, 90 degrees off, becomes an aim of about 0.707, 0, 0.707.
            aim = forward * std::cos(0.7853982f) + side * std::sin(0.7853982f);
        }
    } else {
        aim = forward;
    }
    const float speed = mv::ShotSpeed(gGameProgress.difficulty);
    const D3DXVECTOR4 v = sh::Through(D3DXVECTOR4(aim.x * speed, aim.y * speed, aim.z * speed, 0.0f), sh::RootOf(*this));
    shot->Start(muzzle, v, mv::kShotType);
    // Shots from em0101 get no muzzle effect or sound here.
    if (kind != 2) {
        EspManager::CallEffectOnObject(kOwner, mv::kShotEffect, &timeScaleHandle, from, -1, nullptr, 0);
        from->PlaySe(mv::kShotSound, static_cast<int>(kOwner), 1, 0);
    }
    return 1;
}

void em0100::UpdateNeckSway(cSway& sway, int flag, int firstBone)
{
    // While the flag is up the sway is held at its full 45 frames; the fade runs out only after
    // the flag drops.
    if (motion.seq.TestFlagA(flag) != 0) {
        sway.timer = 45.0f;
        sway.amplitude = 0.2617994f;
    }
    if (sway.timer > 0.0f) {
        sway.timer -= timeScale;
        const float fade = std::max(std::min(sway.timer / 45.0f, 1.0f), 0.0f);
        for (int k = 0; k < 3; ++k)
            if (cModelNode* bone = GetBone(firstBone + k))
                bone->rotation.x += std::sin(sway.phase + static_cast<float>(k) * 0.5235988f) * sway.amplitude * fade;
        sway.phase = WrapAngle(sway.phase + 0.34906584f * timeScale);
    }
}

// Corrects only the distance, along the line from the player through the boss; it does not itself
// carry the boss round. With radius 35 and a distance of 40 it moves 0.1 outward-to-inward, and at
// 50 the step of 0.3 is cut to 0.2.
void em0100::OrbitPlayer(float radius)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& q = gPlayer->Position();
    D3DXVECTOR4& p = Position();
    float dx = p.x - q.x, dz = p.z - q.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    if (len > 0.0f) {
        dx /= len;
        dz /= len;
    }
    const D3DXVECTOR4 step =
        mv::Cut(D3DXVECTOR4((q.x + dx * radius - p.x) * 0.02f, 0.0f, (q.z + dz * radius - p.z) * 0.02f, 0.0f), 0.2f);
    p.x += step.x * timeScale;
    p.z += step.z * timeScale;
}

// Moves by a share of the remaining gap, so it slows near the point and does not land on it
// exactly; callers need their own test for arrival. With gain 0.03 and maximum 0.4 the limit holds
// until about 13.3 units remain. The cut comes before timeScale, so slow motion slows the top
// speed too.
void em0100::MoveToward(const D3DXVECTOR4& point, float gain, float maximum)
{
    D3DXVECTOR4& p = Position();
    const D3DXVECTOR4 step =
        mv::Cut(D3DXVECTOR4((point.x - p.x) * gain, (point.y - p.y) * gain, (point.z - p.z) * gain, 0.0f), maximum);
    p.x += step.x * timeScale;
    p.y += step.y * timeScale;
    p.z += step.z * timeScale;
}

void em0100::MoveTowardFlat(const D3DXVECTOR4& point, float gain, float maximum)
{
    D3DXVECTOR4& p = Position();
    // Height is left out before the cut, so a large vertical gap does not use up the horizontal
    // step.
    const D3DXVECTOR4 step = mv::Cut(D3DXVECTOR4((point.x - p.x) * gain, 0.0f, (point.z - p.z) * gain, 0.0f), maximum);
    p.x += step.x * timeScale;
    p.z += step.z * timeScale;
}

// The order of the tests matters, since zones 1 and 5 meet at z 20 and zones 2 and 5 at z -20;
// there the end zone wins within its x range. What no box covers is split by the sign of x: -30,
// 50 gives 4 and 30, -50 gives 3.
int em0100::ArenaZoneOf(float x, float z)
{
    if (x >= -11.0f && x <= 100.0f && z >= 20.0f && z <= 85.0f)
        return 1;
    if (x >= -100.0f && x <= 11.0f && z >= -85.0f && z <= -20.0f)
        return 2;
    if (z >= -20.0f && z <= 20.0f)
        return 5;
    return x >= 0.0f ? 3 : 4;
}

int em0100::GetArenaZone() const
{
    const D3DXVECTOR4& p = const_cast<em0100*>(this)->Position();
    return ArenaZoneOf(p.x, p.z);
}

// A height of exactly 20 still counts as low, and a high player at z 0 belongs to side 1.
int em0100::TowerSideOf(const D3DXVECTOR4& player)
{
    if (player.y <= mv::kLowPlayer)
        return 0;
    return player.z >= 0.0f ? 1 : 2;
}

// em0100::FollowRaisedPath: round a low player; toward the waypoints and
// the end point of the tower side a high player stands on.
void em0100::FollowRaisedPath()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& q = gPlayer->Position();
    arenaZone = GetArenaZone();
    const int side = TowerSideOf(q);
    // Waypoints reached on the way to one side say nothing about the way to the other, so a change
    // of side starts the path afresh.
    if (side != towerSide)
        waypointReached[0] = waypointReached[1] = 0;
    towerSide = side;
    if (side == 0) {
        const float before = orbitPhase;
        orbitPhase += 0.02617994f * timeScale;
        // The radius swings between 31 and 39 units, one swing taking 240 frames at normal speed.
        OrbitPlayer(35.0f + 4.0f * std::sin(before));
        waypointReached[0] = waypointReached[1] = 0;
        return;
    }
    const D3DXVECTOR4& p = Position();
    for (int i = 0; i < 2; ++i)
        if (std::fabs(p.x - mv::kWaypoints[i][0]) < mv::kReach && std::fabs(p.z - mv::kWaypoints[i][1]) < mv::kReach)
            waypointReached[i] = 1;
    const auto point = [](const float (&xz)[2]) { return D3DXVECTOR4(xz[0], 0.0f, xz[1], 1.0f); };
    D3DXVECTOR4 goal = p;
    // From -30, 50 (zone 4) the boss first heads for -27, -7, then for 27, 7, then for the end
    // point 20, 40. That point lies in zone 1, where the goal becomes a place 35 units along x
    // from the player.
    if (side == 1) {
        if (arenaZone == 1)
            goal = D3DXVECTOR4(q.x + 35.0f, 0.0f, q.z, 1.0f);
        else if (arenaZone == 2 || arenaZone == 4)
            goal = point(waypointReached[1] != 0 ? mv::kWaypoints[0] : mv::kWaypoints[1]);
        else
            goal = point(mv::kWaypoints[0]);
        if (arenaZone != 1 && waypointReached[0] != 0)
            goal = point(mv::kEnds[0]);
    } else {
        // The same path mirrored: zones 1 and 3 take the detour through waypoint 0, and the boss
        // finishes in zone 2 on the player's other side in x.
        if (arenaZone == 2)
            goal = D3DXVECTOR4(q.x - 35.0f, 0.0f, q.z, 1.0f);
        else if (arenaZone == 1 || arenaZone == 3)
            goal = point(waypointReached[0] != 0 ? mv::kWaypoints[1] : mv::kWaypoints[0]);
        else
            goal = point(mv::kWaypoints[1]);
        if (arenaZone != 2 && waypointReached[1] != 0)
            goal = point(mv::kEnds[1]);
    }
    MoveTowardFlat(goal, 0.01f, 0.3f);
}

// em0100::KeepFinalPosition. In: a depth and a height in the anchor's
// space. Out: the boss 0.3 a frame at most toward its place facing the
// player round the anchor; 0 without a player or a standing anchor.
int em0100::KeepFinalPosition(float depth, float height)
{
    cObj* a = anchor.Get();
    if (gPlayer == nullptr || a == nullptr || a->IsRetired() || (a->flags.load() & kFlagGameObj) == 0)
        return 0;
    auto* anchorObject = static_cast<cGameObj*>(a);
    // Player and boss are both brought into the anchor's space, so the goal follows the anchor
    // when it moves or turns.
    const D3DXMATRIX root = sh::RootOf(*anchorObject);
    D3DXMATRIX inv;
    D3DXMatrixInverse(&inv, nullptr, &root);
    const D3DXVECTOR4 player = sh::PointThrough(gPlayer->centre, inv);
    const D3DXVECTOR4 self = sh::PointThrough(Position(), inv);
    const float heading = std::atan2(player.x, player.z);
    // The boss's present height picks the side of 18.1 it settles on. With depth 10 and height 2,
    // a boss above goes to radius 10 at 20.1 and one below to radius 14 at 16.1.
    const bool high = self.y >= mv::kFinalHeight;
    const float gz = high ? depth : depth + 4.0f;
    const float gy = high ? mv::kFinalHeight + height : mv::kFinalHeight - height;
    const D3DXVECTOR4 goal(gz * std::sin(heading), gy, gz * std::cos(heading), 1.0f);
    const D3DXVECTOR4 step =
        mv::Cut(D3DXVECTOR4((goal.x - self.x) * 0.1f, (goal.y - self.y) * 0.1f, (goal.z - self.z) * 0.1f, 0.0f),
                mv::kFinalStep);
    StepInAnchorSpace(root, self, step);
    SetTargetAngleToPos(sh::PointThrough(D3DXVECTOR4(self.x, 0.0f, self.z, 1.0f), root));
    TurnToTargetAngle(0.05f, 0.034906585f);
    return 1;
}

void em0100::StepInAnchorSpace(const D3DXMATRIX& root, const D3DXVECTOR4& self, const D3DXVECTOR4& step)
{
    const D3DXVECTOR4 worldStep = sh::Through(step, root);
    Position().x += worldStep.x;
    Position().y += worldStep.y;
    Position().z += worldStep.z;
    // Points from the boss to the anchor's vertical axis, with height left out, and the boss's up
    // axis is leaned that way. On the axis itself the vector has no length, so the turn is skipped
    // rather than normalising zero.
    const D3DXVECTOR4 inward = sh::Through(D3DXVECTOR4(-self.x, 0.0f, -self.z, 0.0f), root);
    D3DXVECTOR3 to(inward.x, inward.y, inward.z);
    if (D3DXVec3Length(&to) > 0.0f) {
        D3DXVec3Normalize(&to, &to);
        TurnUpAxisToward(*this, to, 0.1f, 0.08726646f);
    }
}

int em0100::IsPlayerOnSideLedge() const
{
    if (gPlayer == nullptr)
        return 0;
    const float z = gPlayer->centre.z;
    // Both bands exclude their end values, so a z of exactly 35 or 52 is off the ledge.
    return (z > 35.0f && z < 52.0f) || (z > -52.0f && z < -35.0f) ? 1 : 0;
}

// em0100::DropShotAt: an et0003 (variant 0) at a fixed point (1-4) or at
// the player's horizontal position, height 0.1.
int em0100::DropShotAt(int index)
{
    // A player is required even for the fixed points, which do not use its position.
    if (gPlayer == nullptr)
        return 0;
    constexpr float kPoints[4][3] = {{-45.0f, 0.5f, -24.0f}, {-20.0f, 0.5f, -18.4f}, {2.5f, 0.5f, -0.7f},
                                     {26.7f, 0.5f, 10.0f}};
    D3DXVECTOR4 at(gPlayer->Position().x, 0.1f, gPlayer->Position().z, 1.0f);
    // Numbered from 1, so index 3 gives 2.5, 0.5, -0.7. Any other index keeps the player's spot.
    if (index >= 1 && index <= 4)
        at = D3DXVECTOR4(kPoints[index - 1][0], kPoints[index - 1][1], kPoints[index - 1][2], 1.0f);
    ObjSpawnInfo spawn;
    spawn.position = at;
    spawn.variant = 0;
    cObj* o = ObjManager::Create(et0003::kId, &spawn, -1);
    if (o == nullptr)
        return 0;
    // Only an object with kFlagGameObj may be cast and have its position written; without the flag
    // the spawn information alone carries it, and the call still returns 1.
    if ((o->flags.load() & kFlagGameObj) != 0)
        static_cast<cGameObj*>(o)->Position() = at;
    return 1;
}
