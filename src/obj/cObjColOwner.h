#pragma once
// The face an object shows to the collision meshes bound to it and to its
// collision queries: its life state, id, bone matrices and what the
// registered sweeps move. Every motion object embeds one and hands it to
// the collision-mesh manager as the meshes' owner.

#include "hit/cColMeshOwner.h"

class cObj;

class cObjColOwner final : public cColMeshOwner {
public:
    explicit cObjColOwner(cObj* object) : object_(object) {}

    cObj* GetObject() const { return object_; }
    // Tells the collision queries who the player is and whether its
    // alternate-collision flag is set.
    static void InstallQueryPlayerHooks();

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
    bool GetCarry(cCarry* out) const override;
    bool IsPushedBySweeps() const override;
    D3DXVECTOR4 GetPosition() const override;
    D3DXVECTOR4 GetSavedPosition() const override;
    void SetPosition(const D3DXVECTOR4& position) override;
    bool TakePositionSet() override;
    const D3DXMATRIX* GetPreviousBoneMatrix(int boneId) const override;
    void TrackBone(int boneId) override;

private:
    // The game object part, null for an object that is not one.
    class cGameObj* Game() const;

    cObj* object_;
};
