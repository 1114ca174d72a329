/*
 * Counts and logs each end event of a non-null object.
 */
#include "prop/es0700.h"

#include "hw/debug/HwDebug.h"

int es0700::ends = 0;

void es0700::OnEventEnd(cGameObj* object)
{
    if (object == nullptr)
        return;
    ++ends;
    HwDebugPrint("[es0700] end state\n");
}
