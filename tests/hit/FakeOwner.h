#pragma once
// A game object as the collision records see it: a retired flag, a root
// matrix and a few bones.

#include "hit/cHitOwner.h"

#include <array>

namespace hit_test {

class cFakeOwner : public cHitOwner {
public:
    static constexpr int kBoneCount = 8;

    cFakeOwner()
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

} // namespace hit_test
