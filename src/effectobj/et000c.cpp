#include "effectobj/et000c.h"

#include "esp/EspCallEffect.h"

void et000c::Finish()
{
    SetAction(kModeNormal, kActionFinished, 0, 0);
    StopEffect();
}

void et000c::GetPlacement(D3DXVECTOR4* position, D3DXMATRIX* matrix) const
{
    *position = const_cast<et000c*>(this)->Position();
    *matrix = RotationMatrix();
}

void et000c::StopEffect()
{
    if (effectWord == 0)
        return;
    effectWord = 0;
    EspManager::KillByKey(0, this, 0);
}

et000c* AsEt000c(cObj* object)
{
    return object != nullptr && object->objId == et000c::kId ? static_cast<et000c*>(object) : nullptr;
}
