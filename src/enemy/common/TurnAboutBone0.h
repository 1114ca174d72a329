#pragma once
// A change of a body's base frame that keeps its bone 0 where it was: the
// offset from bone 0 to the position is taken into the old frame before the
// change and out of the new one after (the position is the pivot without
// the bone).

#include "model/node/cModelNode.h"
#include "obj/cGameObj.h"

namespace TurnAboutBone0Detail {

inline D3DXVECTOR4 Turned(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

} // namespace TurnAboutBone0Detail

// `change` turns the base rotation (and rebuilds its inverse).
template <typename Change>
void ChangeFrameAboutBone0(cGameObj& object, Change change)
{
    namespace d = TurnAboutBone0Detail;
    const cModelNode* bone = object.GetBone(0);
    const D3DXVECTOR4 pivot =
        bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : object.Position();
    D3DXVECTOR4& p = object.Position();
    const D3DXVECTOR4 local =
        d::Turned(D3DXVECTOR4(p.x - pivot.x, p.y - pivot.y, p.z - pivot.z, 0.0f), object.InverseRotationMatrix());
    change();
    const D3DXVECTOR4 offset = d::Turned(local, object.RotationMatrix());
    p = D3DXVECTOR4(pivot.x + offset.x, pivot.y + offset.y, pivot.z + offset.z, p.w);
}

// The up axis toward `up` by `rate` of the angle, at most `limit`.
inline void TurnUpAboutBone0(cGameObj& object, const D3DXVECTOR3& up, float rate, float limit)
{
    ChangeFrameAboutBone0(object, [&] { object.TurnUpToward(up, rate, limit); });
}
