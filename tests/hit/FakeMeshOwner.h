/*
 * Answers the collision mesh code's questions from plain public fields, so a test sets up an owner
 * by writing to them and reads back what was asked of it. The constructor makes the root and both
 * bone sets identity; bonesPresent then decides which ids the bone queries accept.
 */
#pragma once
// A game object as collision mesh instances see it: bones with world and
// stored matrices, an id, retired and dead flags and a ground mesh.

#include "hit/cColMeshOwner.h"

#include <array>

namespace hit_test {

class cFakeMeshOwner : public cColMeshOwner {
public:
    static constexpr int kBoneCount = 8;

    cFakeMeshOwner()
    {
        D3DXMatrixIdentity(&root);
        for (int i = 0; i < kBoneCount; ++i) {
            D3DXMatrixIdentity(&bones[i]);
            D3DXMatrixIdentity(&stored[i]);
        }
    }

    bool IsRetired() const override { return retired; }
    // The id -1 names the root and is present even with bonesPresent at 0.
    bool HasBone(int id) const override { return id == -1 || (id >= 0 && id < bonesPresent); }
    const D3DXMATRIX* GetBoneMatrix(int id) const override
    {
        if (id < 0)
            return &root;
        return id < bonesPresent ? &bones[id] : nullptr;
    }
    bool IsDead() const override { return dead; }
    std::uint32_t GetObjId() const override { return id; }
    bool HasMoved() const override { return false; }
    void UpdateMatrices() override {}
    void SetKeepPrevious(bool keep) override { keepPrevious = keep; }
    void PrepareMeshBind() override { ++binds; }
    // Stored matrices have no root entry, so -1 fails here, and a failed call leaves out
    // untouched.
    bool GetStoredBoneMatrix(int bone, D3DXMATRIX* out) const override
    {
        if (bone < 0 || bone >= bonesPresent)
            return false;
        *out = stored[bone];
        return true;
    }
    const void* GetGroundMesh() const override { return ground; }

    bool retired = false;
    bool dead = false;
    bool keepPrevious = false;
    int binds = 0;
    // Lowering it removes bones from the end: at 3, ids 0 to 2 remain. It must not exceed
    // kBoneCount, the size of both arrays.
    int bonesPresent = kBoneCount;
    std::uint32_t id = 0x20000;
    const void* ground = nullptr;
    D3DXMATRIX root;
    std::array<D3DXMATRIX, kBoneCount> bones;
    std::array<D3DXMATRIX, kBoneCount> stored;
};

} // namespace hit_test
