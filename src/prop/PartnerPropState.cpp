/*
 * Passes state, parent and mesh changes on to the held prop and remembers the latest in a single
 * record. SetState and Bind act on the prop only when the record shows a change. SwapMesh keeps no
 * such check: it acts and counts on each call with a prop.
 */
#include "prop/PartnerPropState.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"
#include "prop/scene/es0075.h"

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
    // The state returns to -1, so a following SetState with 0 counts as a change and plays its
    // motion.
    gState = cState{};
}

void SetState(cObj* prop, int state)
{
    if (prop == nullptr)
        return;
    if (gState.prop != prop || gState.state != state)
    {
        HwDebugPrint("[%05x] partner prop state %d\n", static_cast<unsigned>(prop->objId), state);
        if (auto* accessory = dynamic_cast<es0075*>(prop))
            accessory->PlayMotion(state);
    }
    gState.prop = prop;
    gState.state = state;
}

void Bind(cObj* prop, const cObj* parent)
{
    if (prop == nullptr || parent == nullptr)
        return;
    if (gState.boundTo != parent)
        HwDebugPrint("[%05x] partner prop cloth bound to %05x\n", static_cast<unsigned>(prop->objId),
                     static_cast<unsigned>(parent->objId));
    // The comparison needs the old parent, so boundTo is written only after it.
    if (auto* accessory = dynamic_cast<es0075*>(prop); accessory != nullptr && gState.boundTo != parent)
        accessory->LoadCloths(dynamic_cast<cGameObj*>(const_cast<cObj*>(parent)));
    gState.prop = prop;
    gState.boundTo = parent;
}

void SwapMesh(cObj* prop)
{
    if (prop == nullptr)
        return;
    if (auto* accessory = dynamic_cast<es0075*>(prop)) {
        accessory->ShowSecondMesh();
    } else {
        prop->HideMesh(1);
        prop->ShowMesh(2);
    }
    ++gState.swaps;
}

} // namespace partner_prop
