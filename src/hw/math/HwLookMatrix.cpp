/*
 * Builds pose matrices that place an object at a point and turn its z axis along a direction. Both
 * public builders reduce their input to a position, a forward and an up vector for LookPoseRows,
 * and drop its success flag.
 */
#include "hw/math/HwLookMatrix.h"

#include "hw/math/HwGeometry.h"

#include <cmath>

namespace {

D3DXVECTOR3 LookXyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }

float LookLength(const D3DXVECTOR3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

D3DXVECTOR3 LookNormalised(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    Vec3Normalize(&out, &v);
    return out;
}

D3DXVECTOR3 LookCross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

// Rows 1 to 3 are the right, up and forward axes, row 4 the position; forward +z with up +y gives
// right +x. The matrix is written even when the result is false: a zero forward, or an up parallel
// to it, leaves zero axis rows.
bool LookPoseRows(D3DXMATRIX* out, const D3DXVECTOR3& from, const D3DXVECTOR3& forward, const D3DXVECTOR3& up)
{
    const D3DXVECTOR3 f = LookNormalised(forward);
    const D3DXVECTOR3 r = LookNormalised(LookCross(up, f));
    const D3DXVECTOR3 u = LookNormalised(LookCross(f, r));
    D3DXMatrixIdentity(out);
    out->_11 = r.x, out->_12 = r.y, out->_13 = r.z;
    out->_21 = u.x, out->_22 = u.y, out->_23 = u.z;
    out->_31 = f.x, out->_32 = f.y, out->_33 = f.z;
    out->_41 = from.x, out->_42 = from.y, out->_43 = from.z;
    return LookLength(forward) > 0.0f && LookLength(LookCross(up, f)) > 0.0f;
}

D3DXMATRIX* BuildLookAtMatrix(D3DXMATRIX* out, const D3DXVECTOR4& from, const D3DXVECTOR4& to, const D3DXVECTOR4& up)
{
    LookPoseRows(out, LookXyz(from), LookXyz(to) - LookXyz(from), LookXyz(up));
    return out;
}

D3DXMATRIX* BuildLookDirMatrix(D3DXMATRIX* out, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                               const D3DXVECTOR4& up)
{
    LookPoseRows(out, LookXyz(position), LookXyz(direction), LookXyz(up));
    return out;
}
