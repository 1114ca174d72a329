#include "gimmick/LabTowerGimmicks.h"

#include "obj/cObj.h"

#include <unordered_map>

namespace {

std::unordered_map<std::uint32_t, LabTowerGimmicks::cWords>& LabGimmickTable()
{
    static std::unordered_map<std::uint32_t, LabTowerGimmicks::cWords> table;
    return table;
}

} // namespace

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
    if (LabTowerGimmicks::cWords* w = For(lamp))
        w->lamp = 1;
}

void LabLamps::LampOff(cObj* lamp)
{
    if (LabTowerGimmicks::cWords* w = For(lamp))
        w->lamp = 0;
}
