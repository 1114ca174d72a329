/*
 * Sends a partner's start and done report to the pl0044 object itself or, for an object of another
 * class, to a two-slot table keyed by object reference. SetDone fills the slots, IsDone reads them
 * and Reset empties them.
 */
#include "player/Pl0044Partner.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"
#include "obj/cObjRef.h"
#include "player/side/pl0044/pl0044.h"

namespace Pl0044Partner {

namespace {

struct cReport {
    cObjRef partner;
    int done = 0;
};
cReport gReports[kPartners];

cReport* Find(cObj* partner)
{
    for (cReport& r : gReports)
        if (r.partner.Get() == partner)
            return &r;
    return nullptr;
}

} // namespace

void StartAfterPlacing(cObj* partner)
{
    if (partner == nullptr)
        return;
    if (auto* gunner = dynamic_cast<pl0044*>(partner))
        gunner->StartPose();
    else
        partner->SetAction(cObj::kModeNormal, pl0044::kPose, 0, 0);
    HwDebugPrint("[pl0044] action 5\n");
}

void SetDone(cObj* partner, int done)
{
    if (partner == nullptr)
        return;
    if (auto* gunner = dynamic_cast<pl0044*>(partner)) {
        gunner->SetShooting(done);
        return;
    }
    cReport* r = Find(partner);
    // A repeated report reuses the object's own slot; otherwise a slot whose reference reads null
    // is taken. With both slots held by others the report is dropped.
    if (r == nullptr)
        r = Find(nullptr);
    if (r == nullptr)
        return;
    r->partner.Set(partner);
    r->done = done != 0 ? 1 : 0;
}

int IsDone(cObj* partner)
{
    if (auto* gunner = dynamic_cast<pl0044*>(partner))
        return gunner->IsShooting();
    // Find(nullptr) would match an empty slot, so a null partner skips the search and reads 0.
    const cReport* r = partner != nullptr ? Find(partner) : nullptr;
    return r != nullptr ? r->done : 0;
}

void Reset()
{
    for (cReport& r : gReports) {
        r.partner.Set(nullptr);
        r.done = 0;
    }
}

} // namespace Pl0044Partner
