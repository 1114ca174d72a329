#include "ui/DrawWork.h"

void IdDrawWorkFlip() {}

int AlternateViewSwitch()
{
    return 0;
}
