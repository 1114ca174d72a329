#include "gimmick/gm0136.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"

void gm0136::Update()
{
    ObjCommandQueue::DrainInto(*this);
    cCatalogueObj<cGameObj>::Update();
}

void gm0136::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandHold && holding == 0) {
        holding = 1;
        HwDebugPrint("[gm0136] hold\n");
    } else if (command == kCommandStep && value != step) {
        step = value;
        HwDebugPrint("[gm0136] step %d\n", value);
    }
}

gm0136* AsGm0136(cObj* object)
{
    return object != nullptr && object->objId == gm0136::kId ? dynamic_cast<gm0136*>(object) : nullptr;
}
