#pragma once
// The equipment reload pipeline: weapon and costume packs swapped between
// scenes. Stand-in until it exists: always idle, nothing to load.

namespace EquipReload {

int IsIdle();
void Start(int phase);
void BuildKeepLists();
void ForgetHeldWeapon();

} // namespace EquipReload
