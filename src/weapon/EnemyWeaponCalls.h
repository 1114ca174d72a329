#pragma once
// The weapon operations the enemies call on their weapon children, until
// the weapon classes exist (a weapon child is the catalogue's generic
// object till then). Each does what the object already can and records
// itself as the last call (weapon, operation, argument, holder), which the
// enemies' tests read. Any worker; the record has a lock of its own.

#include "platform/math/D3DXMath.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/wp0100.h"
#include "weapon/wp0106.h"
#include "weapon/wp0110.h"
#include "weapon/wp010a.h"
#include "weapon/wp010d.h"
#include "weapon/cTakeableWeapon.h"

#include <cstdint>

class cGameObj;
class cObj;

enum class eEnemyWeaponOp : std::uint8_t {
    None,
    AttachTo,   // cHeldWeapon::AttachTo (argument: the bone)
    SetFollow,  // the held prop's follow flag (argument: on)
    SetMoving,  // the held prop's moving flag (argument: on)
    SetState,   // a weapon's SetState (argument: the state)
    MarkBroken, // wp0100::MarkBroken
    LoadCloth,  // wp0110::LoadCloth
    SetShown,   // an armour or helmet piece's shown word (argument: on)
    SetHeld,    // the held prop's held word (argument: on)
    Request,    // one of the held prop's per-frame request words (argument: 1 or 2)
    PlayRattle, // wp010d::PlayRattle
    Drop,       // wp010a::Drop
    CutMark,    // wp0100::SetCutMark (argument: 1 the first, 2 the second)
    Appear,     // wp0128::SetAppear (the last: the record counts up to it)
};

struct cEnemyWeaponCall {
    eEnemyWeaponOp op = eEnemyWeaponOp::None;
    const cObj* weapon = nullptr;
    std::uint32_t weaponId = 0;
    int argument = 0;
    const cObj* holder = nullptr;
};

namespace EnemyWeaponCalls {
// Records the call (the held props note theirs too).
void Note(eEnemyWeaponOp op, const cGameObj* weapon, int argument, const cObj* holder);
cEnemyWeaponCall Last();
// The calls of that operation since the last Reset.
int Count(eEnemyWeaponOp op);
void Reset();
} // namespace EnemyWeaponCalls
