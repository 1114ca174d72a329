#include "gimmick/gm01d0.h"

#include "hw/debug/HwDebug.h"

void gm01d0::SetTargetPoint(const D3DXVECTOR4& point)
{
    targetPoint = point;
    carrier.Clear();
    HwDebugPrint("[gm01d0] target (%.1f, %.1f, %.1f)\n", point.x, point.y, point.z);
}

void gm01d0::SetDisabled(int on)
{
    if (on != 0)
        Disable();
    else
        Enable();
}

void gm01d0::Store(cGameObj* object)
{
    carrier.Set(object);
}

void gm01d6::Update()
{
    StepScriptMotion();
    cCatalogueObj<cGameObj>::Update();
}

void gm01d6::AttachTo(cGameObj* object, int bone)
{
    parent.Set(object);
    parentBone = bone;
}

void gm01d6::Detach()
{
    parent.Clear();
    parentBone = -1;
}

gm01d0* AsGm01d0(cObj* object)
{
    return object != nullptr && object->objId == gm01d0::kId ? dynamic_cast<gm01d0*>(object) : nullptr;
}

gm01d6* AsGm01d6(cObj* object)
{
    return object != nullptr && object->objId == gm01d6::kId ? dynamic_cast<gm01d6*>(object) : nullptr;
}
