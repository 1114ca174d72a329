#include "prop/PartnerPropState.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

namespace partner_prop {

namespace {
cState gState;
}

cState& State()
{
    return gState;
}

void Reset()
{
    gState = cState{};
}

void SetState(cObj* prop, int state)
{
    if (prop == nullptr)
        return;
    if (gState.prop != prop || gState.state != state)
        HwDebugPrint("[%05x] partner prop state %d\n", static_cast<unsigned>(prop->objId), state);
    gState.prop = prop;
    gState.state = state;
}

} // namespace partner_prop
