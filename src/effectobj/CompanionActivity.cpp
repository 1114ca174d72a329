/*
 * Gives a clone's strength cast to int, and 0 for a null object.
 */
#include "effectobj/CompanionActivity.h"

#include "effectobj/et0010.h"

int CompanionActivity(const cObj* object)
{
    if (const et0010* clone = AsEt0010(const_cast<cObj*>(object)))
        return static_cast<int>(clone->strength);
    return object != nullptr ? 1 : 0;
}
