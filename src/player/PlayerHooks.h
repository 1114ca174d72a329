#pragma once
// The player's calls that the object system and the scenes make through
// their hooks (the room start, reflected shots, the scene's player, the
// position jumps, the cut-scene companions, the equipment reload).
// InstallPlayerHooks hands them over.

void InstallPlayerHooks();
// The weapons' player hooks (pl0000WeaponProps.cpp); part of the above.
void InstallPlayerWeaponHooks();
