#include "gimmick/cCarrierSlots.h"

#include "obj/cObj.h"

int CarrierHasRiders(cObj* carrier)
{
    const auto* slots = carrier != nullptr ? dynamic_cast<const cCarrierSlots*>(carrier) : nullptr;
    if (slots == nullptr)
        return 0;
    for (std::int32_t w : slots->slotWords)
        if (w != 0)
            return 1;
    return 0;
}

int CarrierLaunchRiders(cObj* carrier, int count)
{
    auto* slots = carrier != nullptr ? dynamic_cast<cCarrierSlots*>(carrier) : nullptr;
    if (slots == nullptr)
        return 0;
    int launched = 0;
    for (std::int32_t& w : slots->slotWords)
        if (w != 0 && launched < count) {
            w = 0;
            ++launched;
        }
    return launched;
}
