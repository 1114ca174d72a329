// The companions' tables and what the rolling and floating ones share.

#include "enemy/em0600/Em0600Companions.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

#include <cmath>

namespace CompanionActionTables {

namespace {

// Backs the rolling and floating companions with a constant table of their classes and a set of
// shared movement helpers. Lookups hand out pointers and spans into that table, so nothing is
// copied or freed. The helpers keep no state of their own: they take directions from the root's
// world matrix and write the object's position, bone 0 or turn. StickToSurface needs the position
// from before the frame's move, so a caller saves it, moves the object, then sticks it.
constexpr cTableRow kTables[] = {
    {0x20603, "em0603", 0x20603, "em0603", 2, -1, -1, 0, 8, 8, true, true, false},
    {0x20604, "em0604", 0x20604, "em0604", 1, -1, -1, 1, 7, 2, true, true, false},
    {0x20605, "em0605", 0x20605, "em0605", 2, 1, -1, 1, 7, 2, true, true, false},
    {0x20606, "em0606", 0x20606, "em0606", 5, -1, -1, 1, 7, 2, true, true, false},
    {0x20607, "em0607", 0x20607, "em0607", 2, 1, -1, 1, 7, 2, true, true, false},
    {0x20608, "em0608", 0x20608, "em0608", 2, 1, -1, 2, 8, 8, true, false, true},
    {0x20609, "em0609", 0x20609, "em0609", 2, 1, -1, 2, 8, 8, true, false, true},
    {0x2060a, "em060a", 0x2060a, "em060a", 2, 1, -1, 2, 8, 8, true, false, true},
    {0x2060b, "em060b", 0x2060b, "em060b", 3, 2, -1, 2, 8, 8, true, false, true},
    {0x2060e, "em060e", 0x2060e, "em060e", 1, -1, -1, 1, 7, 2, false, false, true},
    // The paired ids: their own packs, the first id's table and bank.
    {0x2060f, "em060f", 0x20604, "em0604", 1, -1, -1, 1, 7, 2, true, true, false},
    {0x20610, "em0610", 0x20605, "em0605", 2, 1, -1, 1, 7, 2, true, true, false},
    // em0611 loads em060c's model and uses its bank (em060c registers it).
    {0x20611, "em0611", 0x2060c, "em060c", 8, 6, 7, 2, 8, 8, false, false, true},
};

} // namespace

std::span<const cTableRow> Tables()
{
    // The span views static storage, so it stays valid for the whole run.
    return kTables;
}

const cTableRow* RowOf(std::uint32_t id)
{
    // Matches on id alone, not bankId: 0x2060c gives null although the row of 0x20611 names it as
    // its bank.
    for (const cTableRow& r : kTables)
        if (r.id == id)
            return &r;
    return nullptr;
}

int GuardedAction(std::int32_t n, int entries)
{
    // The unsigned compare covers both ends in one test: -1 becomes 4294967295 and fails, and n
    // equal to entries fails too. With 2 entries, 1 stays 1 while 2 and -1 give 0.
    return static_cast<std::uint32_t>(n) < static_cast<std::uint32_t>(entries) ? n : 0;
}

} // namespace CompanionActionTables

