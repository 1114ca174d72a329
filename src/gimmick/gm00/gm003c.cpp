/*
 * Leaves the object inactive on the placeholder model; Init fails without that model.
 */
#include "gimmick/gm00/gm003c.h"

#include "obj/cBankHolderObj.h"

int gm003c::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    Deactivate();
    return 1;
}
