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

void LabGimmickNote(const char* what, const cObj* object)
{
    HwDebugPrint("[LabTowerGimmicks] %s: object %x", what, object != nullptr ? object->objId : 0u);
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

void gm0516::SetTarget(cObj* gimmick, const cObj* target)
{
    if (LabTowerGimmicks::cWords* w = For(gimmick))
        w->target = target;
}

void gm0516::Arm(cObj* gimmick)
{
    LabGimmickNote("gm0516 armed", gimmick);
    if (LabTowerGimmicks::cWords* w = For(gimmick))
        w->armed = 1;
}

int gm0516::IsDown(const cObj* gimmick)
{
    const LabTowerGimmicks::cWords* w = For(gimmick);
    return w != nullptr && w->down != 0 ? 1 : 0;
}

int gm0516::StartMotor(cObj* gimmick, int motor)
{
    LabTowerGimmicks::cWords* w = For(gimmick);
    if (w == nullptr || motor < 0 || motor > 30 || (w->motors & (1 << motor)) != 0)
        return 0;
    w->motors |= 1 << motor;
    return 1;
}

void gm0516::Activate(cObj* gimmick)
{
    if (LabTowerGimmicks::cWords* w = For(gimmick))
        w->activated = 1;
}

int gm053c::IsGearReady(const cObj* gimmick)
{
    const LabTowerGimmicks::cWords* w = For(gimmick);
    return w != nullptr && w->gearReady != 0 ? 1 : 0;
}

int gm0538::IsBroken(const cObj* gimmick)
{
    const LabTowerGimmicks::cWords* w = For(gimmick);
    return w != nullptr && w->broken != 0 ? 1 : 0;
}

void gm0538::SetDestroyed(cObj* gimmick)
{
    if (LabTowerGimmicks::cWords* w = For(gimmick))
        w->destroyed = 1;
}

int gm0530::IsInAction1(const cObj* car)
{
    const LabTowerGimmicks::cWords* w = For(car);
    return w != nullptr && w->action == 1 ? 1 : 0;
}

int gm0530::IsInAction2(const cObj* car)
{
    const LabTowerGimmicks::cWords* w = For(car);
    return w != nullptr && w->action == 2 ? 1 : 0;
}

void gm0530::Arrive(cObj* car)
{
    if (LabTowerGimmicks::cWords* w = For(car))
        w->arrived = 1;
}

int gm0534::GetLinkedPosition(const cObj* gimmick, D3DXVECTOR4* out)
{
    const LabTowerGimmicks::cWords* w = For(gimmick);
    if (w == nullptr || w->hasLinked == 0 || out == nullptr)
        return 0;
    *out = w->linked;
    return 1;
}

void gm0546::SetVanished(cObj* gimmick, int on)
{
    if (LabTowerGimmicks::cWords* w = For(gimmick))
        w->vanished = on != 0 ? 1 : 0;
}

void gm0531::Start(cObj* gimmick)
{
    if (LabTowerGimmicks::cWords* w = For(gimmick)) {
        w->started = 1;
        w->action = 2;
    }
}

void gm052e::Open(cObj* door)
{
    LabGimmickNote("gm052e open", door);
    if (LabTowerGimmicks::cWords* w = For(door))
        w->open = 1;
}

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
