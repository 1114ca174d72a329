#include "effectobj/CompanionActivity.h"

int CompanionActivity(const cObj* object)
{
    return object != nullptr ? 1 : 0;
}
