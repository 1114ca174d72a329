/*
 * Narrows part 0's state to an unsigned byte, so a signed value cannot spread into the upper bits
 * of the returned word.
 */
#include "prop/LabTowerBreakables.h"

#include "obj/cObj.h"
#include "prop/break/cBreakObj.h"

std::uint32_t bm0520::BreakState(const cObj* object)
{
    if (object == nullptr || object->objId != kObjectId)
        return 0;
    const auto* b = dynamic_cast<const cBreakObj*>(object);
    const BreakObjData* part = b != nullptr ? b->GetPart(0) : nullptr;
    return part != nullptr ? static_cast<std::uint8_t>(part->state) : 0u;
}
