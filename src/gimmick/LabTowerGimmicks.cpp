/*
 * Keeps one small record per object, keyed by the object's serial, and switches lamps through
 * whichever lamp class the object turns out to be. A gate call only stores its word, which For
 * hands back later.
 */
#include "gimmick/LabTowerGimmicks.h"

#include "gimmick/gm05/Lamps.h"
#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

#include <unordered_map>

namespace {

std::unordered_map<std::uint32_t, LabTowerGimmicks::cWords>& LabGimmickTable()
{
    static std::unordered_map<std::uint32_t, LabTowerGimmicks::cWords> table;
    return table;
}

} // namespace

// An unknown serial gets a new record with open at 0, so even a mere look adds an entry. The
// pointer stays valid until Clear, since an unordered_map does not move its elements when it
// grows.
LabTowerGimmicks::cWords* LabTowerGimmicks::For(const cObj* object)
{
    return object != nullptr ? &LabGimmickTable()[object->serial] : nullptr;
}

void LabTowerGimmicks::Clear()
{
    LabGimmickTable().clear();
}

using LabTowerGimmicks::For;

void gm0580::SetOpen(cObj* gate, int on)
{
    if (LabTowerGimmicks::cWords* w = For(gate))
        w->open = on != 0 ? 1 : 0;
}

void LabLamps::LampOn(cObj* lamp)
{
    if (gm0584* l = AsLamp(lamp))
        l->SwitchOn();
    else if (gm0587* holder = AsLampHolder(lamp))
        holder->SwitchOnAll();
}

void LabLamps::LampOff(cObj* lamp)
{
    if (gm0584* l = AsLamp(lamp))
        l->SwitchOff();
    else if (gm0587* holder = AsLampHolder(lamp))
        holder->SwitchOffAll();
}
