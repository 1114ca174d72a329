#include "hit/HitVolumeShared.h"

#include "hit/cHitShape.h"
#include "hit/cHitVolumeOwner.h"

#include <cmath>

namespace HitVolume {

const D3DXVECTOR4 kCubeCorners[8] = {
    {-1.0f, -1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f, 1.0f},
    {-1.0f, 1.0f, -1.0f, 1.0f},  {1.0f, 1.0f, -1.0f, 1.0f},  {1.0f, 1.0f, 1.0f, 1.0f},  {-1.0f, 1.0f, 1.0f, 1.0f},
};
const int kCubeFaces[6][3] = {{0, 3, 2}, {4, 5, 6}, {3, 7, 6}, {0, 1, 5}, {1, 2, 6}, {3, 0, 4}};

D3DXVECTOR4 Through(const D3DXVECTOR4& p, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    const D3DXVECTOR3 v(p.x, p.y, p.z);
    D3DXVec3Transform(&out, &v, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

const D3DXMATRIX* FindBone(const cHitVolumeOwner* owner, int boneId)
{
    if (owner == nullptr || boneId >= kNoBoneId || !owner->HasBone(boneId))
        return nullptr;
    return owner->GetBoneMatrix(boneId);
}

int SetBoneSlot(const D3DXMATRIX* (&bones)[2], cHitVolumeOwner*& ownerSlot, cHitVolumeOwner* owner, int boneId,
                int slot)
{
    ownerSlot = owner;
    if (owner == nullptr || boneId >= kNoBoneId)
        return 1;
    const D3DXMATRIX* bone = FindBone(owner, boneId);
    const int index = slot & 0xFF;
    if (bone == nullptr || index > 1)
        return 0;
    bones[index] = bone;
    return 1;
}

void BuildBoxPlanes(Geom::PlaneRecord planes[6], const D3DXVECTOR4& scale, const D3DXMATRIX& m)
{
    D3DXVECTOR4 corners[8];
    for (int i = 0; i < 8; ++i) {
        const D3DXVECTOR4& c = kCubeCorners[i];
        corners[i] = Through(D3DXVECTOR4(c.x * scale.x, c.y * scale.y, c.z * scale.z, 1.0f), m);
    }
    for (int i = 0; i < 6; ++i)
        planes[i] = Geom::PlaneFromPoints(corners[kCubeFaces[i][0]], corners[kCubeFaces[i][1]],
                                          corners[kCubeFaces[i][2]]);
}

float Yaw(const D3DXVECTOR4& d) { return std::atan2(d.x, d.z); }

} // namespace HitVolume
