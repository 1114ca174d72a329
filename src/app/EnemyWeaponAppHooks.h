#pragma once
// What the enemy weapons ask of the player, the state flags, the rooms,
// the layouts and the sound: installed at start-up.

void InstallEnemyWeaponAppHooks();
