#pragma once
// The hit handed to a struck object: the attack type, damage, where and
// along which direction it struck, the attack's hit value and the attacker.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

struct HitInfo {
    std::int32_t type = 0;
    std::int32_t damage = 0;
    D3DXVECTOR4 contact{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 direction{0.0f, 0.0f, 1.0f, 0.0f};
    std::uint32_t hitValue = 0;
    cObj* attacker = nullptr;
};

class cDmgWk;

// The hit a damage volume took: its attack, power and place, the attacker
// the volume's second owner names before its first.
HitInfo HitFromVolume(const cDmgWk& volume);
// The attack types that never take the last hit point.
bool AttackTypeNeverKills(int type);
