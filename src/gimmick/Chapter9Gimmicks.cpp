#include "gimmick/Chapter9Gimmicks.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

namespace Chapter9Gimmicks {

int IsOpened(const cGameObj* box)
{
    return box != nullptr && box->action == kOpenedAction ? 1 : 0;
}

int GiveReward(cGameObj* box)
{
    if (box == nullptr)
        return 0;
    HwDebugPrint("[gm0091] reward\n");
    return 1;
}

void SetOn(cGameObj* object, int on)
{
    if (object != nullptr)
        HwDebugPrint("[%05x] switch %d\n", object->objId, on);
}

void Trigger(cGameObj* object, int value)
{
    if (object != nullptr)
        HwDebugPrint("[%05x] trigger %d\n", object->objId, value);
}

void SetBroken(cGameObj* object)
{
    if (object == nullptr)
        return;
    object->action = kBroken;
    HwDebugPrint("[%05x] broken\n", object->objId);
}

void StairsFootholdBreak(cGameObj* object)
{
    if (object != nullptr && (object->objId == kGm0338 || object->objId == kGm0354 || object->objId == kGm0355))
        SetBroken(object);
}

} // namespace Chapter9Gimmicks
