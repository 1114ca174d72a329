// em1000's probes of walls and obstacles: the escape's heading toward a
// wall, the wall behind, the landing on a wall, the jump over something in
// the way, and standing upright again.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <cmath>

namespace em1000Probes {

constexpr std::uint32_t kVoidSurface = 0x1000;
constexpr float kEighthTurn = 0.7853982f;
const D3DXVECTOR4 kFixedDodgeMark(-473.0f, 368.0f, 187.0f, 1.0f);

bool WallLevel(int level)
{
    return level == 0 || level == 3;
}

// The first surface on the segment that is not a void one.
bool SolidHit(const D3DXVECTOR4& a, const D3DXVECTOR4& b, std::uint32_t exclude, cColInfo* out)
{
    cColInfo info;
    if (ColQueryThreadSegment(&info, a, b, exclude, 0, nullptr) == 0)
        return false;
    if ((info.GetSurfaceFlags() & kVoidSurface) != 0)
        return false;
    if (out != nullptr)
        *out = info;
    return true;
}

} // namespace em1000Probes

namespace pr = em1000Probes;
namespace ru = em1000Rules;
namespace sh = em1000Shared;

// Its own frame with its facing: the root node's turn (the rotation matrix
// alone holds the surface's tilt, not the yaw).
D3DXMATRIX em1000::Facing()
{
    return sh::Unscaled(Root().world);
}

float em1000::FindWallYaw()
{
    const D3DXMATRIX& r = RotationMatrix();
    if (roomFixedDodge != 0 && gPlayer != nullptr && r._22 > 0.7f && gPlayer->RotationMatrix()._22 > 0.7f)
        return WrapAngle(GetAngleToPos(pr::kFixedDodgeMark) + sh::kPi);
    const D3DXMATRIX f = Facing();
    const D3DXVECTOR4 up = sh::UpAxis(f), forward = sh::ForwardAxis(f), side = sh::SideAxis(f);
    const D3DXVECTOR4 from = Position() + up;
    for (float offset : {0.0f, pr::kEighthTurn, -pr::kEighthTurn}) {
        const D3DXVECTOR4 ahead = forward * std::cos(offset) + side * std::sin(offset);
        if (pr::SolidHit(from, from - ahead * 6.0f, 0, nullptr))
            return WrapAngle(Angles().y + offset);
    }
    if (gPlayer == nullptr)
        return Angles().y;
    return GetAngleToPos(gPlayer->centre);
}

int em1000::HasWallBehind()
{
    if (!pr::WallLevel(level))
        return 0;
    const D3DXMATRIX f = Facing();
    const D3DXVECTOR4 up = sh::UpAxis(f), forward = sh::ForwardAxis(f), side = sh::SideAxis(f);
    const D3DXVECTOR4 from = Position() + up;
    cColInfo info;
    if (ColQueryThreadSegment(&info, from, from - forward * 2.0f, 0, 0, nullptr) == 0 &&
        ColQueryThreadSegment(&info, from, from - forward * 2.0f - side * 0.7f, 0, 0, nullptr) == 0)
        return 0;
    return (info.GetSurfaceFlags() & pr::kVoidSurface) == 0 ? 1 : 0;
}

// direction 1: ahead, 0: behind. Lands it on the wall it meets (action 4,
// parameter 1).
int em1000::TryWallLanding(int direction)
{
    if (!pr::WallLevel(level))
        return 0;
    const D3DXMATRIX f = Facing();
    const D3DXVECTOR4 up = sh::UpAxis(f), side = sh::SideAxis(f);
    const D3DXVECTOR4 ahead = sh::ForwardAxis(f) * (direction != 0 ? 1.5f : -1.5f);
    const D3DXVECTOR4 from = Position() + up;
    cColInfo info;
    if (ColQueryThreadSegment(&info, from, from + ahead, pr::kVoidSurface, 0, nullptr) == 0 &&
        ColQueryThreadSegment(&info, from, from + ahead - side * 0.7f, pr::kVoidSurface, 0, nullptr) == 0)
        return 0;
    if ((info.GetSurfaceFlags() & pr::kVoidSurface) != 0)
        return 0;
    const D3DXVECTOR4 n = info.GetNormal();
    if (direction != 0) {
        if (gPlayer == nullptr)
            return 0;
        const D3DXVECTOR4 pu = sh::UpAxis(gPlayer->RotationMatrix());
        if (n.x * pu.x + n.y * pu.y + n.z * pu.z < 0.7f)
            return 0;
    }
    Position() = info.GetPos();
    Position().w = 1.0f;
    TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), 1.0f, ru::kHalfTurn);
    Start(kActLand, 1);
    return 1;
}

