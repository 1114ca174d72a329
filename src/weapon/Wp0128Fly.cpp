#include "weapon/Wp0128Fly.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

void Wp0128FlyTo(cObj* weapon, const D3DXVECTOR4& point)
{
    if (weapon == nullptr)
        return;
    weapon->SetAction(cObj::kModeNormal, 7, 0, 0);
    HwDebugPrint("[wp0128] flies to %.2f %.2f %.2f\n", point.x, point.y, point.z);
}
