#pragma once
// The base of the player's weapon objects: a game object on time-scale
// channel 1 with three factors, a switch word and a mark word, and twelve
// weapon operations that the weapon classes fill in.

#include "obj/cGameObj.h"

#include <cstdint>

class cPlayerWeapon : public cGameObj {
public:
    static constexpr int kTimeChannel = 1;
    static constexpr std::uint32_t kUnsetMark = 0x80000000;

    cPlayerWeapon();

    // The weapon operations, at their defaults.
    virtual void WeaponOp1(int value) { static_cast<void>(value); }
    virtual void WeaponOp2() {}
    virtual void WeaponOp3() {}
    virtual void WeaponOp4() {}
    virtual void WeaponOp5() {}
    virtual void WeaponOp6() {}
    virtual int WeaponOp7() { return 0; }
    virtual void WeaponOp8(int value) { static_cast<void>(value); }
    virtual void WeaponOp9(int value) { static_cast<void>(value); }
    virtual int WeaponOp10() { return 0; }
    virtual int WeaponOp11() { return 0; }
    virtual void WeaponOp12(int value) { static_cast<void>(value); }

    float weaponFactors[3] = {1.0f, 1.0f, 1.0f};
    std::uint32_t weaponSwitch = 1;
    std::uint32_t weaponMark = kUnsetMark;
    // The effect-bank owner of the weapon's hit effects.
    std::int32_t effectOwner = 0;
    // Set while the weapon is deployed or in use (the code-9 weapon's move
    // index and the challenge limits read it).
    std::int32_t deployed = 0;
};
