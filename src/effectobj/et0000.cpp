/*
 * Init fails without the placeholder model; otherwise it deactivates the object.
 */
#include "effectobj/et0000.h"

#include "obj/cBankHolderObj.h"

int et0000::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    return 1;
}

void et0000::PostUpdate()
{
    UpdateMatrices();
}
