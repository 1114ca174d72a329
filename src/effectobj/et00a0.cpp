#include "effectobj/et00a0.h"

D3DXVECTOR4 et00a0::GetBonePoint(const D3DXVECTOR4& offset)
{
    const D3DXMATRIX& m = Root().world;
    return D3DXVECTOR4(offset.x * m._11 + offset.y * m._21 + offset.z * m._31 + m._41,
                       offset.x * m._12 + offset.y * m._22 + offset.z * m._32 + m._42,
                       offset.x * m._13 + offset.y * m._23 + offset.z * m._33 + m._43, 1.0f);
}

et00a0* AsEt00a0(cObj* object)
{
    return object != nullptr && object->objId == et00a0::kId ? static_cast<et00a0*>(object) : nullptr;
}
