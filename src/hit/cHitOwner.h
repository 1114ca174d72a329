#pragma once
// What collision records need of the game object they follow: whether it is
// retired and where its bones are. The game object base implements it; the
// records keep a pointer and never own the object.

#include "platform/math/D3DXMath.h"

class cHitOwner {
public:
    // State bit 0: the object was retired (it stays valid until the purges).
    virtual bool IsRetired() const = 0;
    // Bone id -1 (the root) or a bone present in the model's bone map.
    virtual bool HasBone(int boneId) const = 0;
    // The current world matrix of a bone (of the root node for a negative
    // id), or null when the model has no such bone. The matrix lives as long
    // as the object.
    virtual const D3DXMATRIX* GetBoneMatrix(int boneId) const = 0;

protected:
    ~cHitOwner() = default;
};
