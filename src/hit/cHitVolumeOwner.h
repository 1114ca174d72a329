#pragma once
// What attack and damage volumes need of the game object that owns them,
// beyond its bones: its flags word, its scale and the carry transform of its
// move record. The defaults suit an owner without those records.

#include "hit/cHitOwner.h"

#include <cstdint>

class cHitVolumeOwner : public cHitOwner {
public:
    static constexpr std::uint32_t kFlagLockable = 0x20;
    static constexpr std::uint32_t kFlagDead = 0x100;

    virtual std::uint32_t GetOwnerFlags() const { return 0; }
    // The uniform scale that radii and lengths follow.
    virtual float GetHitScale() const { return 1.0f; }
    // Moves last frame's world points with the owner; null for none.
    virtual const D3DXMATRIX* GetCarryTransform() const { return nullptr; }

protected:
    ~cHitVolumeOwner() = default;
};
