#pragma once
// What collision mesh instances and collision queries need of the game
// object that owns them, beyond the bone matrices of cHitOwner: its dead
// flag and id, its model's matrix upkeep, the stored bind matrices of its
// bones (skinning), the mesh it last stood on, and what the registered
// sweeps read and move (position, carry, previous-frame bones). The game
// object base implements it.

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

    // This frame's carry by the mesh the object stands on.
    struct cCarry {
        D3DXVECTOR4 delta;
        D3DXMATRIX previousInverse;
        D3DXMATRIX current;
    };
    // True when a carry moved the object this frame; out then holds it.
    virtual bool GetCarry(cCarry* out) const = 0;
    // Object flag 4: its registered sweeps push it back out of walls.
    virtual bool IsPushedBySweeps() const = 0;
    virtual D3DXVECTOR4 GetPosition() const = 0;
    // The position the last placement stored.
    virtual D3DXVECTOR4 GetSavedPosition() const = 0;
    virtual void SetPosition(const D3DXVECTOR4& position) = 0;
    // Clears the position-set flag; true when it was set.
    virtual bool TakePositionSet() = 0;
    // The previous-frame world matrix of a bone (of the root for a negative
    // id), or null.
    virtual const D3DXMATRIX* GetPreviousBoneMatrix(int boneId) const = 0;
    // Keeps previous-frame matrices for the root and that bone from now on.
    virtual void TrackBone(int boneId) = 0;

protected:
    ~cColMeshOwner() = default;
};
