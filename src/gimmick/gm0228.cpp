#include "gimmick/gm0228.h"

#include "hw/debug/HwDebug.h"

void gm0228::LinkTo(cObj* other)
{
    linked.Set(other);
    if (other != nullptr)
        HwDebugPrint("[gm0228] %05x linked to %05x\n", objId, other->objId);
}

gm0228* AsGateHalf(cObj* object)
{
    if (object == nullptr || (object->objId != gm0228::kId && object->objId != gm0228::kPairId))
        return nullptr;
    return dynamic_cast<gm0228*>(object);
}

void LinkGatePair(cObj* a, cObj* b)
{
    gm0228* first = AsGateHalf(a);
    gm0228* second = AsGateHalf(b);
    if (first == nullptr || second == nullptr)
        return;
    first->LinkTo(second);
    second->LinkTo(first);
}
