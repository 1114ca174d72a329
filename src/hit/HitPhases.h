#pragma once
// The hit phases the object frame runs between its object phases, and the
// drops of dead owners' records. Stand-in: no attack, damage or body
// volumes exist yet, so every phase has nothing to do.

void HitPhasePre();
void HitPhaseMain();
void HitPhasePost();
// Drops the records of retired owners and of owners flagged dead, before
// any purge deletes an object.
void HitPhaseRetire();

namespace ObjHitList {
void DropDead();
}
namespace DmgWkList {
void DropDead();
}
