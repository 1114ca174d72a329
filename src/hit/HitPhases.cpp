#include "hit/HitPhases.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"

namespace {

// The serial points where tombstones left during jobs are taken out.
void CompactVolumeLists()
{
    AtHitList::Compact();
    DmgWkList::Compact();
}

void ResolveOne(cDmgWk& d)
{
    if ((d.flags & (cDmgWk::kFlagExcluded | cDmgWk::kFlagNotResolved)) != 0 || d.active == 0)
        return;
    d.hit = 0;
    const int attacks = AtHitList::Count();
    for (int i = 0; i < attacks; ++i) {
        cAtHit* h = AtHitList::At(i);
        if (h != nullptr && h->active != 0 && h->TestDmgWk(d))
            return;
    }
}

} // namespace

bool HitChecksOff() { return GameFlags::Test(2, GameFlags::kEventSoundSync); }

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

void ResolveHits()
{
    const int damage = DmgWkList::Count();
    for (int i = 0; i < damage; ++i)
        if (cDmgWk* d = DmgWkList::At(i))
            ResolveOne(*d);
}

void RunHitChecks()
{
    UpdateHitVolumes();
    ResolveHits();
}

void HitPhasePre()
{
    CompactVolumeLists();
    if (!HitChecksOff())
        RunHitChecks();
}

void HitPhaseMain()
{
    AtHitList::Clear();
    DmgWkList::Compact();
}

void HitPhasePost()
{
    CompactVolumeLists();
    if (!HitChecksOff())
        ObjHitList::ResolvePushes();
}

void HitPhaseRetire()
{
    ObjHitList::DropDead();
    DmgWkList::DropDead();
}
