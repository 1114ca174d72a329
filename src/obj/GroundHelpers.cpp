#include "obj/GroundHelpers.h"

#include "hit/cColck.h"

namespace {

D3DXVECTOR3 UpAxis(const D3DXMATRIX& m)
{
    return D3DXVECTOR3(m.m[1][0], m.m[1][1], m.m[1][2]);
}

float HeightIn(const D3DXVECTOR4& p, const D3DXMATRIX& inverse)
{
    const D3DXVECTOR3 v(p.x, p.y, p.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &inverse);
    return out.y;
}

} // namespace

int GroundSnap(cGameObj& object, cColck& probe, const D3DXVECTOR4& previous, bool heldGround, float depth,
               std::uint32_t exclude)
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
    if (probe.TestSegment(from, to, exclude, 0) == 0)
        return 0;
    const float height = HeightIn(position, inverse);
    const float landing = HeightIn(probe.Result().GetPos(), inverse);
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
