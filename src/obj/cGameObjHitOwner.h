#pragma once
// The face a game object shows to its attack, damage and body volumes: its
// life state, bones, flags, scale, carry transform, attachment and the body
// push. Every game object embeds one; its volumes hold it as their owner.

#include "hit/cHitVolumeOwner.h"

class cGameObj;

class cGameObjHitOwner final : public cHitVolumeOwner {
public:
    explicit cGameObjHitOwner(cGameObj* object) : object_(object) {}

    cGameObj* GetObject() const { return object_; }

    bool IsRetired() const override;
    bool HasBone(int boneId) const override;
    const D3DXMATRIX* GetBoneMatrix(int boneId) const override;
    std::uint32_t GetOwnerFlags() const override;
    // The root's scale y.
    float GetHitScale() const override;
    // The move record's carry transform (the identity when not carried).
    const D3DXMATRIX* GetCarryTransform() const override;
    const cHitVolumeOwner* GetAttachParent() const override;
    // Position and every world matrix of the model move by v.
    void ApplyPush(const D3DXVECTOR4& v) override;

private:
    cGameObj* object_;
};
