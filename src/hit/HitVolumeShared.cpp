/*
 * Turns a bone's matrix into what the hit tests need: the face planes of a scaled cube, and a
 * radius around the matrix's translation that lets far points skip those planes. BeyondBox
 * compares against the radius BoxReach returned, so both must be given the same matrix. Both
 * volumes bind their bone slots through SetBoneSlot, and no state is kept between calls.
 */
#include "hit/HitVolumeShared.h"

#include "hit/cHitShape.h"
#include "hit/cHitVolumeOwner.h"

#include <cmath>
#include <limits>

namespace HitVolume {

const D3DXVECTOR4 kCubeCorners[8] = {
    {-1.0f, -1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, 1.0f, 1.0f},
    {-1.0f, 1.0f, -1.0f, 1.0f},  {1.0f, 1.0f, -1.0f, 1.0f},  {1.0f, 1.0f, 1.0f, 1.0f},  {-1.0f, 1.0f, 1.0f, 1.0f},
};
// Faces in order: y = -1, y = 1, z = 1, z = -1, x = 1, x = -1. For each triple a, b, c the cross
// product (b - a) x (c - a) points into the cube, so a changed triple must keep that turn.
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
    // No owner, or an id from 240 up, counts as success and leaves both bones as they were; a
    // missing bone or a slot above 1 gives 0.
    if (owner == nullptr || boneId >= kNoBoneId)
        return 1;
    const D3DXMATRIX* bone = FindBone(owner, boneId);
    // The low byte alone counts: 256 selects slot 0, while -1 becomes 255 and is refused.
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

float BoxReach(const D3DXVECTOR4& scale, const D3DXMATRIX& m)
{
    // Largest cosine between two axes still taken as square: the corner of
    // the planes pushed out by r then stays well within 2r of the corner.
    constexpr float kSquare = 0.05f;
    const D3DXVECTOR3 axes[3] = {D3DXVECTOR3(m._11, m._12, m._13), D3DXVECTOR3(m._21, m._22, m._23),
                                 D3DXVECTOR3(m._31, m._32, m._33)};
    const float s[3] = {scale.x, scale.y, scale.z};
    float lengths[3];
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i) {
        lengths[i] = D3DXVec3Length(&axes[i]);
        // The comparisons are negated so that NaN fails them too.
        if (!(lengths[i] > 0.0f) || !std::isfinite(lengths[i]) || !(s[i] != 0.0f) || !std::isfinite(s[i]))
            return std::numeric_limits<float>::infinity();
        // The sum bounds the corner distance by the triangle inequality: scaled lengths 1, 2 and 3
        // give 6, while a square box's corner lies at about 3.74.
        reach += std::fabs(s[i]) * lengths[i];
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (!(std::fabs(D3DXVec3Dot(&axes[i], &axes[j])) <= kSquare * lengths[i] * lengths[j]))
                return std::numeric_limits<float>::infinity();
    if (!std::isfinite(m._41) || !std::isfinite(m._42) || !std::isfinite(m._43) || !std::isfinite(reach))
        return std::numeric_limits<float>::infinity();
    return reach;
}

bool BeyondBox(const D3DXVECTOR4& p, const D3DXVECTOR4& q, float r, const D3DXMATRIX& m, float reach)
{
    if (!(reach < std::numeric_limits<float>::infinity()) || !(r >= 0.0f))
        return false;
    // The planes come from rounded corners: allow for float steps at the
    // size of the coordinates.
    const float margin =
        1e-3f + 1e-4f * (reach + r) + 1e-5f * (std::fabs(m._41) + std::fabs(m._42) + std::fabs(m._43));
    // With reach 6, r 1 and m at the origin the limit is about 8.0017.
    const float limit = reach + 2.0f * r + margin;
    const auto beyond = [&](const D3DXVECTOR4& v) {
        const float dx = v.x - m._41, dy = v.y - m._42, dz = v.z - m._43;
        return dx * dx + dy * dy + dz * dz > limit * limit;
    };
    return beyond(p) && beyond(q);
}

float Yaw(const D3DXVECTOR4& d) { return std::atan2(d.x, d.z); }

} // namespace HitVolume
