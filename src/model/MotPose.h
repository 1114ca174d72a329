#pragma once
// Pose helpers shared by the motion players: channel vectors, the Euler and
// quaternion rules of rotations, the rotation group of a curve walk and the
// node that receives mirrored curves.

#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"
#include "platform/math/D3DXMath.h"

class cModel;
class cModelNode;

namespace MotPose {

inline D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

inline void SetXyz(D3DXVECTOR4* out, const D3DXVECTOR3& v)
{
    out->x = v.x;
    out->y = v.y;
    out->z = v.z;
}

// old + (value - old) x weight on x, y and z; w stays.
inline void BlendXyz(D3DXVECTOR4* inout, const D3DXVECTOR3& value, float weight)
{
    inout->x += (value.x - inout->x) * weight;
    inout->y += (value.y - inout->y) * weight;
    inout->z += (value.z - inout->z) * weight;
}

// The value itself without a crossfade, else the blend.
inline void TakeXyz(D3DXVECTOR4* inout, const D3DXVECTOR3& value, bool fade, float weight)
{
    if (fade)
        BlendXyz(inout, value, weight);
    else
        SetXyz(inout, value);
}

inline D3DXQUATERNION Quat(const D3DXVECTOR3& angles, int order)
{
    D3DXQUATERNION q;
    QuaternionFromEuler(&q, angles, order);
    return q;
}

// The floor and ceiling angles of a rotation group (equal at whole frames).
struct RotationPair {
    D3DXVECTOR3 a;
    D3DXVECTOR3 b;
    bool fractional;
};

// Hw::EulerSlerp from zero angles, whose quaternion is the identity
// exactly: the same result without converting the zero angles.
inline D3DXVECTOR3 SlerpFromZero(const D3DXVECTOR3& d, float r, int order)
{
    if (r <= 0.0f)
        return D3DXVECTOR3(0, 0, 0);
    if (r >= 1.0f)
        return d;
    const D3DXQUATERNION identity(0, 0, 0, 1);
    const D3DXQUATERNION qd = Quat(d, order);
    D3DXQUATERNION q;
    D3DXQuaternionSlerp(&q, &identity, &qd, r);
    D3DXVECTOR3 out;
    QuaternionToEuler(&out, q, order);
    return out;
}

// Euler rule: A when A = B, else A + slerp(0, B - A, r); w = 1 when the
// frame is fractional.
inline void ApplyEulerRule(D3DXVECTOR4* out, const RotationPair& pair, float fraction, int order)
{
    if (!pair.fractional) {
        SetXyz(out, pair.a);
        return;
    }
    D3DXVECTOR3 r = pair.a;
    if (!(pair.a.x == pair.b.x && pair.a.y == pair.b.y && pair.a.z == pair.b.z))
        r = pair.a + SlerpFromZero(pair.b - pair.a, fraction, order);
    *out = D3DXVECTOR4(r.x, r.y, r.z, 1.0f);
}

// Quaternion of a rotation pair at the fraction.
inline D3DXQUATERNION PairQuaternion(const RotationPair& pair, float fraction, int order)
{
    const D3DXQUATERNION qb = Quat(pair.b, order);
    if (!pair.fractional || (pair.a.x == pair.b.x && pair.a.y == pair.b.y && pair.a.z == pair.b.z))
        return qb;
    const D3DXQUATERNION qa = Quat(pair.a, order);
    D3DXQUATERNION q;
    D3DXQuaternionSlerp(&q, &qa, &qb, fraction);
    return q;
}

// The rotation group at the record (moved three on): the angles at t at
// whole frames, else the floor frame (sequential) and the ceiling frame
// (look-ahead) of each channel; mirrored, y and z negated.
RotationPair EvalRotationPair(const MotFile& motion, int* record, const MotCursors& cursors, float t,
                              std::int32_t f, std::int32_t c, float fraction, bool mirror);

// The node that receives the curves of node `index` of the list: the
// partner of the model's mirror table, or the node itself for an entry of
// -1 or one that names no bone of the model.
cModelNode* MirrorTarget(cModel* model, cModelNode* node, int index);

// For nodes that ask (flag 0x2000): sets 0x4000 and answers 1 when the
// record is one of the bone's channels, else clears it (unless `keep`).
int MarkAnimated(cModelNode* node, const MotFile& motion, int record, int bone, bool keep);

} // namespace MotPose
