/*
 * Reaches a carrier's slots from a plain cObj pointer by dynamic_cast, so null and objects without
 * that interface both give 0.
 */
#include "gimmick/cCarrierSlots.h"

#include "obj/cObj.h"

int CarrierHasRiders(cObj* carrier)
{
    const auto* slots = carrier != nullptr ? dynamic_cast<const cCarrierSlots*>(carrier) : nullptr;
    return slots != nullptr && slots->CarriedCount() > 0 ? 1 : 0;
}

int CarrierLaunchRiders(cObj* carrier, int count)
{
    auto* slots = carrier != nullptr ? dynamic_cast<cCarrierSlots*>(carrier) : nullptr;
    return slots != nullptr ? slots->LaunchCarried(count) : 0;
}
