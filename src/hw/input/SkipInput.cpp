/*
 * Looks for a fresh press among the skip button's bindings first, then under its pad mask on the
 * source pad.
 */
#include "hw/input/SkipInput.h"

#include "hw/input/cInputMapper.h"

int IsSkipInputTriggered()
{
    if (AnyBinding(kSkipGameButton, IsBindingPressed))
        return 1;
    const std::uint32_t mask = gInputMapper.padMask[kSkipGameButton];
    const Hw::cPadState* pad = gInputMapper.sourcePad;
    return mask != 0 && pad != nullptr && (pad->pressed & mask) != 0 ? 1 : 0;
}
