#pragma once
// A game object as the collision records see it: a retired flag, a root
// matrix and a few bones.

#include "hit/cHitVolumeOwner.h"

#include <array>

namespace hit_test {

template <typename Base>
class cFakeOwnerOf : public Base {
public:
    static constexpr int kBoneCount = 8;

    cFakeOwnerOf()
    {
        D3DXMatrixIdentity(&root);
        for (D3DXMATRIX& m : bones)
            D3DXMatrixIdentity(&m);
        present.fill(true);
    }

    bool IsRetired() const override { return retired; }
    bool HasBone(int id) const override { return id == -1 || (id >= 0 && id < kBoneCount && present[id]); }
    const D3DXMATRIX* GetBoneMatrix(int id) const override
    {
        if (id < 0)
            return &root;
        return id < kBoneCount && present[id] ? &bones[id] : nullptr;
    }

    bool retired = false;
    D3DXMATRIX root;
    std::array<D3DXMATRIX, kBoneCount> bones;
    std::array<bool, kBoneCount> present;
};

using cFakeOwner = cFakeOwnerOf<cHitOwner>;

// An owner of attack, damage and body volumes: flags, scale, carry
// transform, the object it hangs on, and the pushes it was given (added up
// in position, moving its root).
class cFakeVolumeOwner final : public cFakeOwnerOf<cHitVolumeOwner> {
public:
    std::uint32_t GetOwnerFlags() const override { return flags; }
    float GetHitScale() const override { return scale; }
    const D3DXMATRIX* GetCarryTransform() const override { return carry; }
    const cHitVolumeOwner* GetAttachParent() const override { return parent; }
    void ApplyPush(const D3DXVECTOR4& v) override
    {
        position = position + D3DXVECTOR4(v.x, v.y, v.z, 0.0f);
        root._41 += v.x, root._42 += v.y, root._43 += v.z;
        ++pushes;
    }

    std::uint32_t flags = 0;
    float scale = 1.0f;
    const D3DXMATRIX* carry = nullptr;
    const cHitVolumeOwner* parent = nullptr;
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    int pushes = 0;
};

} // namespace hit_test
