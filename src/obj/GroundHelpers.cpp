/*
 * Fits a moving object to the ground under it: one function shifts it along its up axis onto a
 * probe's hit, one tilts that axis to a touched surface, and one measures the slope ahead. Heights
 * are compared in the object's own frame, not along world y, so the results hold for an object
 * whose up axis is tilted. The three do not call one another, and the slope measurement leaves the
 * object unchanged.
 */
#include "obj/GroundHelpers.h"

#include "hit/cColck.h"
#include "hit/ColQueryThread.h"

#include <algorithm>
#include <cmath>

namespace {

D3DXVECTOR3 UpAxis(const D3DXMATRIX& m)
{
    // With row vectors, row 1 of a rotation matrix is the object's y axis in the world.
    return D3DXVECTOR3(m.m[1][0], m.m[1][1], m.m[1][2]);
}

float HeightIn(const D3DXVECTOR4& p, const D3DXMATRIX& inverse)
{
    const D3DXVECTOR3 v(p.x, p.y, p.z);
    D3DXVECTOR3 out;
    // The transform leaves out translation, so this height counts from the world origin and only
    // the difference of two such heights means anything.
    D3DXVec3TransformNormal(&out, &v, &inverse);
    return out.y;
}

} // namespace

int GroundSnap(cGameObj& object, cColck& probe, const D3DXVECTOR4& previous, bool heldGround, float depth,
               std::uint32_t exclude, std::uint32_t type)
{
    D3DXVECTOR4& position = object.Position();
    const D3DXVECTOR3 up = UpAxis(object.RotationMatrix());
    const D3DXMATRIX& inverse = object.InverseRotationMatrix();
    // Products apart from the sums here and below: no fused multiply-add,
    // the same bits on every compiler.
    const D3DXVECTOR3 above = up * kGroundProbeUp;
    const D3DXVECTOR3 below = up * kGroundProbeDown;
    const D3DXVECTOR4 from(previous.x + above.x, previous.y + above.y, previous.z + above.z, 1.0f);
    const D3DXVECTOR4 to(position.x - below.x, position.y - below.y, position.z - below.z, 1.0f);
    if (probe.TestSegment(from, to, exclude, type) == 0)
        return 0;
    const float height = HeightIn(position, inverse);
    const float landing = HeightIn(probe.Result().GetPos(), inverse);
    // With depth 0.5 and the object at height 2.0, a hit at 2.3 lifts it in any case, a hit at 1.6
    // pulls it down only if it held the ground, and a hit at 1.4 leaves it in the air.
    if (!(landing > height || (heldGround && height - landing <= depth)))
        return 0;
    const D3DXVECTOR3 lift = up * (landing - height);
    position.x += lift.x;
    position.y += lift.y;
    position.z += lift.z;
    return 1;
}

bool TurnUpOntoContact(cGameObj& object)
{
    if (!object.contact.IsTouching() || object.groundFlag == 0)
        return false;
    const D3DXVECTOR4& n = object.contact.GetNormal();
    object.TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), object.contact.GetSurfaceA(), object.contact.GetSurfaceB());
    return true;
}

float GroundSlopePitch(cGameObj& object, float ahead, float run, std::uint32_t types,
                       const cColMeshOwner* ignore, cColInfo* under)
{
    constexpr float kLimit = 0.7853982f;
    D3DXMATRIX yaw;
    D3DXMatrixRotationY(&yaw, object.Angles().y);
    // The yaw comes first in the product, so it turns the body about its own up axis before the
    // rotation matrix tilts it.
    D3DXMATRIX frame = yaw * object.RotationMatrix();
    frame._41 = object.Position().x;
    frame._42 = object.Position().y;
    frame._43 = object.Position().z;
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &frame);
    const auto at = [&frame](float y, float z) {
        D3DXVECTOR4 out;
        const D3DXVECTOR4 in(0.0f, y, z, 1.0f);
        D3DXVec4Transform(&out, &in, &frame);
        return out;
    };
    const auto height = [&](float z, cColInfo* result) {
        D3DXVECTOR4 end = at(-1.0f, z);
        cColInfo info;
        // A miss keeps the segment's lower end, so it counts as ground at height -1.
        if (ColQueryThreadSegment(&info, at(1.0f, z), end, 0, types, ignore) != 0)
            end = info.position;
        else
            info.Init();
        if (result != nullptr)
            *result = info;
        // The translation is multiplied by w, so it must be 1 for the height to come out relative
        // to the object.
        end.w = 1.0f;
        D3DXVECTOR4 local;
        D3DXVec4Transform(&local, &end, &inverse);
        return local.y;
    };
    const float h0 = height(0.0f, under), h1 = height(ahead, nullptr);
    // A rise gives a negative pitch: from 0 to 0.5 over a run of 1 gives about -0.46. A drop from
    // 0 to -1 over a run of 0.5 would give 1.11 and is cut to 0.785.
    return std::clamp(-std::atan2(h1 - h0, run), -kLimit, kLimit);
}
