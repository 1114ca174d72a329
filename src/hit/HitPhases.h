#pragma once
// The hit phases the object frame runs between its object phases, and the
// drops of dead owners' records. Pre steps the collision queries, brings
// every volume's world points up to date and resolves last frame's attacks
// against the damage volumes; Main empties the attack list (attack volumes
// live one frame); Post pushes touching body volumes apart, then runs the
// collision sweeps; each compacts what jobs left behind. While hit checks
// are off neither resolution nor pushes run.

#include "hit/HitVolumeLists.h"
#include "hit/ObjHitList.h"

void HitPhasePre();
void HitPhaseMain();
void HitPhasePost();
// Drops the collision meshes and the records of retired owners and of owners
// flagged dead, before any purge deletes an object.
void HitPhaseRetire();
// World points of every damage volume, then every attack volume, in list
// order, active or not.
void UpdateHitVolumes();
// Every damage volume in list order (unless flags bit 0 or 1 is set or it is
// inactive) against the attacks in list order, whatever their priority
// class: the first hit ends the volume's search.
void ResolveHits();
// UpdateHitVolumes, then ResolveHits.
void RunHitChecks();
// Set while a synchronised cut-scene plays: no resolution, no pushes, and
// cDmgWk::IsHit answers 0.
bool HitChecksOff();
