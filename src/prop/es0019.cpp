/*
 * Turns one mode number into a gate's two state words, ignoring other objects and modes.
 */
#include "prop/es0019.h"

void es0019::SetGateState(cObj* object, int mode)
{
    es0019* gate = object != nullptr && IsGateId(object->objId) ? dynamic_cast<es0019*>(object) : nullptr;
    if (gate == nullptr || mode < 0 || mode > 2)
        return;
    gate->stateA = mode == 1 ? 0 : 1;
    gate->stateB = mode == 0 ? 1 : 0;
}
