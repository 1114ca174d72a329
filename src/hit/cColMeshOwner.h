#pragma once
// What collision mesh instances need of the game object that owns them,
// beyond the bone matrices of cHitOwner: its dead flag and id, its model's
// matrix upkeep, the stored bind matrices of its bones (skinning) and the
// mesh it last stood on. The game object base implements it.

#include "hit/cHitOwner.h"

#include <cstdint>

class cColMeshOwner : public cHitOwner {
public:
    // Flags word bit 0x100.
    virtual bool IsDead() const = 0;
    virtual std::uint32_t GetObjId() const = 0;
    // The position differs from the previous position record.
    virtual bool HasMoved() const = 0;
    // Root and bone world matrices brought up to date.
    virtual void UpdateMatrices() = 0;
    // Keep the previous-frame matrices from now on.
    virtual void SetKeepPrevious(bool keep) = 0;
    // Before a mesh is bound: UpdateMatrices, the position history shifted
    // and the previous-frame matrices saved.
    virtual void PrepareMeshBind() = 0;
    // The model data's stored matrix of a bone; false when there is none.
    virtual bool GetStoredBoneMatrix(int boneId, D3DXMATRIX* out) const = 0;
    // The collision mesh instance the object last stood on, or null.
    virtual const void* GetGroundMesh() const = 0;

protected:
    ~cColMeshOwner() = default;
};
