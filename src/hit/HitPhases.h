#pragma once
// The hit phases the object frame runs between its object phases, and the
// drops of dead owners' records. Pre brings every volume's world points up
// to date (unless hit checks are off), Main empties the attack list (attack
// volumes live one frame), and each compacts what jobs left behind. Body
// volumes are not there yet.

void HitPhasePre();
void HitPhaseMain();
void HitPhasePost();
// Drops the records of retired owners and of owners flagged dead, before
// any purge deletes an object.
void HitPhaseRetire();
// World points of every damage volume, then every attack volume, in list
// order, active or not.
void UpdateHitVolumes();

namespace ObjHitList {
void DropDead();
}
namespace DmgWkList {
void DropDead();
}
