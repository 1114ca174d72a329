#include "hit/HitPhases.h"

#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"

namespace {

// Set while a synchronised cut-scene plays.
bool HitChecksOff() { return GameFlags::Test(2, GameFlags::kEventSoundSync); }

// The serial points where tombstones left during jobs are taken out.
void CompactVolumeLists()
{
    AtHitList::Compact();
    DmgWkList::Compact();
}

} // namespace

void UpdateHitVolumes()
{
    const int damage = DmgWkList::Count();
    for (int i = 0; i < damage; ++i)
        if (cDmgWk* v = DmgWkList::At(i))
            v->UpdateWorld();
    const int attacks = AtHitList::Count();
    for (int i = 0; i < attacks; ++i)
        if (cAtHit* v = AtHitList::At(i))
            v->UpdateWorld();
}

void HitPhasePre()
{
    CompactVolumeLists();
    ColckList::PreStep();
    if (!HitChecksOff())
        UpdateHitVolumes();
}

void HitPhaseMain()
{
    AtHitList::Clear();
    DmgWkList::Compact();
}

void HitPhasePost()
{
    CompactVolumeLists();
    ColckList::RunSweeps();
}

void HitPhaseRetire()
{
    DmgWkList::DropDead();
    ColckList::DropDead();
}

void ObjHitList::DropDead() {}
