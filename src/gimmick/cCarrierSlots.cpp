#include "gimmick/cCarrierSlots.h"

#include "obj/cObj.h"

int CarrierBusyTest(cObj* carrier)
{
    const auto* slots = carrier != nullptr ? dynamic_cast<const cCarrierSlots*>(carrier) : nullptr;
    if (slots == nullptr)
        return 0;
    for (std::int32_t w : slots->slotWords)
        if (w != 0)
            return 1;
    return 0;
}
