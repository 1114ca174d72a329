#include "effectobj/DeckHazardEffects.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"
#include "obj/cObjRef.h"

namespace DeckHazardEffects {

namespace {

constexpr int kDoneSlots = 32;
cObjRef gDone[kDoneSlots];

} // namespace

int IsDone(cObj* effect)
{
    if (effect == nullptr)
        return 0;
    for (cObjRef& r : gDone)
        if (r.Get() == effect)
            return 1;
    return 0;
}

void SetDone(cObj* effect, int done)
{
    if (effect == nullptr)
        return;
    for (cObjRef& r : gDone)
        if (r.Get() == effect) {
            if (done == 0)
                r.Set(nullptr);
            return;
        }
    if (done == 0)
        return;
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
