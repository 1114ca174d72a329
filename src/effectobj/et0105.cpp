/*
 * Fails Init when the placeholder model cannot be set up, otherwise starts inactive.
 */
#include "effectobj/et0105.h"

#include "obj/cBankHolderObj.h"

int et0105::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    Deactivate();
    return 1;
}
