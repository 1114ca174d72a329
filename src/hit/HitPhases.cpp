/*
 * Runs the frame's hit work in steps around the object jobs. World points are refreshed before
 * attacks are resolved, because the pair tests read them. Both volume lists are compacted before
 * they are walked, so that records dropped by jobs take up no slots.
 */
#include "hit/HitPhases.h"

#include "hit/ColMeshManager.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"

namespace {

// The serial points where tombstones left during jobs are taken out.
void CompactVolumeLists()
{
    AtHitList::Compact();
    DmgWkList::Compact();
}

void ResolveOne(cDmgWk& d, cAtHit* const* attacks, int count)
{
    // A skipped volume keeps its previous hit value, since the reset comes after this check.
    if ((d.flags & (cDmgWk::kFlagExcluded | cDmgWk::kFlagNotResolved)) != 0 || d.active == 0)
        return;
    d.hit = 0;
    cAtHit::FirstHit(d, attacks, count);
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
    // Nothing registers, leaves or turns inactive while the phase resolves:
    // the active attacks are gathered once.
    cAtHit* attacks[AtHitList::kCapacity];
    int count = 0;
    const int n = AtHitList::Count();
    // Packing the active attacks once spares every damage volume's search the null slots and
    // inactive records.
    for (int i = 0; i < n && count < AtHitList::kCapacity; ++i)
        if (cAtHit* h = AtHitList::At(i); h != nullptr && h->active != 0)
            attacks[count++] = h;
    const int damage = DmgWkList::Count();
    for (int i = 0; i < damage; ++i)
        if (cDmgWk* d = DmgWkList::At(i))
            ResolveOne(*d, attacks, count);
}

void RunHitChecks()
{
    UpdateHitVolumes();
    ResolveHits();
}

void HitPhasePre()
{
    CompactVolumeLists();
    ColckList::PreStep();
    if (!HitChecksOff())
        RunHitChecks();
}

void HitPhaseMain()
{
    // Attacks are emptied here, while damage volumes stay registered across frames and only lose
    // their tombstones.
    AtHitList::Clear();
    DmgWkList::Compact();
}

void HitPhasePost()
{
    CompactVolumeLists();
    if (!HitChecksOff())
        ObjHitList::ResolvePushes();
    ColckList::RunSweeps();
}

void HitPhaseRetire()
{
    // Must run while owners still exist: deciding that a damage volume's owner is dead reads the
    // owner itself.
    ColMeshManager::Prune();
    ColckList::DropDead();
    ObjHitList::DropDead();
    DmgWkList::DropDead();
}
