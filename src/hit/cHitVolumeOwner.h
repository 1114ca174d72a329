#pragma once
// What attack, damage and body volumes need of the game object that owns
// them, beyond its bones: its flags word, its scale, the carry transform of
// its move record, the object it is attached to and the push that moves it.
// The defaults suit an owner without those records. Each game object has one
// such owner, so volumes compare owners by pointer.

#include "hit/cHitOwner.h"

#include <cstdint>

class cHitVolumeOwner : public cHitOwner {
public:
    static constexpr std::uint32_t kFlagPushable = 0x2;
    static constexpr std::uint32_t kFlagLockable = 0x20;
    static constexpr std::uint32_t kFlagDead = 0x100;

    virtual std::uint32_t GetOwnerFlags() const { return 0; }
    // The uniform scale that radii and lengths follow.
    virtual float GetHitScale() const { return 1.0f; }
    // Moves last frame's world points with the owner; null for none.
    virtual const D3DXMATRIX* GetCarryTransform() const { return nullptr; }
    // The owner of the object this one is attached to, or null.
    virtual const cHitVolumeOwner* GetAttachParent() const { return nullptr; }
    // A body push: moves the object's position and its model's world
    // matrices by v (x, y, z).
    virtual void ApplyPush(const D3DXVECTOR4& v) { static_cast<void>(v); }

protected:
    ~cHitVolumeOwner() = default;
};
