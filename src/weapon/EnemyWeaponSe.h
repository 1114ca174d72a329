#pragma once
// cEnemyWeapon::PlaySe for any weapon child: entry N of the weapon's own
// cue table played on the weapon (the enemies' weapon children are not all
// of the enemy weapon class yet).

class cGameObj;

// The sound id, 0 for none or a null weapon.
int EnemyWeaponPlaySe(cGameObj* weapon, int entry);