namespace CompanionMoves {

D3DXVECTOR3 RootAxis(cGameObj& o, int row)
{
    // The rows of the world matrix are the object's own axes. Dividing by the length takes out any
    // scale, so distances along an axis stay in world units.
    const D3DXMATRIX& m = o.Root().world;
    const D3DXVECTOR3 a(m.m[row][0], m.m[row][1], m.m[row][2]);
    const float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return l > 1e-6f ? D3DXVECTOR3(a.x / l, a.y / l, a.z / l) : D3DXVECTOR3(0.0f, row == 1 ? 1.0f : 0.0f, row == 2 ? 1.0f : 0.0f);
}

D3DXVECTOR3 FromOwn(cGameObj& o, const D3DXVECTOR3& v)
{
    const D3DXVECTOR3 x = RootAxis(o, 0), y = RootAxis(o, 1), z = RootAxis(o, 2);
    // Sums the three axes weighted by v. Turned a quarter about y, with z along world x, own (0,
    // 0, 2) becomes world (2, 0, 0).
    return D3DXVECTOR3(x.x * v.x + y.x * v.y + z.x * v.z, x.y * v.x + y.y * v.y + z.y * v.z,
                       x.z * v.x + y.z * v.y + z.z * v.z);
}

D3DXVECTOR3 ToOwn(cGameObj& o, const D3DXVECTOR3& v)
{
    const D3DXVECTOR3 x = RootAxis(o, 0), y = RootAxis(o, 1), z = RootAxis(o, 2);
    // The dot products undo FromOwn as long as the axes are perpendicular: in the same pose world
    // (2, 0, 0) gives (0, 0, 2).
    return D3DXVECTOR3(D3DXVec3Dot(&x, &v), D3DXVec3Dot(&y, &v), D3DXVec3Dot(&z, &v));
}

void MoveAlong(cGameObj& o, int row, float distance)
{
    // The axis comes from the world matrix as it stands now; a negative distance moves backward.
    const D3DXVECTOR3 a = RootAxis(o, row);
    o.Position().x += a.x * distance;
    o.Position().y += a.y * distance;
    o.Position().z += a.z * distance;
}

void SpinBone0(cGameObj& o, float height)
{
    cModelNode* b = o.GetBone(0);
    if (b == nullptr)
        return;
    // Zero means "leave the translation alone", so this call cannot place the bone at height 0.
    if (height != 0.0f)
        b->translation = D3DXVECTOR4(0.0f, height, 0.0f, 1.0f);
    // A fixed step per call, not scaled by time. Wrapping keeps the angle from growing without
    // end.
    b->rotation.x = WrapAngle(b->rotation.x + 0.17453292f);
}

void HomeOnPlayer(cGameObj& o, float f, float step)
{
    if (gPlayer == nullptr)
        return;
    // f scales both the rate and the limit: f 0.5 with step 0.02 turns at rate 0.05, at most 0.01.
    o.SetTargetAngleToPos(gPlayer->centre);
    o.TurnToTargetAngle(f * 0.1f, f * step);
}

int StickToSurface(cGameObj& o, const D3DXVECTOR4& previous, float above, float below, float tolerance,
                   bool wasOnGround, cColInfo* ground, float turnRate, float turnLimit)
{
    // The segment starts over the previous position, not the current one, so a fast drop cannot
    // pass through a thin floor between two frames. A return of 0 leaves o and *ground untouched.
    const D3DXVECTOR3 up = RootAxis(o, 1);
    const D3DXVECTOR4 p = o.Position();
    const D3DXVECTOR4 from(previous.x + above * up.x, previous.y + above * up.y, previous.z + above * up.z, 1.0f);
    const D3DXVECTOR4 to(p.x - below * up.x, p.y - below * up.y, p.z - below * up.z, 1.0f);
    cColInfo info;
    if (ColQueryThreadSegment(&info, from, to, 0, 2, &o.colOwner) == 0)
        return 0;
    // Signed height of the hit over o along its up axis. Upright at y 2, a hit at 2.3 gives 0.3
    // and lifts o; a hit at 1.9 gives -0.1 and pulls it down only if it was on the ground and
    // tolerance is above 0.1. An airborne object therefore keeps falling until it reaches the
    // surface.
    const float h = (info.position.x - p.x) * up.x + (info.position.y - p.y) * up.y + (info.position.z - p.z) * up.z;
    if (!(h > 0.0f || (wasOnGround && h > -tolerance)))
        return 0;
    // Onto the surface along the up axis.
    o.Position() = D3DXVECTOR4(p.x + up.x * h, p.y + up.y * h, p.z + up.z * h, 1.0f);
    o.SetGround(info);
    // The up axis toward the surface's normal, or straight up once it
    // stands within about 45 degrees of upright; not on a surface with flag
    // 0x2000 nor while the slope contact holds the body.
    const bool slopeHolds = o.contact.IsEnabled() && o.contact.IsTouching();
    if (turnRate > 0.0f && (info.surfaceFlags & kNoTurnSurface) == 0 && !slopeHolds) {
        const D3DXVECTOR4& n = info.GetNormal();
        const D3DXVECTOR3 toward = up.y >= 0.7f ? D3DXVECTOR3(0.0f, 1.0f, 0.0f) : D3DXVECTOR3(n.x, n.y, n.z);
        // A normal of almost no length gives no direction to turn to, so the turn is skipped.
        if (toward.x * toward.x + toward.y * toward.y + toward.z * toward.z > 1e-6f)
            o.TurnUpToward(toward, turnRate, turnLimit);
    }
    if (ground != nullptr)
        *ground = info;
    return 1;
}

} // namespace CompanionMoves
