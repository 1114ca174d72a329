#pragma once
// The weapon operations the enemies call on their weapon children, until
// the weapon classes exist (a weapon child is the catalogue's generic
// object till then). Each does what the object already can and records
// itself as the last call (weapon, operation, argument, holder), which the
// enemies' tests read. Any worker; the record has a lock of its own.

#include <cstdint>

class cGameObj;
class cObj;

enum class eEnemyWeaponOp : std::uint8_t {
    None,
    AttachTo,   // cHeldWeapon::AttachTo (argument: the bone)
    SetFollow,  // the held prop's follow flag (argument: on)
    SetMoving,  // the held prop's moving flag (argument: on)
    SetState,   // wp0100::SetState (argument: the state)
    MarkBroken, // wp0100::MarkBroken
    LoadCloth,  // wp0110::LoadCloth
    SetShown,   // an armour or helmet piece's shown word (argument: on)
    SetHeld,    // the held prop's held word (argument: on)
};

struct cEnemyWeaponCall {
    eEnemyWeaponOp op = eEnemyWeaponOp::None;
    const cObj* weapon = nullptr;
    std::uint32_t weaponId = 0;
    int argument = 0;
    const cObj* holder = nullptr;
};

namespace EnemyWeaponCalls {
cEnemyWeaponCall Last();
// The calls of that operation since the last Reset.
int Count(eEnemyWeaponOp op);
void Reset();
} // namespace EnemyWeaponCalls

namespace cHeldWeapon {
// Attaches the weapon to the holder's bone; null, attaching nothing, when
// the holder has no such bone.
cGameObj* AttachTo(cGameObj* weapon, cGameObj* holder, int bone);
void SetFollow(cGameObj* weapon, int on);
void SetMoving(cGameObj* weapon, int on);
void SetHeld(cGameObj* weapon, int on);
} // namespace cHeldWeapon

namespace wp0100 {
// The armour (wp0100 or wp010e) plays its motion of state n.
void SetState(cGameObj* armour, int state);
void MarkBroken(cGameObj* armour);
} // namespace wp0100

namespace wp0110 {
// The primary weapon (wp0110-wp0115) told its owner loads its cloth sets.
void LoadCloth(cGameObj* weapon, cGameObj* owner);
// The shown word of an armour or helmet piece (wp0110-wp0125).
void SetShown(cGameObj* piece, int on);
} // namespace wp0110
