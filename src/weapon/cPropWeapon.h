#pragma once
// A player weapon with a worn prop: the prop object (made by the family's
// CreateChildren and attached to the player's root) follows the weapon's
// mesh, sort-key, enable and event calls, and goes with the weapon.

#include "weapon/cPlayerWeapon.h"

#include <cstdint>

class cPropWeapon : public cPlayerWeapon {
public:
    static constexpr int kPropBone = 0;

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    void Disable() override;
    void Enable() override;
    void SetMeshFlag40000On() override;
    void SetMeshFlag40000Off() override;
    // Forwarded to the prop only.
    void OnEventBegin(int value) override;
    void OnEventEnd(int value) override;
    cObj* GetChildProp() override { return childProp.Get(); }
    int IsChildPropActive() override;
    // Attaches the prop to the holder's root.
    void AttachChildProp(cGameObj* holder) override;
    // The prop goes first, then the weapon.
    void Release() override;

    cObjRef childProp;

protected:
    // With gPlayer: the prop of the id made and attached to its root.
    void CreateChildProp(std::uint32_t id);

private:
    cGameObj* Prop() const;
};
