#pragma once
// The make steps of the catalogue's weapon classes: the twin-piece family,
// the weapon-set pack objects and, until their families come, the player's
// other weapon classes on the common weapon base.

void InstallWeaponClassMakes();