// Something in the way toward the player that a jump from one of four
// heights sees over: the jump (2).
int em1000::TryJumpOverObstacle()
{
    if (gPlayer == nullptr || InRoom510Corner() != 0)
        return 0;
    const D3DXVECTOR4 up = sh::UpAxis(RotationMatrix());
    D3DXVECTOR4 to = gPlayer->centre - Position();
    const float along = to.x * up.x + to.y * up.y + to.z * up.z;
    to = to - up * along;
    const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    if (len < 1.0e-4f)
        return 0;
    to = to * (1.0f / len);
    const D3DXVECTOR4 low = Position() + up * 0.5f;
    if (ColQueryThreadTestSegment(low, low + to, 0, 0, nullptr) == 0)
        return 0;
    const D3DXVECTOR4 target = gPlayer->centre + sh::UpAxis(gPlayer->RotationMatrix());
    for (float h : {2.5f, 4.5f, 6.5f, 8.5f})
        if (ColQueryThreadTestSegment(Position() + up * h, target, 0, 0, nullptr) == 0) {
            Start(kActJump);
            return 1;
        }
    return 0;
}

// A turn of the body about its bone 0 (which stays where it stands); about
// its position without the bone.
void em1000::TurnAboutBone0(const D3DXMATRIX& rotation)
{
    cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 before =
        bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
    SetRotationMatrix(rotation);
    RebuildInverseRotation();
    if (bone == nullptr)
        return;
    UpdateMatrices();
    Position().x += before.x - bone->world._41;
    Position().y += before.y - bone->world._42;
    Position().z += before.z - bone->world._43;
    UpdateMatrices();
}

// The up axis onto `up` at once, about bone 0.
void em1000::TurnUpAboutBone0(const D3DXVECTOR4& up)
{
    const D3DXVECTOR4 at = Position();
    const D3DXMATRIX before = RotationMatrix();
    TurnUpAxisToward(*this, D3DXVECTOR3(up.x, up.y, up.z), 1.0f, ru::kHalfTurn);
    const D3DXMATRIX after = RotationMatrix();
    SetRotationMatrix(before);
    Position() = at;
    TurnAboutBone0(after);
}

void em1000::StandUpright()
{
    TurnUpAboutBone0(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    tilted = 0;
}

// 4 units above the player along its up axis, in its turn and on its
// ground; the background flag cleared and the attack sweep restarted.
void em1000::WarpAbovePlayer()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& r = gPlayer->RotationMatrix();
    D3DXVECTOR4 above = gPlayer->Position() + sh::UpAxis(r) * 4.0f;
    above.w = 1.0f;
    // Placed, so that the restarted sweep pushes from here.
    SetPosRot(above, Angles(), 0);
    SetRotationMatrix(r);
    RebuildInverseRotation();
    groundFlag = gPlayer->groundFlag;
    flags.fetch_and(~kFlagBackground);
    attackSweep().RestartSweep();
}

namespace {

// Room 0x510's far corner: x below -445 with z above 200 or below 175.
bool InCorner510(const D3DXVECTOR4& p)
{
    return p.x < -445.0f && (p.z > 200.0f || p.z < 175.0f);
}

} // namespace

int em1000::InRoom510Corner()
{
    return cGameProgress::GetCurrentRoom() == 0x510 && playerVisible == 0 && InCorner510(Position()) ? 1 : 0;
}

int em1000::PlayerInRoom510Corner()
{
    return gPlayer != nullptr && cGameProgress::GetCurrentRoom() == 0x510 && playerVisible == 0 &&
                   InCorner510(gPlayer->Position())
               ? 1
               : 0;
}
