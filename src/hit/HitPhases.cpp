#include "hit/HitPhases.h"

void HitPhasePre() {}
void HitPhaseMain() {}
void HitPhasePost() {}
void HitPhaseRetire() {}

void ObjHitList::DropDead() {}
void DmgWkList::DropDead() {}
