/*
 * Tells whether a deck hazard has finished, from the object's own word for et0078, et007a and
 * et007b, and from a table of 32 references for others. SetDone writes only that table, so IsDone
 * does not see a word set there for those three classes.
 */
#include "effectobj/DeckHazardEffects.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"
#include "obj/cObjRef.h"
#include "prop/paired/et0078.h"
#include "prop/paired/et007a.h"

namespace DeckHazardEffects {

namespace {

constexpr int kDoneSlots = 32;
cObjRef gDone[kDoneSlots];

} // namespace

int IsDone(cObj* effect)
{
    if (effect == nullptr)
        return 0;
    if (const et0078* p = AsEt0078(effect))
        return p->strikeDone != 0 ? 1 : 0;
    if (const et007a* p = AsEt007a(effect))
        return p->ended != 0 ? 1 : 0;
    if (const et007b* p = AsEt007b(effect))
        return p->ended != 0 ? 1 : 0;
    for (cObjRef& r : gDone)
        if (r.Get() == effect)
            return 1;
    return 0;
}

void SetDone(cObj* effect, int done)
{
    if (effect == nullptr)
        return;
    // A listed effect keeps its one slot: setting it again adds no duplicate.
    for (cObjRef& r : gDone)
        if (r.Get() == effect) {
            if (done == 0)
                r.Set(nullptr);
            return;
        }
    if (done == 0)
        return;
    // With all 32 slots taken nothing is stored or printed.
    for (cObjRef& r : gDone)
        if (r.Get() == nullptr) {
            r.Set(effect);
            HwDebugPrint("[et%04x] done\n", effect->objId & 0xffff);
            return;
        }
}

void Reset()
{
    for (cObjRef& r : gDone)
        r.Set(nullptr);
}

} // namespace DeckHazardEffects
