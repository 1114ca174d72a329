#pragma once
// The face an object shows to the collision meshes bound to it: its life
// state, id and bone matrices. Every motion object embeds one and hands it
// to the collision-mesh manager as the meshes' owner.

#include "hit/cColMeshOwner.h"

class cObj;

class cObjColOwner final : public cColMeshOwner {
public:
    explicit cObjColOwner(cObj* object) : object_(object) {}

    cObj* GetObject() const { return object_; }

    bool IsRetired() const override;
    bool HasBone(int boneId) const override;
    const D3DXMATRIX* GetBoneMatrix(int boneId) const override;
    bool IsDead() const override;
    std::uint32_t GetObjId() const override;
    bool HasMoved() const override;
    void UpdateMatrices() override;
    void SetKeepPrevious(bool keep) override;
    void PrepareMeshBind() override;
    bool GetStoredBoneMatrix(int boneId, D3DXMATRIX* out) const override;
    const void* GetGroundMesh() const override;

private:
    cObj* object_;
};
