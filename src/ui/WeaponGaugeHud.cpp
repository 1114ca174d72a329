/*
 * Counts a display start when a different non-null object is set; passing null or the object
 * already shown adds none.
 */
#include "ui/WeaponGaugeHud.h"

#include "hw/debug/HwDebug.h"

void WeaponGaugeHud::SetWeapon(cObj* object)
{
    if (object == Weapon())
        return;
    weapon_.Set(object);
    if (object == nullptr)
        return;
    ++starts_;
    HwDebugPrint("[WeaponGaugeHud] shows object %05x\n", static_cast<unsigned>(object->objId));
}

WeaponGaugeHud& PlayerWeaponGauge()
{
    static WeaponGaugeHud gauge;
    return gauge;
}
